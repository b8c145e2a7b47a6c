/*
 * Copies a host object's toolbox area in or out of a buffer, checking for a null area first. It
 * also reads the shortcut key from the host's keyboard state.
 */
#include "formats/rtas/base/ToolboxHelpers.h"

#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/ThrowFunctions.h"

#include <cstring>

namespace rtas
{
namespace
{
uint8_t* HostObjectAreaOrThrow (void* hostObject)
{
    auto* area = toolbox::HostObjectArea (hostObject);
    // The check throws before memcpy could touch a null area.
    ThrowIfNull (area);
    return area;
}
} // namespace

void CopyFromHostObjectArea (void* hostObject, uint8_t (&buffer)[kHostObjectAreaSize])
{
    std::memcpy (buffer, HostObjectAreaOrThrow (hostObject), kHostObjectAreaSize);
}

void CopyToHostObjectArea (void* hostObject, const uint8_t (&buffer)[kHostObjectAreaSize])
{
    std::memcpy (HostObjectAreaOrThrow (hostObject), buffer, kHostObjectAreaSize);
}

bool IsShortcutModifierDown()
{
    // The key map is zero-initialised before the toolbox fills it.
    KeyMap keys {};
    toolbox::ReadKeyState (keys);
    return (keys[7] & 0x04) != 0;
}
} // namespace rtas
