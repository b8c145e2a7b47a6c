/*
 * Implements the module-resources interface over Win32, one request per call. fileVersion reads a
 * file's whole version block into a temporary buffer and copies out the four parts of its fixed
 * file version. loadAsData, findResource and freeData map a module for its resources, return one
 * resource's bytes and size, and release the mapping. A null path, module or type gives false,
 * null or a zero size.
 */
#include "platform/win32/Win32Resources.h"

#include <vector>
#include <windows.h>

namespace orq::win32
{
namespace
{
HMODULE toWindows (ModuleHandle module) { return reinterpret_cast<HMODULE> (module); }
} // namespace

bool Win32ModuleResources::fileVersion (const char* path, FileVersion& version)
{
    if (path == nullptr)
        return false;

    DWORD ignored = 0;
    const auto size = GetFileVersionInfoSizeA (path, &ignored);
    if (size == 0)
        return false;

    std::vector<unsigned char> information (size);
    if (! GetFileVersionInfoA (path, 0, size, information.data()))
        return false;

    void* fixed = nullptr;
    UINT fixedSize = 0;
    // The "\\" sub-block is the root, which holds VS_FIXEDFILEINFO. A shorter block is refused so
    // that the reads below stay inside it.
    if (! VerQueryValueA (information.data(), "\\", &fixed, &fixedSize) || fixed == nullptr
        || fixedSize < sizeof (VS_FIXEDFILEINFO))
        return false;

    const auto* info = static_cast<const VS_FIXEDFILEINFO*> (fixed);
    // Each 32-bit half holds two 16-bit parts, high word first: a dwFileVersionMS of 0x00020005
    // gives parts 2 and 5.
    version.parts[0] = HIWORD (info->dwFileVersionMS);
    version.parts[1] = LOWORD (info->dwFileVersionMS);
    version.parts[2] = HIWORD (info->dwFileVersionLS);
    version.parts[3] = LOWORD (info->dwFileVersionLS);
    return true;
}

ModuleHandle Win32ModuleResources::loadAsData (const char* path)
{
    if (path == nullptr)
        return nullptr;

    return reinterpret_cast<ModuleHandle> (LoadLibraryExA (path, nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

void Win32ModuleResources::freeData (ModuleHandle module)
{
    if (module != nullptr)
        FreeLibrary (toWindows (module));
}

const void* Win32ModuleResources::findResource (ModuleHandle module, const char* type, uint16_t id, size_t& size)
{
    // size is zeroed first so that every failing path reports 0.
    size = 0;
    if (module == nullptr || type == nullptr)
        return nullptr;

    auto* resource = FindResourceA (toWindows (module), MAKEINTRESOURCEA (id), type);
    if (resource == nullptr)
        return nullptr;

    auto* loaded = LoadResource (toWindows (module), resource);
    const void* bytes = loaded != nullptr ? LockResource (loaded) : nullptr;
    if (bytes != nullptr)
        size = SizeofResource (toWindows (module), resource);

    return bytes;
}
} // namespace orq::win32
