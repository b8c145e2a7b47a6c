#pragma once

// Loads a VST 2 plug-in library and calls its VSTPluginMain, as a host does.
// Loading goes through the platform's library seam, which tests can replace
// to make any step fail.

#include "platform/Module.h"
#include "formats/vst2/VstPluginRecord.h"
#include "formats/vst2/VstHeaderCheck.h"

#include <string>

namespace orq::vst2host
{
class PluginLibrary
{
public:
    // path: the library file (a path is loaded as it stands).
    explicit PluginLibrary (const std::string& path);
    ~PluginLibrary();
    PluginLibrary (const PluginLibrary&) = delete;
    PluginLibrary& operator= (const PluginLibrary&) = delete;

    bool isLoaded() const noexcept { return library != nullptr; }

    // A function the library exports, or null.
    void* find (const char* name) const;

    // Calls VSTPluginMain; null when the library or the entry is missing,
    // or the entry refuses.
    VstPluginRecord* createEffect (HostCallback callback) const;

private:
    ModuleHandle library = nullptr;
};
} // namespace orq::vst2host
