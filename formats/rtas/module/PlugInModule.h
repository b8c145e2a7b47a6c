#pragma once

// What makes a shared library a plug-in module: its exports, and the attach
// that stands in for the library entry.  A plug-in names its group factory
// once, in one of its own sources:
//
//     ORQ_RTAS_PLUGIN_MODULE (CreateMyGroup)
//
// That registers the factory and then, while the library is being loaded,
// calls PlugInDllMain to attach the module, and at unload to detach it; both
// only while the host audio engine is loaded in the process, since a module
// loaded anywhere else has nobody to talk to.

#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/host/PlugInInterface.h"
#include "platform/Export.h"
#include "platform/Module.h"

#include <cstdint>

// The library's attach and detach: called by the attachment below, never
// exported.
int32_t ORQ_STDCALL PlugInDllMain (orq::ModuleHandle module, uint32_t reason);

ORQ_EXPORT int16_t ORQ_STDCALL NewPlugIn (uint32_t ignored);
ORQ_EXPORT int32_t ORQ_STDCALL _PI_GetRoutineDescriptor (uint32_t selector, rtas::PlugInRoutine* routine);
ORQ_EXPORT int32_t ORQ_CDECL WinPlugInOpen (int32_t magic);
ORQ_EXPORT int32_t ORQ_CDECL WinPlugInClose();

namespace rtas
{
// Runs inside the library loader, so it does no more than it must, and
// nothing it meets gets out of it.
class PlugInModuleAttachment
{
public:
    explicit PlugInModuleAttachment (ProcessGroupFactory factory) noexcept;
    ~PlugInModuleAttachment();

    PlugInModuleAttachment (const PlugInModuleAttachment&) = delete;
    PlugInModuleAttachment& operator= (const PlugInModuleAttachment&) = delete;
};
} // namespace rtas

#define ORQ_RTAS_PLUGIN_MODULE(factory)                                                          \
    namespace                                                                                    \
    {                                                                                            \
    const ::rtas::PlugInModuleAttachment orqRtasPlugInModuleAttachment { factory };              \
    }
