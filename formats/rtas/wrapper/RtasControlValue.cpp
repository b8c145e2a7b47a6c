/*
 * Maps normalised values linearly onto the full int32_t range in double, so both ends land
 * exactly.
 */
#include "formats/rtas/wrapper/RtasControlValue.h"

#include <cmath>

namespace orq::wrapper::rtas
{
namespace
{
constexpr double minimum = -2147483648.0;
constexpr double span = 4294967295.0; // maximum - minimum
} // namespace

int32_t controlValueFromNormalised (float normalised) noexcept
{
    const double v = std::isnan (normalised) ? 0.0 : std::fmin (1.0, std::fmax (0.0, double (normalised)));
    // Example: 0.5 gives -0.5, which llround takes to -1.
    return int32_t (std::llround (minimum + v * span));
}

float normalisedFromControlValue (int32_t value) noexcept
{
    return float ((double (value) - minimum) / span);
}
} // namespace orq::wrapper::rtas
