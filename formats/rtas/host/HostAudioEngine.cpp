/*
 * Turns each row of the engine's function table into a plain function that looks up its entry by
 * name in the library-wide audio-engine binding and calls it. It also finds the host's open/close
 * registration in the engine module the host has already loaded.
 */
#include "formats/rtas/host/HostAudioEngine.h"

#include "formats/rtas/host/LibraryState.h"
#include "platform/DynamicLibrary.h"
#include "platform/Module.h"

namespace rtas::dae
{
// The row's position in Entry is its cache slot in the binding. A null entry answers the row's
// `missing` value and makes no call.
#define ORQ_RTAS_DAE_DEFINE(name, result, parameters, arguments, missing)                                 \
    result name parameters                                                                               \
    {                                                                                                    \
        auto entry = reinterpret_cast<name##Proc> (                                                      \
            TheLibraryState().audioEngine.entryByName (size_t (Entry::name), #name));                    \
        return entry != nullptr ? entry arguments : missing;                                             \
    }
ORQ_RTAS_DAE_FUNCTIONS (ORQ_RTAS_DAE_DEFINE)
#undef ORQ_RTAS_DAE_DEFINE

SetPlugInOpenAndCloseProcsProc FindOpenAndCloseRegistration()
{
    // Only a module that is already loaded is searched, and nothing is loaded for it, so a host
    // without the engine gives null.
    auto module = orq::currentModuleSystem().findLoadedModule ("DAE.DLL");
    if (module == nullptr)
        return nullptr;

    return reinterpret_cast<SetPlugInOpenAndCloseProcsProc> (
        orq::currentDynamicLibraries().findFunction (module, kSetPlugInOpenAndCloseProcsName));
}
} // namespace rtas::dae
