#pragma once

#include <type_traits>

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

/** softClip on every lane of an SSE2 vector (__m128 or __m128d), with the
    scalar form's operations; the vectors' own operators do the lane-wise work. */
template <typename Lanes>
inline Lanes softClipLanes (Lanes x) noexcept
{
    using Sample = std::remove_cv_t<std::remove_reference_t<decltype (x[0])>>;
    const Lanes x2 = x * x;
    const Lanes shaped = x * (Sample (27) + x2) / (Sample (27) + Sample (9) * x2);
    const Lanes minusOne = Lanes {} + Sample (-1), one = Lanes {} + Sample (1);
    return x < Sample (-3) ? minusOne : (x > Sample (3) ? one : shaped);
}
} // namespace BrastowORQ
