#include "hosts/vst2/PluginLibrary.h"

#include <dlfcn.h>

namespace orq::vst2host
{
namespace
{
// The only place the stand-in calls the operating system's loader.
class SystemLibraryLoader final : public LibraryLoader
{
public:
    void* open (const std::string& path) override { return dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL); }
    void* find (void* library, const char* name) override { return dlsym (library, name); }
    void close (void* library) override { dlclose (library); }
};
} // namespace

LibraryLoader& LibraryLoader::system()
{
    static SystemLibraryLoader loader;
    return loader;
}

PluginLibrary::PluginLibrary (const std::string& path, LibraryLoader& libraryLoader)
    : loader (libraryLoader), library (libraryLoader.open (path))
{
}

PluginLibrary::~PluginLibrary()
{
    if (library != nullptr)
        loader.close (library);
}

void* PluginLibrary::find (const char* name) const
{
    return library != nullptr ? loader.find (library, name) : nullptr;
}

VstPluginRecord* PluginLibrary::createEffect (HostCallback callback) const
{
    auto main = reinterpret_cast<PluginMainEntry> (find ("VSTPluginMain"));
    return main != nullptr ? main (callback) : nullptr;
}
} // namespace orq::vst2host
