#pragma once

#include "formats/rtas/host/DAEInterface.h"
#include "formats/rtas/process/ProcessModelSeams.h"

#include <cstdint>

namespace rtas
{
// The process model's library-wide values (one group per module).
struct ProcessModelState
{
    // The host audio engine's server and the group's object in it (null
    // when absent); control-surface work runs only while they exist.
    FicObjectRef daeServer = nullptr;
    FicObjectRef daeObject = nullptr;

    // Instances created successfully since the group was made; never decreases.
    uint16_t instancesCreated = 0;

    // The resource bracket: nesting count, the module's resource file while
    // open, and the file that was current when the first instance opened it.
    int16_t resourceNesting = 0;
    int16_t moduleResourceFile = 0;
    int16_t firstInstanceSavedFile = 0;
    bool firstInstanceBracketOpen = false;

    ProcessModelSeams seams;
};

ProcessModelState& TheProcessModelState();
void ResetProcessModelState();

// Makes the module's resource file current (opening it on first use) and
// answers the file that was current; CDAEError kErrCheckFailed when the host
// cannot open it.  Every call is paired with EndUsePlugInResources.
int16_t BeginUsePlugInResources();

// Undoes one BeginUsePlugInResources (closing the module's file with the
// last) and makes `previous` current again.
void EndUsePlugInResources (int16_t previous);
} // namespace rtas
