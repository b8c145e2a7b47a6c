#pragma once

// Rectangle arithmetic the views do themselves (the toolbox's own calls are
// used where the drawing protocol names them).

#include "formats/rtas/host/HostRecords.h"

#include <algorithm>

namespace rtas
{
constexpr bool IsEmptyRect (const Rect& r) noexcept { return r.bottom <= r.top || r.right <= r.left; }

// The common part of a and b; false (and the empty rectangle) when they do not meet.
inline bool IntersectRect (const Rect& a, const Rect& b, Rect& result) noexcept
{
    const Rect meet { std::max (a.top, b.top), std::max (a.left, b.left), std::min (a.bottom, b.bottom),
                      std::min (a.right, b.right) };
    result = IsEmptyRect (meet) ? Rect {} : meet;
    return ! IsEmptyRect (meet);
}

inline bool RectsMeet (const Rect& a, const Rect& b) noexcept
{
    Rect ignored;
    return IntersectRect (a, b, ignored);
}

constexpr bool RectContainsPoint (const Rect& r, Point p) noexcept
{
    return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

constexpr bool RectContainsRect (const Rect& outer, const Rect& inner) noexcept
{
    return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom
        && inner.right <= outer.right;
}

constexpr bool EqualRects (const Rect& a, const Rect& b) noexcept
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

constexpr Rect OffsetRect (const Rect& r, int32_t dh, int32_t dv) noexcept
{
    return { int16_t (r.top + dv), int16_t (r.left + dh), int16_t (r.bottom + dv), int16_t (r.right + dh) };
}

// The rectangle moved in by `by` on every side.
constexpr Rect Inset (const Rect& r, int32_t by) noexcept
{
    return { int16_t (r.top + by), int16_t (r.left + by), int16_t (r.bottom - by), int16_t (r.right - by) };
}
} // namespace rtas
