#pragma once

// The host audio engine's services (DAE.dll), bound by name through the
// platform seams on first use.  Without the engine, or without one of its
// functions, a call answers the result of its table row in DAEInterface.h:
// kErrNullPointer for a 16-bit result, null for an object, false for a flag.

#include "formats/rtas/host/DAEInterface.h"

#include <cstddef>

namespace rtas::dae
{
#define ORQ_RTAS_DAE_DECLARE(name, result, parameters, arguments, missing) result name parameters;
ORQ_RTAS_DAE_FUNCTIONS (ORQ_RTAS_DAE_DECLARE)
#undef ORQ_RTAS_DAE_DECLARE

// The host's SetPlugInOpenAndCloseProcs, found in the DAE module the host
// has already loaded (nothing is loaded for it); null without it.
SetPlugInOpenAndCloseProcsProc FindOpenAndCloseRegistration();

// Number of entries of the engine's table (the binding's size).
enum class Entry : size_t
{
#define ORQ_RTAS_DAE_ENTRY(name, result, parameters, arguments, missing) name,
    ORQ_RTAS_DAE_FUNCTIONS (ORQ_RTAS_DAE_ENTRY)
#undef ORQ_RTAS_DAE_ENTRY
    count
};
inline constexpr size_t kNumEntries = size_t (Entry::count);
} // namespace rtas::dae
