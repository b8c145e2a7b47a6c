#pragma once

// Seam for what Windows answers about module files: version information
// (GetFileVersionInfoSizeA, GetFileVersionInfoA, VerQueryValueA), and
// resources of a loaded module or of a library file loaded as data
// (LoadLibraryExA with LOAD_LIBRARY_AS_DATAFILE, FindResourceA,
// SizeofResource, LoadResource, LockResource, FreeLibrary).  Shared
// libraries carry neither, so the POSIX form answers that there are none.

#include "platform/Module.h"

#include <cstddef>
#include <cstdint>

namespace orq
{
// The fixed part of a module's version information (VS_FIXEDFILEINFO).
struct FixedFileInfo
{
    uint32_t signature;
    uint32_t structureVersion;
    uint32_t fileVersionMostSignificant;
    uint32_t fileVersionLeastSignificant;
    uint32_t productVersionMostSignificant;
    uint32_t productVersionLeastSignificant;
    uint32_t fileFlagsMask;
    uint32_t fileFlags;
    uint32_t fileOS;
    uint32_t fileType;
    uint32_t fileSubtype;
    uint32_t fileDateMostSignificant;
    uint32_t fileDateLeastSignificant;
};
static_assert (sizeof (FixedFileInfo) == 52);

class ModuleFiles
{
public:
    virtual ~ModuleFiles() = default;

    // Bytes of the file's version information; 0 when it has none.
    virtual uint32_t versionInfoSize (const char* path) = 0;

    // Reads the version information into `data` (`size` bytes).
    virtual bool readVersionInfo (const char* path, uint32_t size, void* data) = 0;

    // A value inside read version information ("\\" for the fixed part,
    // "\\VarFileInfo\\Translation", "\\StringFileInfo\\...\\LegalCopyright"):
    // where it lies inside `info` and its reported length (bytes for binary
    // values, characters with the terminator for texts).
    virtual bool queryVersionValue (const void* info, const char* subBlock, const void** value, uint32_t* length) = 0;

    // A library file loaded for its resources only; null when it cannot be.
    virtual ModuleHandle loadDataFile (const char* path) = 0;
    virtual void freeDataFile (ModuleHandle module) = 0;

    // A resource of a module by type and numeric id, loaded and locked:
    // its bytes and size, or null when absent or when it cannot be loaded.
    virtual const void* loadResource (ModuleHandle module, const char* type, uint16_t id, uint32_t* size) = 0;
};

ModuleFiles& currentModuleFiles();
ModuleFiles* replaceModuleFiles (ModuleFiles* replacement);
} // namespace orq
