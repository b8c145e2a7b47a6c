#pragma once

// The DSI shell's way back into the chip objects: for selectors 256 to 273
// a callback that finds the chip object as the DSP's client value and runs
// one of its shell operations.

#include "platform/Export.h"

#include <cstdint>

namespace rtas
{
inline constexpr int32_t kFirstShellCallback = 256;
inline constexpr int32_t kLastShellCallback = 273;

// The callback for the selector; null outside 256 to 273, and for every
// selector when the plug-in's resources hold resources of type 'PEN '.
void* ORQ_STDCALL ShellHostCodeHandler (int32_t selector);
} // namespace rtas
