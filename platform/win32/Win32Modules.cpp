#include "platform/win32/Win32Modules.h"
#include "platform/LibraryNameMap.h"

#include <algorithm>
#include <windows.h>

namespace orq::win32
{
namespace
{
HMODULE toWindows (ModuleHandle module) { return reinterpret_cast<HMODULE> (module); }
ModuleHandle fromWindows (HMODULE module) { return reinterpret_cast<ModuleHandle> (module); }

// GetProcAddress hands back a FARPROC; callers cast it to the entry's type.
void* toPointer (FARPROC function) { return reinterpret_cast<void*> (function); }
} // namespace

ModuleHandle Win32ModuleSystem::moduleContaining (const void* address)
{
    HMODULE module = nullptr;
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (! GetModuleHandleExA (flags, static_cast<LPCSTR> (address), &module))
        return nullptr;

    return fromWindows (module);
}

ModuleHandle Win32ModuleSystem::findLoadedModule (const char* windowsName)
{
    if (windowsName == nullptr)
        return nullptr;

    return fromWindows (GetModuleHandleA (libraryFileFor (windowsName).c_str()));
}

size_t Win32ModuleSystem::moduleFileName (ModuleHandle module, char* buffer, size_t capacity)
{
    if (module == nullptr || buffer == nullptr || capacity == 0)
        return 0;

    // The count Windows takes is 32 bits wide; a longer buffer is only partly used.
    const auto usable = static_cast<DWORD> (std::min<size_t> (capacity, MAXDWORD));
    const auto written = static_cast<size_t> (GetModuleFileNameA (toWindows (module), buffer, usable));

    // A cut name fills the whole buffer and, before Vista, goes unterminated.
    const auto length = std::min (written, static_cast<size_t> (usable) - 1);
    buffer[length] = '\0';
    return length;
}

ModuleHandle Win32DynamicLibraries::loadLibrary (const char* windowsName)
{
    if (windowsName == nullptr)
        return nullptr;

    return fromWindows (LoadLibraryA (libraryFileFor (windowsName).c_str()));
}

void Win32DynamicLibraries::freeLibrary (ModuleHandle library)
{
    if (library != nullptr)
        FreeLibrary (toWindows (library));
}

void* Win32DynamicLibraries::findFunction (ModuleHandle library, const char* name)
{
    if (library == nullptr || name == nullptr)
        return nullptr;

#if defined(_WIN64)
    // 64-bit Windows has one calling convention and decorates no names.
    return toPointer (GetProcAddress (toWindows (library), undecoratedSymbolName (name).c_str()));
#else
    return toPointer (GetProcAddress (toWindows (library), name));
#endif
}

void* Win32DynamicLibraries::findOrdinal (ModuleHandle library, uint16_t ordinal)
{
    if (library == nullptr)
        return nullptr;

    return toPointer (GetProcAddress (toWindows (library), MAKEINTRESOURCEA (ordinal)));
}
} // namespace orq::win32
