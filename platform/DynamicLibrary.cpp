/*
 * Implements the DynamicLibraries seam on POSIX and the two symbol-name helpers it relies on.
 * loadLibrary turns a Windows name into a file through libraryFileFor and opens it with dlopen.
 * findFunction strips __stdcall decoration before dlsym, and findOrdinal looks up the name built
 * by ordinalSymbolName. Each seam call reaches a test's replacement when one is installed.
 */
#include "platform/DynamicLibrary.h"
#include "platform/ReplaceableSeam.h"
#include "platform/LibraryNameMap.h"

#include <cctype>
#if defined(_WIN32)
 #include "platform/win32/Win32Modules.h"
#else
 #include <dlfcn.h>
#endif

namespace orq
{
namespace
{
#if defined(_WIN32)
using SystemDynamicLibraries = win32::Win32DynamicLibraries;
#else
class PosixDynamicLibraries final : public DynamicLibraries
{
public:
    ModuleHandle loadLibrary (const char* windowsName) override
    {
        if (windowsName == nullptr)
            return nullptr;

        const auto file = libraryFileFor (windowsName);
        // RTLD_NOW resolves every symbol at load, so an unresolved dependency shows up here as
        // null rather than at a later call; RTLD_LOCAL keeps the library's symbols out of global
        // lookup.
        return static_cast<ModuleHandle> (dlopen (file.c_str(), RTLD_NOW | RTLD_LOCAL));
    }

    void freeLibrary (ModuleHandle library) override
    {
        if (library != nullptr)
            dlclose (library);
    }

    void* findFunction (ModuleHandle library, const char* name) override
    {
        if (library == nullptr || name == nullptr)
            return nullptr;

        return dlsym (library, undecoratedSymbolName (name).c_str());
    }

    void* findOrdinal (ModuleHandle library, uint16_t ordinal) override
    {
        if (library == nullptr)
            return nullptr;

        return dlsym (library, ordinalSymbolName (ordinal).c_str());
    }
};

using SystemDynamicLibraries = PosixDynamicLibraries;
#endif

ReplaceableSeam<DynamicLibraries, SystemDynamicLibraries> seam;
} // namespace

DynamicLibraries& currentDynamicLibraries() { return seam.current(); }

DynamicLibraries* replaceDynamicLibraries (DynamicLibraries* replacement) { return seam.replace (replacement); }

std::string ordinalSymbolName (uint16_t ordinal)
{
    return "Ordinal" + std::to_string (ordinal);
}

std::string undecoratedSymbolName (const std::string& name)
{
    const auto at = name.rfind ('@');
    // Worked: "_DsiIsTDM2@8" has size 12 and '@' at 10, and the suffix "8" is all digits, so the
    // result is substr (1, 9), "DsiIsTDM2". A name with nothing after the last '@', or with a
    // non-digit there as in "_Name@8a", comes back unchanged.
    if (name.size() < 4 || name[0] != '_' || at == std::string::npos || at < 2 || at + 1 == name.size())
        return name;

    for (auto i = at + 1; i < name.size(); ++i)
        if (! std::isdigit (static_cast<unsigned char> (name[i])))
            return name;

    return name.substr (1, at - 1);
}
} // namespace orq
