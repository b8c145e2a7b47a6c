#pragma once

#include <algorithm>

namespace BrastowORQ::BoostTaper
{
/** Knob position (0..1) to parameter value for the boost and attenuation
    knobs: a quarter of the knob's rate up to 0.6 (0.15 there), then steeply
    up to 1, so most of the travel is spent on fine settings. */
inline double toParameter (double position) noexcept
{
    return std::min (std::max (2.125 * position - 1.125, 0.25 * position), position);
}

/** Parameter value to knob position: the inverse of toParameter. */
inline double toPosition (double parameter) noexcept
{
    return std::max (std::min (4.0 * parameter, (parameter + 1.125) / 2.125), parameter);
}
} // namespace BrastowORQ::BoostTaper
