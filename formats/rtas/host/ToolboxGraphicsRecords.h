#pragma once

// What the toolbox's drawing services exchange with the views: colours,
// patterns, font metrics, and the host's ports, windows, pixel patterns and
// clipboard, which the library only passes back to the toolbox.

#include "formats/rtas/host/HostRecords.h"

#include <cstdint>

namespace rtas
{
// Three 16-bit components, red first.
struct RGBColor
{
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};
static_assert (sizeof (RGBColor) == 6);

constexpr bool operator== (const RGBColor& a, const RGBColor& b) noexcept
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// An 8 x 8 one-bit pattern.
struct Pattern
{
    uint8_t rows[8];
};
static_assert (sizeof (Pattern) == 8);

// The current font's metrics.
struct FontInfo
{
    int16_t ascent;
    int16_t descent;
    int16_t widestCharacter;
    int16_t leading;
};
static_assert (sizeof (FontInfo) == 8 && offsetof (FontInfo, leading) == 6);

// A drawing port (32-bit handle in the host's layout, a pointer here).
using HostPort = OpaqueGrafPtr*;

// The window a port draws into.
struct OpaqueWindow;
using HostWindow = OpaqueWindow*;

// A pixel pattern.
struct OpaquePixelPattern;
using HostPattern = OpaquePixelPattern**;

// The host's clipboard.
struct OpaqueClipboard;
using HostClipboard = OpaqueClipboard*;

// Ranges wide enough to mean "no limit" in 16-bit coordinates.
inline constexpr Rect kWideOpenRect { -32000, -32000, 32000, 32000 };
} // namespace rtas
