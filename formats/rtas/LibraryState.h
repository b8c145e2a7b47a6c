#pragma once

#include "formats/rtas/HostLibraryBinding.h"

#include <cstdint>

namespace rtas
{
// Every library-wide value of the RTAS library, in one place so that tests
// can put all of it back to its state at load with one call.
struct LibraryValues
{
    // Whether routines take the group lock (99 at load; see DispatchRoutine).
    int32_t routineBracketLevel = 99;
};

struct LibraryState
{
    HostLibraryBinding audioEngine; // DAE.dll
    HostLibraryBinding toolbox;     // DigiExt.dll
    LibraryValues values;
};

LibraryState& TheLibraryState();

// Frees the host libraries, forgets their entries and restores every value.
void ResetLibraryState();
} // namespace rtas
