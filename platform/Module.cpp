/*
 * Implements the ModuleSystem seam, answering Windows-style questions about loaded modules with
 * the POSIX dynamic loader. dladdr and RTLD_NOLOAD find modules already in the process, and
 * dlinfo's link map gives their paths, with /proc/self/exe standing for the program itself.
 * Handles from moduleContaining and findLoadedModule hold no reference of their own, unlike those
 * from loadLibrary.
 */
#include "platform/Module.h"
#include "platform/ReplaceableSeam.h"
#include "platform/LibraryNameMap.h"

#if defined(_WIN32)
 #include "platform/win32/Win32Modules.h"
#else
 #include <algorithm>
 #include <cstring>
 #include <dlfcn.h>
 #include <link.h>
 #include <string>
 #include <unistd.h>
#endif

namespace orq
{
namespace
{
#if defined(_WIN32)
using SystemModuleSystem = win32::Win32ModuleSystem;
#else
ModuleHandle toHandle (void* dlHandle) { return static_cast<ModuleHandle> (dlHandle); }

// A handle that names a module without holding a reference to it, as
// GetModuleHandle does: the reference NOLOAD took is dropped again.
ModuleHandle unreferencedHandle (void* dlHandle)
{
    // A successful RTLD_NOLOAD dlopen adds one reference to an already loaded module. Closing once
    // here restores the previous count, and the handle stays usable while the module stays loaded.
    if (dlHandle != nullptr)
        dlclose (dlHandle);

    return toHandle (dlHandle);
}

std::string programPath()
{
    std::string path (4096, '\0');
    // readlink writes no terminator and returns -1 on failure, which here gives an empty path. The
    // size - 1 limit caps the result at 4095 characters.
    auto length = readlink ("/proc/self/exe", path.data(), path.size() - 1);
    path.resize (length > 0 ? size_t (length) : 0);
    return path;
}

class PosixModuleSystem final : public ModuleSystem
{
public:
    ModuleHandle moduleContaining (const void* address) override
    {
        Dl_info info {};
        if (dladdr (address, &info) == 0 || info.dli_fname == nullptr)
            return nullptr;

        // RTLD_NOLOAD never loads anything; it answers only for a module already in the process.
        if (auto* library = dlopen (info.dli_fname, RTLD_LAZY | RTLD_NOLOAD))
            return unreferencedHandle (library);

        // The program itself is not found by its path.
        return unreferencedHandle (dlopen (nullptr, RTLD_LAZY));
    }

    ModuleHandle findLoadedModule (const char* windowsName) override
    {
        if (windowsName == nullptr)
            return nullptr;

        const auto file = libraryFileFor (windowsName);
        // Null when the library is not loaded; unreferencedHandle passes null through untouched.
        return unreferencedHandle (dlopen (file.c_str(), RTLD_LAZY | RTLD_NOLOAD));
    }

    size_t moduleFileName (ModuleHandle module, char* buffer, size_t capacity) override
    {
        if (module == nullptr || buffer == nullptr || capacity == 0)
            return 0;

        link_map* map = nullptr;
        // The link map's l_name is empty for the program itself, which is why programPath supplies
        // the path in that case.
        if (dlinfo (module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        {
            buffer[0] = '\0';
            return 0;
        }

        const std::string path = (map->l_name != nullptr && map->l_name[0] != '\0') ? std::string (map->l_name)
                                                                                  : programPath();
        // Worked: with a 20-character path and capacity 10, nine characters are copied, the
        // terminator goes at index 9, and the call answers 9.
        const auto length = std::min (path.size(), capacity - 1);
        std::memcpy (buffer, path.data(), length);
        buffer[length] = '\0';
        return length;
    }
};

using SystemModuleSystem = PosixModuleSystem;
#endif

ReplaceableSeam<ModuleSystem, SystemModuleSystem> seam;
} // namespace

ModuleSystem& currentModuleSystem() { return seam.current(); }

ModuleSystem* replaceModuleSystem (ModuleSystem* replacement) { return seam.replace (replacement); }
} // namespace orq
