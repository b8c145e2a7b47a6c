/*
 * Provides the ModuleFiles seam: the Win32 implementation on Windows, and elsewhere one whose
 * every answer says there is nothing (size 0, false, or null), unless a test installs a
 * replacement.
 */
#include "platform/ModuleFiles.h"
#include "platform/ReplaceableSeam.h"

#if defined(_WIN32)
 #include "platform/win32/Win32ModuleFiles.h"
#endif

namespace orq
{
namespace
{
#if defined(_WIN32)
using SystemModuleFiles = win32::Win32ModuleFiles;
#else
class PosixModuleFiles final : public ModuleFiles
{
public:
    uint32_t versionInfoSize (const char*) override { return 0; }
    bool readVersionInfo (const char*, uint32_t, void*) override { return false; }
    bool queryVersionValue (const void*, const char*, const void**, uint32_t*) override { return false; }
    // Since no data module is ever handed out, freeDataFile has nothing to release.
    ModuleHandle loadDataFile (const char*) override { return nullptr; }
    void freeDataFile (ModuleHandle) override {}
    // *size is left untouched here, so callers must test the returned pointer before reading the
    // size.
    const void* loadResource (ModuleHandle, const char*, uint16_t, uint32_t*) override { return nullptr; }
};

using SystemModuleFiles = PosixModuleFiles;
#endif

ReplaceableSeam<ModuleFiles, SystemModuleFiles> seam;
} // namespace

ModuleFiles& currentModuleFiles() { return seam.current(); }

ModuleFiles* replaceModuleFiles (ModuleFiles* replacement) { return seam.replace (replacement); }
} // namespace orq
