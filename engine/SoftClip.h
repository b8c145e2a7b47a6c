#pragma once

namespace BrastowORQ
{
/** A rational soft clipper: linear near 0, reaching +-1 with zero slope at +-3. */
template <typename Sample>
constexpr Sample softClip (Sample x) noexcept
{
    if (x < Sample (-3)) return Sample (-1);
    if (x > Sample (3))  return Sample (1);
    const Sample x2 = x * x;
    return x * (Sample (27) + x2) / (Sample (27) + Sample (9) * x2);
}
} // namespace BrastowORQ
