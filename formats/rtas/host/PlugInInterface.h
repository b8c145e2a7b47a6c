#pragma once

// What the host sees of a loaded plug-in module: its exports, the routines it
// hands out by selector, and the host callback it is given.

#include "formats/rtas/host/DigiExtInterface.h"
#include "formats/rtas/host/HostRecords.h"
#include "platform/Export.h"
#include "platform/Module.h"

#include <cstdint>

namespace rtas
{
// Routine selectors run from 0 to 173.
inline constexpr uint32_t kNumRoutineSelectors = 174;

// A routine as _PI_GetRoutineDescriptor hands it out; the host calls it with
// the argument list of its selector (each argument in one 32-bit slot, or
// pointer-width for pointers) and gets a signed 32-bit result, or a pointer
// for selectors 73 and 74.
using PlugInRoutine = void (*)();

// The module's exports.
inline constexpr const char* kNewPlugInName             = "NewPlugIn";
inline constexpr const char* kGetRoutineDescriptorName  = "_PI_GetRoutineDescriptor";
inline constexpr const char* kWinPlugInOpenName         = "WinPlugInOpen";
inline constexpr const char* kWinPlugInCloseName        = "WinPlugInClose";

using NewPlugInProc            = int16_t (ORQ_STDCALL*) (uint32_t ignored);
using GetRoutineDescriptorProc = int32_t (ORQ_STDCALL*) (uint32_t selector, PlugInRoutine* routine);
using WinPlugInOpenProc        = int32_t (ORQ_CDECL*) (int32_t magic);
using WinPlugInCloseProc       = int32_t (ORQ_CDECL*) ();

// Reasons the library entry is called with.
inline constexpr uint32_t kProcessDetach = 0;
inline constexpr uint32_t kProcessAttach = 1;

// Only this value opens the module through WinPlugInOpen.
inline constexpr int32_t kOpenByHandMagic = 73;

// The host function the group's host services call with a parameter block.
using HostCallbackProc = int16_t (ORQ_STDCALL*) (int16_t selector, ComponentRecord* component, HostHandle block);

// Host callback selectors of the group's host services.
namespace hostcallback
{
    inline constexpr int16_t kAllocateDSP         = 10;
    inline constexpr int16_t kAllocateDSPWithArea = 17;
    inline constexpr int16_t kReleaseDSP          = 11;
    inline constexpr int16_t kCall12              = 12;
    inline constexpr int16_t kCall13              = 13;
    inline constexpr int16_t kCall14              = 14;
    inline constexpr int16_t kCall15              = 15;
    inline constexpr int16_t kCall19              = 19;
    inline constexpr int16_t kCall20              = 20;
} // namespace hostcallback
} // namespace rtas
