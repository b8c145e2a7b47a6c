/*
 * Exports the plug-in's entry points as thin forwards into rtas, and runs the library attach and
 * detach from the attachment object's constructor and destructor. Both go through ::PlugInDllMain
 * with this library's own handle, found from that function's address. Both happen only while the
 * DAE library is loaded in the process, and any exception ends quietly.
 */
#include "formats/rtas/module/PlugInModule.h"

#include "formats/rtas/host/DAEInterface.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/module/RoutineSelectorTable.h"
#include "platform/DynamicLibrary.h"

int32_t ORQ_STDCALL PlugInDllMain (orq::ModuleHandle module, uint32_t reason)
{
    return rtas::PlugInDllMain (module, reason);
}

ORQ_EXPORT int16_t ORQ_STDCALL NewPlugIn (uint32_t ignored) { return rtas::NewPlugIn (ignored); }

ORQ_EXPORT int32_t ORQ_STDCALL _PI_GetRoutineDescriptor (uint32_t selector, rtas::PlugInRoutine* routine)
{
    return rtas::GetRoutineDescriptor (selector, routine);
}

ORQ_EXPORT int32_t ORQ_CDECL WinPlugInOpen (int32_t magic) { return rtas::WinPlugInOpen (magic); }

ORQ_EXPORT int32_t ORQ_CDECL WinPlugInClose() { return rtas::WinPlugInClose(); }

namespace rtas
{
namespace
{
bool EngineLoaded() { return orq::currentModuleSystem().findLoadedModule (kDAELibraryName) != nullptr; }

orq::ModuleHandle ThisModule()
{
    return orq::currentModuleSystem().moduleContaining (reinterpret_cast<const void*> (&::PlugInDllMain));
}
} // namespace

PlugInModuleAttachment::PlugInModuleAttachment (ProcessGroupFactory factory) noexcept
{
    try
    {
        // Made now, so that they are destroyed only after the detach below.
        TheLibraryState();
        // These finish constructing before this constructor does, so C++ destroys any static
        // object they create only after this object's destructor.
        orq::currentDynamicLibraries();

        SetProcessGroupFactory (factory);
        // The factory is set even when the engine is absent; only the attach is skipped.
        if (! EngineLoaded())
            return;

        const auto module = ThisModule();
        if (::PlugInDllMain (module, kProcessAttach) == 0)
        {
            // A refused load is detached again at once, as the system does.
            ::PlugInDllMain (module, kProcessDetach);
        }
    }
    catch (...)
    {
    }
}

PlugInModuleAttachment::~PlugInModuleAttachment()
{
    try
    {
        // Checked anew at unload, not remembered from the constructor.
        if (EngineLoaded())
            ::PlugInDllMain (ThisModule(), kProcessDetach);
    }
    catch (...)
    {
    }
}
} // namespace rtas
