#pragma once

// Loads a VST 2 plug-in library and calls its VSTPluginMain, as a host does.
// Loading goes through LibraryLoader, a seam tests can replace to make any
// step fail.

#include "formats/vst2/VstPluginRecord.h"
#include "formats/vst2/VstHeaderCheck.h"

#include <string>

namespace orq::vst2host
{
class LibraryLoader
{
public:
    virtual ~LibraryLoader() = default;
    virtual void* open (const std::string& path) = 0;           // null on failure
    virtual void* find (void* library, const char* name) = 0;  // null when missing
    virtual void close (void* library) = 0;

    // The operating system's loader.
    static LibraryLoader& system();
};

class PluginLibrary
{
public:
    explicit PluginLibrary (const std::string& path, LibraryLoader& loader = LibraryLoader::system());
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
    LibraryLoader& loader;
    void* library = nullptr;
};
} // namespace orq::vst2host
