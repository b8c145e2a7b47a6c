#include "platform/ModuleFiles.h"
#include "platform/ReplaceableSeam.h"

namespace orq
{
namespace
{
class PosixModuleFiles final : public ModuleFiles
{
public:
    uint32_t versionInfoSize (const char*) override { return 0; }
    bool readVersionInfo (const char*, uint32_t, void*) override { return false; }
    bool queryVersionValue (const void*, const char*, const void**, uint32_t*) override { return false; }
    ModuleHandle loadDataFile (const char*) override { return nullptr; }
    void freeDataFile (ModuleHandle) override {}
    const void* loadResource (ModuleHandle, const char*, uint16_t, uint32_t*) override { return nullptr; }
};

ReplaceableSeam<ModuleFiles, PosixModuleFiles> seam;
} // namespace

ModuleFiles& currentModuleFiles() { return seam.current(); }

ModuleFiles* replaceModuleFiles (ModuleFiles* replacement) { return seam.replace (replacement); }
} // namespace orq
