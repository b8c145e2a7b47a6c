/*
 * Resolves Windows library names to files through a process-wide map guarded by a mutex, falling
 * back to a naming rule. windowsNameKey folds case both on insertion and on lookup, so "DAE.DLL"
 * and "dae.dll" share one entry.
 */
#include "platform/LibraryNameMap.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace orq
{
namespace
{
struct NameMap
{
    std::mutex lock;
    std::map<std::string, std::string> files; // keyed by the lower-case Windows name
};

NameMap& nameMap()
{
    // A function-local static is built on first use, and C++ makes that initialisation
    // thread-safe.
    static NameMap map;
    return map;
}
} // namespace

std::string libraryFileFor (const std::string& windowsName)
{
    {
        // The lock covers only the map lookup; the fallback rule below touches no shared state.
        auto& map = nameMap();
        std::lock_guard<std::mutex> guard (map.lock);
        auto entry = map.files.find (windowsNameKey (windowsName));
        if (entry != map.files.end())
            return entry->second;
    }

    // A path names its file, as LoadLibrary takes a path as it stands.
    if (windowsName.find_first_of ("/\\") != std::string::npos)
        return windowsName;

#if defined(_WIN32)
    // Windows loads the library by its own name.
    return windowsName;
#else
    static const std::string windowsSuffix = ".dll";
    // The suffix test is case-folded, so "X.DLL" also loses it. Worked: "DAE.dll" becomes base
    // "DAE" and then "libDAE.so". A bare ".dll" is not longer than the suffix, so it keeps it and
    // becomes "lib.dll.so".
    auto base = windowsName;
    if (base.size() > windowsSuffix.size()
        && windowsNameKey (base.substr (base.size() - windowsSuffix.size())) == windowsSuffix)
        base.resize (base.size() - windowsSuffix.size());

    return "lib" + base + ".so";
#endif
}

void mapLibraryFile (const std::string& windowsName, const std::string& file)
{
    auto& map = nameMap();
    std::lock_guard<std::mutex> guard (map.lock);
    // A later mapping for the same name, in any case, replaces the earlier one.
    map.files[windowsNameKey (windowsName)] = file;
}

std::string windowsNameKey (std::string windowsName)
{
    std::transform (windowsName.begin(), windowsName.end(), windowsName.begin(),
                    [] (unsigned char c) { return char (std::tolower (c)); });
    return windowsName;
}

void clearLibraryFileMap()
{
    auto& map = nameMap();
    std::lock_guard<std::mutex> guard (map.lock);
    map.files.clear();
}
} // namespace orq
