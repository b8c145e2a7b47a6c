#pragma once

#include <cstddef>

namespace orq
{
// A loaded module (HMODULE on Windows): the program or a shared library.
struct OpaqueModule;
using ModuleHandle = OpaqueModule*;

// Seam for what Windows answers about modules already in the process
// (GetModuleHandleEx, GetModuleHandleA, GetModuleFileNameA).  Tests put a
// replacement in place with replaceModuleSystem (or a ScopedSeam).
class ModuleSystem
{
public:
    virtual ~ModuleSystem() = default;

    // The module whose code or data holds the address (a library's own handle).
    virtual ModuleHandle moduleContaining (const void* address) = 0;

    // The module loaded under this Windows name, or null; loads nothing.
    virtual ModuleHandle findLoadedModule (const char* windowsName) = 0;

    // Writes the module's full file path, cut to capacity - 1 characters and
    // always terminated, and answers the number of characters written
    // (0 when the module is unknown or capacity is 0).
    virtual size_t moduleFileName (ModuleHandle module, char* buffer, size_t capacity) = 0;
};

// The module system in use: a test's replacement, else the operating system's.
ModuleSystem& currentModuleSystem();

// Installs a replacement (nullptr restores the operating system's) and
// answers the replacement it displaces.
ModuleSystem* replaceModuleSystem (ModuleSystem* replacement);
} // namespace orq
