#pragma once

#include "platform/DynamicLibrary.h"
#include "platform/Module.h"

// The Win32 side of the module and library seams: the system's own calls.
namespace orq::win32
{
class Win32ModuleSystem final : public ModuleSystem
{
public:
    ModuleHandle moduleContaining (const void* address) override;
    ModuleHandle findLoadedModule (const char* windowsName) override;
    size_t moduleFileName (ModuleHandle module, char* buffer, size_t capacity) override;
};

class Win32DynamicLibraries final : public DynamicLibraries
{
public:
    ModuleHandle loadLibrary (const char* windowsName) override;
    void freeLibrary (ModuleHandle library) override;
    void* findFunction (ModuleHandle library, const char* name) override;
    void* findOrdinal (ModuleHandle library, uint16_t ordinal) override;
};
} // namespace orq::win32
