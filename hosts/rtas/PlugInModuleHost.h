#pragma once

// An RTAS host as a plug-in module meets it: the host's audio engine and
// toolbox (the stand-in libraries) are loaded first, then the module, whose
// attach registers its open and close procedures with the engine.  The host
// opens the module through them, fetches routines by selector and calls
// them, closes, and unloads the module.  Loading goes through the platform's
// library seam.

#include "formats/rtas/host/PlugInInterface.h"
#include "hosts/rtas/DAEStandIn.h"
#include "hosts/rtas/DigiExtStandIn.h"
#include "platform/Module.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rtas_host
{
struct HostLibraryFiles
{
    std::string engine;  // the DAE stand-in
    std::string toolbox; // the DigiExt stand-in
};

class PlugInModuleHost
{
public:
    // Loads the toolbox and, unless `withEngine` is false, the engine; both
    // start fresh.  Throws std::runtime_error when one cannot be loaded.
    explicit PlugInModuleHost (const HostLibraryFiles& files, bool withEngine = true);
    ~PlugInModuleHost();

    PlugInModuleHost (const PlugInModuleHost&) = delete;
    PlugInModuleHost& operator= (const PlugInModuleHost&) = delete;

    // The stand-ins inside the loaded libraries (engine: null without it).
    DAEStandIn* engine() const noexcept { return engineStandIn; }
    DigiExtStandIn& toolbox() const noexcept { return *toolboxStandIn; }

    // Loading runs the module's attach, unloading its detach.
    bool loadModule (const std::string& path);
    void unloadModule();
    bool isModuleLoaded() const noexcept { return module != nullptr; }

    // Whether the module's code is still mapped into the process (after
    // unloading: false once the system really let it go).
    bool isModuleMapped() const;

    // The module's resource file: its path with ".rsr" appended.
    std::string resourceFilePath() const { return modulePath + ".rsr"; }

    // Hands the toolbox the resource file on disk at `path` with every
    // resource in it; false (and nothing handed over) when it is missing or
    // damaged.
    bool addResourceFileFromDisk (const std::string& path);

    // Open and close through the procedures the module registered.
    bool hasRegisteredProcedures() const;
    int16_t open();
    int32_t close();

    // The module's exports.
    int32_t openByHand (int32_t magic);
    int32_t closeByHand();
    int16_t newPlugIn();
    int32_t routineDescriptor (uint32_t selector, rtas::PlugInRoutine* routine);

    // Fetches the routine of a selector and calls it with the argument slots
    // of that selector.  Throws std::runtime_error when there is none.
    template <typename Result = int32_t, typename... Slots>
    Result call (uint32_t selector, Slots... slots)
    {
        rtas::PlugInRoutine routine = nullptr;
        if (routineDescriptor (selector, &routine) != 0 || routine == nullptr)
            throw std::runtime_error ("no routine for selector " + std::to_string (selector));
        return reinterpret_cast<Result (ORQ_STDCALL*) (Slots...)> (routine) (slots...);
    }

    // Another export of the module, or null.
    void* findExport (const char* name) const;

private:
    template <typename Entry>
    Entry exportOf (const char* name) const;

    orq::ModuleHandle engineLibrary = nullptr;
    orq::ModuleHandle toolboxLibrary = nullptr;
    orq::ModuleHandle module = nullptr;
    DAEStandIn* engineStandIn = nullptr;
    DigiExtStandIn* toolboxStandIn = nullptr;
    std::string modulePath;
};
} // namespace rtas_host
