/*
 * Provides the ModuleResources seam: the Win32 implementation on Windows, NoModuleResources
 * elsewhere, or a replacement installed with replaceModuleResources.
 */
#include "platform/ModuleResources.h"
#include "platform/ReplaceableSeam.h"

#if defined(_WIN32)
 #include "platform/win32/Win32Resources.h"
#endif

namespace orq
{
namespace
{
#if defined(_WIN32)
using SystemModuleResources = win32::Win32ModuleResources;
#else
// Shared libraries have no Windows resources to find.
class NoModuleResources final : public ModuleResources
{
public:
    // version is left exactly as the caller passed it.
    bool fileVersion (const char*, FileVersion&) override { return false; }
    ModuleHandle loadAsData (const char*) override { return nullptr; }
    void freeData (ModuleHandle) override {}

    const void* findResource (ModuleHandle, const char*, uint16_t, size_t& size) override
    {
        // size is reset so that a caller reading it alongside the null pointer sees 0, as the
        // interface promises.
        size = 0;
        return nullptr;
    }
};

using SystemModuleResources = NoModuleResources;
#endif

ReplaceableSeam<ModuleResources, SystemModuleResources> seam;
} // namespace

ModuleResources& currentModuleResources() { return seam.current(); }

ModuleResources* replaceModuleResources (ModuleResources* replacement) { return seam.replace (replacement); }
} // namespace orq
