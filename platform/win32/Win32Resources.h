#pragma once

#include "platform/ModuleResources.h"

// The Win32 side of the module-resources seam: the system's own calls.
namespace orq::win32
{
class Win32ModuleResources final : public ModuleResources
{
public:
    bool fileVersion (const char* path, FileVersion& version) override;
    ModuleHandle loadAsData (const char* path) override;
    void freeData (ModuleHandle module) override;
    const void* findResource (ModuleHandle module, const char* type, uint16_t id, size_t& size) override;
};
} // namespace orq::win32
