#pragma once

#include <cmath>
#include <limits>

// Number conversions that never meet a value they cannot take: what a host
// or a stored chunk hands in may be anything, NaN and infinities included.

// A normalised value that is not a number counts as 0.
inline double AAX_NormalizedOrZero (double normalized) noexcept
{
    return std::isnan (normalized) ? 0.0 : normalized;
}

// Narrows to float; values beyond float's range become infinities, NaN stays NaN.
inline float AAX_NarrowToFloat (double value) noexcept
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float> (value);
}

// Clamps to minimum..maximum; NaN passes unchanged.
inline double AAX_Clamp (double value, double minimum, double maximum) noexcept
{
    if (value > maximum)
        return maximum;
    if (value < minimum)
        return minimum;
    return value;
}
