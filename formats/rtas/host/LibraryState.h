#pragma once

#include "formats/rtas/host/DAEInterface.h"
#include "formats/rtas/host/DSIInterface.h"
#include "formats/rtas/host/HostLibraryBinding.h"
#include "formats/rtas/host/PlugInInterface.h"
#include "formats/rtas/host/ViewLibraryValues.h"
#include "platform/Module.h"

#include <cstdint>

namespace rtas
{
class CProcessDSP;
class CProcessGroupInterface;
class IModuleUtilities;
class CSmartStructure;
class HostObjectService;

// Reads module files through the platform (module/ModuleUtilities.h).
IModuleUtilities* DefaultModuleUtilities();

// Makes the plug-in's one group (null when it cannot).
using ProcessGroupFactory = CProcessGroupInterface* (*) ();

// The module's path has room for 256 characters; the resource file's path
// adds ".rsr" and the terminator.
inline constexpr size_t kModulePathSize = 256;
inline constexpr size_t kResourceFilePathSize = kModulePathSize + 4 + 1;

// Every library-wide value of the RTAS library, in one place so that tests
// can put all of it back to its state at load with one call.
struct LibraryValues
{
    // Whether routines take the group lock (99 at load; see DispatchRoutine).
    int32_t routineBracketLevel = 99;

    // The module: its own handle, the host's open/close registration found
    // at attach, opens minus closes, how the first open went, whether the
    // module was opened by hand, and its resource file.
    orq::ModuleHandle plugInModuleHandle = nullptr;
    SetPlugInOpenAndCloseProcsProc hostOpenCloseRegistration = nullptr;
    int32_t moduleOpenCount = 0;
    uint8_t moduleOpenSucceeded = 0;
    uint8_t moduleOpenedByHand = 0;
    char resourceFilePath[kResourceFilePathSize] = {};

    // The registered group factory and the one group it made.
    ProcessGroupFactory processGroupFactory = nullptr;
    CProcessGroupInterface* plugInGroupInstance = nullptr;

    // Installed by the host through the group (selector 14).
    HostCallbackProc hostCallback = nullptr;

    // The engine's lock service once found, and the library's COM-style
    // objects not yet deleted.
    IHostLockService* hostLockService = nullptr;
    int32_t liveObjectCount = 0;

    // What makes the group's chip DSP objects (none until they exist).
    CProcessDSP* (*chipDSPFactory) (dsi::DSPRecord* record) = nullptr;

    // What reads the version and copyright of module files (not owned).
    IModuleUtilities* moduleUtilities = DefaultModuleUtilities();

    // The host object service of the older plug-in API, asked of the host
    // callback on first use; once refused it is not asked again.
    HostObjectService* hostObjectService = nullptr;
    uint8_t hostObjectServiceRefused = 0;

    // The smart structure whose constructor ran last: the one a record's
    // field declarations reserve their bytes in.
    CSmartStructure* structureUnderConstruction = nullptr;
};

struct LibraryState
{
    HostLibraryBinding audioEngine; // DAE.dll
    HostLibraryBinding toolbox;     // DigiExt.dll
    LibraryValues values;
    HostLibraryBinding dsiImports;  // DSI.dll, its imported entries
    DSIBoundFunctions dsiBinding;   // DSI.dll, its entries bound by name
    ViewLibraryValues views;
};

LibraryState& TheLibraryState();

// ResetLibraryState (module/LibraryReset.h) puts all of this, and every
// layer's own values, back to their state at load.
} // namespace rtas
