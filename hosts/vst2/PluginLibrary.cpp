/*
 * Loads one plug-in library through the platform's dynamic-library seam, looks up its exports and
 * asks VSTPluginMain for an effect record.
 */
#include "hosts/vst2/PluginLibrary.h"

#include "platform/DynamicLibrary.h"

namespace orq::vst2host
{
PluginLibrary::PluginLibrary (const std::string& path)
    : library (currentDynamicLibraries().loadLibrary (path.c_str()))
{
}

PluginLibrary::~PluginLibrary()
{
    // Freed only when loading succeeded.
    if (library != nullptr)
        currentDynamicLibraries().freeLibrary (library);
}

void* PluginLibrary::find (const char* name) const
{
    return library != nullptr ? currentDynamicLibraries().findFunction (library, name) : nullptr;
}

VstPluginRecord* PluginLibrary::createEffect (HostCallback callback) const
{
    auto main = reinterpret_cast<PluginMainEntry> (find ("VSTPluginMain"));
    // A missing entry gives null without any call into the library.
    return main != nullptr ? main (callback) : nullptr;
}
} // namespace orq::vst2host
