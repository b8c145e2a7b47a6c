#include "formats/rtas/module/ModuleEntry.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CProcessGroupInterface.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/RoutineBoundary.h"
#include "platform/FourCC.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace rtas
{
namespace
{
LibraryValues& Values() { return TheLibraryState().values; }

constexpr char kResourceFileSuffix[] = ".rsr";

// The module's own handle: the one stored at attach, or (when the module was
// never attached, as without the host audio engine) the module holding this code.
orq::ModuleHandle OwnModule()
{
    if (auto stored = Values().plugInModuleHandle)
        return stored;

    return orq::currentModuleSystem().moduleContaining (reinterpret_cast<const void*> (&PlugInModuleOpen));
}

// ResourceFilePath: the module's path with ".rsr" appended; empty when the
// path cannot be read or does not fit the module path's 256 characters (a
// path cut short names another file).  Without it the module works on
// without its resource file, as when that file is missing.
void ReadResourceFilePath()
{
    auto& path = Values().resourceFilePath;
    // Room for one character more than fits, so a longer path shows as such.
    static_assert (kResourceFilePathSize > kModulePathSize);
    const auto length = orq::currentModuleSystem().moduleFileName (OwnModule(), path, kModulePathSize + 1);
    if (length == 0 || length >= kModulePathSize)
    {
        path[0] = '\0';
        return;
    }

    std::memcpy (path + length, kResourceFileSuffix, sizeof (kResourceFileSuffix));
}

// The toolbox's status when the module's resource file cannot be opened, 0
// when it is open or there is no path to open it by.  The module needs the
// file for every instance, so an open without it fails here rather than at
// each creation.
int16_t OpenResourceFile()
{
    ReadResourceFilePath();
    if (Values().resourceFilePath[0] == '\0')
        return 0;
    const auto status = toolbox::OpenModuleResourceFile (Values().resourceFilePath, &SwapResourceByteOrder);
    return status < 0 ? status : int16_t (0);
}

void CloseResourceFile()
{
    if (Values().resourceFilePath[0] != '\0')
        toolbox::CloseModuleResourceFile (Values().resourceFilePath);
}

void Reverse (uint8_t* bytes, size_t count) { std::reverse (bytes, bytes + count); }
} // namespace

void SetProcessGroupFactory (ProcessGroupFactory factory) noexcept { Values().processGroupFactory = factory; }

CProcessGroupInterface* PlugInGroupInstance() noexcept { return Values().plugInGroupInstance; }

bool ModuleOpenedByHand() noexcept { return Values().moduleOpenedByHand != 0; }

//==============================================================================
int32_t PlugInDllMain (orq::ModuleHandle module, uint32_t reason) noexcept
{
    try
    {
        auto& values = Values();
        if (reason == kProcessAttach)
        {
            values.plugInModuleHandle = module;
            values.hostOpenCloseRegistration = dae::FindOpenAndCloseRegistration();
            if (values.hostOpenCloseRegistration != nullptr)
            {
                values.hostOpenCloseRegistration (&PlugInModuleOpen, &PlugInModuleClose);
                return 1;
            }

            return PlugInModuleOpen() != 0 ? 0 : 1;
        }

        if (reason == kProcessDetach && values.hostOpenCloseRegistration == nullptr)
            PlugInModuleClose();

        return 1;
    }
    catch (...)
    {
        return 0;
    }
}

int16_t ORQ_CDECL PlugInModuleOpen() noexcept
{
    auto& values = Values();
    if (++values.moduleOpenCount != 1)
        return 0;

    int16_t result = kErrUnexpected;
    bool resourceFileOpen = false;
    try
    {
        result = OpenResourceFile();
        if (result == 0)
        {
            resourceFileOpen = true;
            result = NewPlugIn (0);
        }
    }
    catch (...)
    {
    }

    values.moduleOpenSucceeded = result == 0 ? 1 : 0;
    if (result != 0)
    {
        ReleasePlugInGroup();
        try
        {
            if (resourceFileOpen)
                CloseResourceFile();
        }
        catch (...)
        {
        }

        // The open did not happen: the next open tries again from the start.
        values.moduleOpenCount = 0;
    }

    return result;
}

int32_t ORQ_CDECL PlugInModuleClose() noexcept
{
    auto& values = Values();
    if (values.moduleOpenCount <= 0)
        return 0; // a close without an open changes nothing

    if (--values.moduleOpenCount == 0 && values.moduleOpenSucceeded == 1)
    {
        ReleasePlugInGroup();
        try
        {
            CloseResourceFile();
        }
        catch (...)
        {
        }
    }

    return 0;
}

int32_t WinPlugInOpen (int32_t magic) noexcept
{
    auto& values = Values();
    values.moduleOpenedByHand = 0;
    if (magic != kOpenByHandMagic)
        return -1;

    values.moduleOpenedByHand = 1;
    return PlugInModuleOpen();
}

int32_t WinPlugInClose() noexcept { return PlugInModuleClose(); }

//==============================================================================
int16_t NewPlugIn (uint32_t) noexcept
{
    try
    {
        auto& values = Values();
        auto factory = values.processGroupFactory;
        values.plugInGroupInstance = factory != nullptr ? factory() : nullptr;
        if (values.plugInGroupInstance == nullptr)
            return kErrNoPlugInGroup;

        values.plugInGroupInstance->Initialise();
        return 0;
    }
    catch (const CDAEError& error)
    {
        return int16_t (uint16_t (uint32_t (error.GetCode()) & 0xFFFF));
    }
    catch (...)
    {
        return kErrUnexpected;
    }
}

void ReleasePlugInGroup() noexcept
{
    try
    {
        RoutineScopeGuard guard (RoutineGuardWord);
        // Forgotten before it is deleted: a teardown that throws must not
        // leave routines a pointer to the freed group.
        delete std::exchange (Values().plugInGroupInstance, nullptr);
    }
    catch (...)
    {
    }
}

//==============================================================================
bool SwapResourceBytes (uint32_t type, uint8_t* data, size_t size) noexcept
{
    if (data == nullptr)
        return false;

    if (type == orq::fourCC ("cfrg"))
    {
        if (size < kCfrgSwappedBytes)
            return false;

        Reverse (data + 32, 4);
        return true;
    }

    if (type == orq::fourCC ("thng"))
    {
        if (size < kThngSwappedBytes)
            return false;

        for (size_t offset = 0; offset <= 16; offset += 4)
            Reverse (data + offset, 4);

        for (size_t offset = 20; offset <= 38; offset += 6)
        {
            Reverse (data + offset, 4);
            Reverse (data + offset + 4, 2);
        }
        return true;
    }

    return false;
}

int32_t ORQ_STDCALL SwapResourceByteOrder (uintptr_t, uint32_t type, uintptr_t, uint8_t* data)
{
    // The host hands each resource whole (see the header): no size to check.
    return SwapResourceBytes (type, data, std::numeric_limits<size_t>::max()) ? 1 : 0;
}
} // namespace rtas
