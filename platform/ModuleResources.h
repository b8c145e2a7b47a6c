#pragma once

#include "platform/Module.h"

#include <cstddef>
#include <cstdint>

namespace orq
{
// A file version from a library's version resource: four 16-bit parts, most
// significant first (1.0.2.0 is { 1, 0, 2, 0 }).
struct FileVersion
{
    uint16_t parts[4] {};
};

// Seam for what Windows keeps in a library's resources: its version
// resource (GetFileVersionInfo, VerQueryValue), and the resources of a
// library loaded as data, without running its code (LoadLibraryEx with
// LOAD_LIBRARY_AS_DATAFILE, FindResource, LoadResource, FreeLibrary).
// Shared libraries here carry no Windows resources: the POSIX side finds
// none, and tests put a replacement in place with replaceModuleResources.
class ModuleResources
{
public:
    virtual ~ModuleResources() = default;

    // The file version of the library at path; false when it has none.
    virtual bool fileVersion (const char* path, FileVersion& version) = 0;

    // Opens a library for its resources only; null when it cannot be read.
    virtual ModuleHandle loadAsData (const char* path) = 0;

    // Releases what loadAsData opened.
    virtual void freeData (ModuleHandle module) = 0;

    // The bytes of the resource with this numeric id and type name, valid
    // until the module is released, and their count; null (size 0) when the
    // module has no such resource.
    virtual const void* findResource (ModuleHandle module, const char* type, uint16_t id, size_t& size) = 0;
};

ModuleResources& currentModuleResources();
ModuleResources* replaceModuleResources (ModuleResources* replacement);
} // namespace orq
