#pragma once

// An AAX module loaded as a host loads it: the library opened through the
// platform's library seam (which tests can replace to make any step fail)
// and its seven entry points found by name.

#include "formats/aax/AAX_Exports.h"
#include "platform/Module.h"

#include <string>
#include <vector>

namespace orq::aaxhost
{
class AaxPlugInModule
{
public:
    // path: the library file (a path is loaded as it stands).
    explicit AaxPlugInModule (const std::string& path);
    ~AaxPlugInModule();
    AaxPlugInModule (const AaxPlugInModule&) = delete;
    AaxPlugInModule& operator= (const AaxPlugInModule&) = delete;

    bool isLoaded() const noexcept { return library != nullptr; }
    // The entry points the module lacks (all seven when it is not loaded).
    std::vector<std::string> missingEntryPoints() const;

    // The entry points; kAAXErrNullObject for one the module lacks.
    AAX_Result getSDKVersion (uint64_t& outVersion) const;
    AAX_Result canUnloadNow() const;
    AAX_Result startup (IACFUnknown* hostRoot) const;
    AAX_Result shutdown() const;
    AAX_Result registerPlugin (IACFUnknown* hostRoot, IACFUnknown** outDefinition) const;

private:
    void* find (const char* name) const;

    ModuleHandle library = nullptr;
    ACFGetSDKVersionProc getSDKVersionEntry = nullptr;
    ACFCanUnloadNowProc canUnloadNowEntry = nullptr;
    ACFGetClassFactoryProc getClassFactoryEntry = nullptr;
    ACFRegisterComponentProc registerComponentEntry = nullptr;
    ACFStartupProc startupEntry = nullptr;
    ACFShutdownProc shutdownEntry = nullptr;
    ACFRegisterPluginProc registerPluginEntry = nullptr;
};
} // namespace orq::aaxhost
