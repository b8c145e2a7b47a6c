/*
 * Forwards the module-files interface to the Win32 version-info, library-loading and resource
 * calls, turning a null argument into a zero, false or null result before Windows sees it. Version
 * data comes in three steps: versionInfoSize gives the buffer size, readVersionInfo fills a
 * caller's buffer of that size, and queryVersionValue points into that buffer. loadDataFile maps a
 * module for its resources only, and the pointers loadResource returns stay usable until
 * freeDataFile releases that module.
 */
#include "platform/win32/Win32ModuleFiles.h"

#include <windows.h>

namespace orq::win32
{
namespace
{
HMODULE toWindows (ModuleHandle module) { return reinterpret_cast<HMODULE> (module); }
} // namespace

// Callers can read the root block as a FixedFileInfo only because the two types have the same
// size, which is checked at compile time.
static_assert (sizeof (VS_FIXEDFILEINFO) == sizeof (FixedFileInfo), "the fixed part is read as Windows lays it out");

uint32_t Win32ModuleFiles::versionInfoSize (const char* path)
{
    if (path == nullptr)
        return 0;

    DWORD ignored = 0;
    return GetFileVersionInfoSizeA (path, &ignored);
}

bool Win32ModuleFiles::readVersionInfo (const char* path, uint32_t size, void* data)
{
    return path != nullptr && data != nullptr && GetFileVersionInfoA (path, 0, size, data) != FALSE;
}

bool Win32ModuleFiles::queryVersionValue (const void* info, const char* subBlock, const void** value, uint32_t* length)
{
    if (info == nullptr || subBlock == nullptr || value == nullptr)
        return false;

    void* found = nullptr;
    UINT foundLength = 0;
    // The returned pointer lies inside `info`, so it lives exactly as long as the caller's version
    // buffer.
    if (! VerQueryValueA (info, subBlock, &found, &foundLength) || found == nullptr)
        return false;

    *value = found;
    if (length != nullptr)
        *length = foundLength;
    return true;
}

ModuleHandle Win32ModuleFiles::loadDataFile (const char* path)
{
    if (path == nullptr)
        return nullptr;

    return reinterpret_cast<ModuleHandle> (LoadLibraryExA (path, nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

void Win32ModuleFiles::freeDataFile (ModuleHandle module)
{
    if (module != nullptr)
        FreeLibrary (toWindows (module));
}

const void* Win32ModuleFiles::loadResource (ModuleHandle module, const char* type, uint16_t id, uint32_t* size)
{
    if (module == nullptr || type == nullptr)
        return nullptr;

    // MAKEINTRESOURCEA lets the 16-bit id stand in for a resource name.
    auto* resource = FindResourceA (toWindows (module), MAKEINTRESOURCEA (id), type);
    auto* loaded = resource != nullptr ? LoadResource (toWindows (module), resource) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource (loaded) : nullptr;
    if (bytes != nullptr && size != nullptr)
        *size = SizeofResource (toWindows (module), resource);

    return bytes;
}
} // namespace orq::win32
