#pragma once

// The four host libraries served from this process: stands in for the
// platform's library and module seams, so that the RTAS library binds to the
// stand-ins without loading anything.  A test can take a library away, hide
// one entry, and check that every load was freed again.

#include "platform/DynamicLibrary.h"
#include "platform/Module.h"
#include "platform/ReplaceableSeam.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace rtas_host
{
class InProcessHostLibraries final : public orq::DynamicLibraries, public orq::ModuleSystem
{
public:
    InProcessHostLibraries();

    // An absent library cannot be loaded or found.
    void setPresent (const std::string& windowsName, bool present);

    // Whether a library counts as already loaded by the host (GetModuleHandle
    // finds it without a load); true for present libraries at the start.
    void setResident (const std::string& windowsName, bool resident);

    // Hides one entry of a library, by name or by ordinal.
    void removeEntry (const std::string& windowsName, const std::string& name);
    void removeOrdinal (const std::string& windowsName, uint16_t ordinal);

    size_t loadCount (const std::string& windowsName) const;

    // Loads not yet freed, over all libraries.
    int outstandingReferences() const;

    // The plug-in's own module: every address of this process lies in it.
    orq::ModuleHandle plugInModule();
    void setPlugInPath (const std::string& path);

    orq::ModuleHandle moduleContaining (const void* address) override;
    orq::ModuleHandle findLoadedModule (const char* windowsName) override;
    size_t moduleFileName (orq::ModuleHandle module, char* buffer, size_t capacity) override;

    orq::ModuleHandle loadLibrary (const char* windowsName) override;
    void freeLibrary (orq::ModuleHandle library) override;
    void* findFunction (orq::ModuleHandle library, const char* name) override;
    void* findOrdinal (orq::ModuleHandle library, uint16_t ordinal) override;

private:
    struct Library
    {
        std::string windowsName;
        std::map<std::string, void*> functions;
        std::map<uint16_t, void*> ordinals;
        bool present = true;
        bool resident = true;
        int references = 0;
        size_t loads = 0;
        char tag = 0; // its address is the library's handle
    };

    Library* find (const std::string& windowsName);
    const Library* find (const std::string& windowsName) const;
    Library* find (orq::ModuleHandle handle);
    static orq::ModuleHandle handleOf (Library& library);

    mutable std::mutex state;
    std::map<std::string, Library> libraries; // keyed by the lower-case Windows name
    std::string plugInPath = "/Plug-Ins/ORQ-310.dpm";
    char plugInTag = 0;
};

// Resets every host stand-in (engine, toolbox, DSP-card interface, DSP
// manager) to a fresh host with nothing recorded.
void ResetStandIns();

// For one scope, the RTAS library reaches the in-process stand-ins through
// the platform seams; every stand-in starts fresh and is reset again after.
class ScopedInProcessHost
{
public:
    ScopedInProcessHost();
    ~ScopedInProcessHost();

    InProcessHostLibraries libraries;

private:
    orq::ScopedSeam<orq::DynamicLibraries, &orq::replaceDynamicLibraries> librarySeam { libraries };
    orq::ScopedSeam<orq::ModuleSystem, &orq::replaceModuleSystem> moduleSeam { libraries };
};
} // namespace rtas_host
