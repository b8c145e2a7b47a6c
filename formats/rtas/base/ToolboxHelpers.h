#pragma once

#include <cstddef>
#include <cstdint>

namespace rtas
{
inline constexpr size_t kHostObjectAreaSize = 32;

// Copies the 32-byte area that the toolbox keeps for a host object into the
// buffer, or the buffer into it.  Throws kErrNullPointer when the toolbox
// gives no area.
void CopyFromHostObjectArea (void* hostObject, uint8_t (&buffer)[kHostObjectAreaSize]);
void CopyToHostObjectArea (void* hostObject, const uint8_t (&buffer)[kHostObjectAreaSize]);

// Whether the shortcut modifier key is down (bit 2 of byte 7 of the host's keyboard state).
bool IsShortcutModifierDown();
} // namespace rtas
