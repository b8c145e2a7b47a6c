#pragma once

#include "platform/ModuleFiles.h"

// The Win32 side of the module-files seam: the system's own calls.
namespace orq::win32
{
class Win32ModuleFiles final : public ModuleFiles
{
public:
    uint32_t versionInfoSize (const char* path) override;
    bool readVersionInfo (const char* path, uint32_t size, void* data) override;
    bool queryVersionValue (const void* info, const char* subBlock, const void** value, uint32_t* length) override;
    ModuleHandle loadDataFile (const char* path) override;
    void freeDataFile (ModuleHandle module) override;
    const void* loadResource (ModuleHandle module, const char* type, uint16_t id, uint32_t* size) override;
};
} // namespace orq::win32
