#include "formats/rtas/process/ControlValueScaling.h"

#include "formats/rtas/host/HostToolbox.h"

#include <algorithm>
#include <cmath>

namespace rtas
{
namespace
{
constexpr double kValueOffset = 2147483648.0; // 2^31
constexpr double kValueSpan = 4294967295.0;   // 2^32 - 1

// A real already on the control-value scale, held to the 32-bit range; NaN
// gives the lowest value.  `whole` is the real after its rounding.
ControlValue HeldControlValue (double whole)
{
    if (std::isnan (whole) || whole <= double (kControlValueMinimum))
        return kControlValueMinimum;
    if (whole >= double (kControlValueMaximum))
        return kControlValueMaximum;
    return ControlValue (whole);
}

// The position of a real within its range (0 at min, 1 at max), x first
// held between the two ends; NaN when the range is empty or x is NaN.
double PositionInRange (double x, double minimum, double maximum)
{
    const double low = std::min (minimum, maximum), high = std::max (minimum, maximum);
    if (std::isnan (x) || ! (low < high))
        return std::nan ("");
    return (std::clamp (x, low, high) - minimum) / (maximum - minimum);
}

double LogOrZero (double y)
{
    return y > 0 ? std::log (y) : (std::isnan (y) ? y : 0.0);
}

// The position (0 to 1) of a control value.
double NormalisedPosition (ControlValue value)
{
    return (double (value) + kValueOffset) / kValueSpan;
}
} // namespace

int32_t ControlValueToInteger (ControlValue value, int32_t minimum, int32_t maximum)
{
    const double position = NormalisedPosition (value);
    const long double whole =
        std::floor ((long double) minimum + ((long double) maximum - (long double) minimum) * position + 0.5L);
    // Always between the two ends; held there all the same so no conversion can overflow.
    return int32_t (std::clamp (whole, (long double) std::min (minimum, maximum),
                                (long double) std::max (minimum, maximum)));
}

ControlValue IntegerToControlValue (int32_t x, int32_t minimum, int32_t maximum)
{
    if (minimum == maximum)
        return kControlValueMinimum;

    const int32_t held = std::clamp (x, std::min (minimum, maximum), std::max (minimum, maximum));
    const double position = (double (held) - double (minimum)) / (double (maximum) - double (minimum));
    return HeldControlValue (std::trunc (position * kValueSpan - kValueOffset));
}

double ControlValueToReal (ControlValue value, double minimum, double maximum)
{
    return minimum + (maximum - minimum) * NormalisedPosition (value);
}

ControlValue RealToControlValue (double x, double minimum, double maximum)
{
    return HeldControlValue (std::floor (PositionInRange (x, minimum, maximum) * kValueSpan - kValueOffset + 0.5));
}

double ControlValueToRealLog (ControlValue value, double minimum, double maximum)
{
    const double real = std::exp (ControlValueToReal (value, LogOrZero (minimum), LogOrZero (maximum)));
    return std::clamp (real, std::min (minimum, maximum), std::max (minimum, maximum));
}

ControlValue RealToControlValueLog (double x, double minimum, double maximum)
{
    const double low = std::min (minimum, maximum), high = std::max (minimum, maximum);
    const double held = std::isnan (x) ? x : std::clamp (x, low, high);
    return RealToControlValue (LogOrZero (held), LogOrZero (minimum), LogOrZero (maximum));
}

ControlValue RealToControlValueBySegments (double x, const double* breakpoints, const double* weights, int32_t count)
{
    if (breakpoints == nullptr || weights == nullptr || count < 0)
        return kControlValueMaximum;

    const double low = std::min (breakpoints[0], breakpoints[count]);
    const double high = std::max (breakpoints[0], breakpoints[count]);
    if (! std::isnan (x))
        x = std::clamp (x, low, high);

    double before = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const double start = breakpoints[i], end = breakpoints[i + 1];
        if (start <= x && x < end)
            return HeldControlValue (
                std::trunc ((before + weights[i] * (x - start) / (end - start)) * kValueSpan - kValueOffset));
        before += weights[i];
    }
    return kControlValueMaximum;
}

double ControlValueToRealBySegments (ControlValue value, const double* breakpoints, const double* weights,
                                     int32_t count)
{
    if (breakpoints == nullptr || weights == nullptr)
        return 2147483647.0;

    const double position = (double (value) + kValueOffset) / 4294967296.0;
    double start = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // Never true for a weight of 0 or less, so a segment is never divided by its weight of 0.
        if (start <= position && position < start + weights[i])
            return breakpoints[i] + (breakpoints[i + 1] - breakpoints[i]) * (position - start) / weights[i];
        start += weights[i];
    }
    return 2147483647.0;
}

void QuantizeToStep (double* x, const double* breakpoints, const double* steps, int32_t count)
{
    if (x == nullptr || breakpoints == nullptr || steps == nullptr || count <= 0)
        return;

    int32_t segment = 0;
    while (segment < count && ! (breakpoints[segment] <= *x && *x < breakpoints[segment + 1]))
        ++segment;

    // Beyond every segment the table has no step of its own: the last segment's serves.
    const double step = steps[std::min (segment, count - 1)];
    if (step != 0)
        *x = step * std::trunc (*x / step + 0.5);
}

double HostReal (int32_t a, int32_t b)
{
    return toolbox::RealOfTwoNumbers (a, b);
}

int32_t RoundHostReal (int32_t a, int32_t b)
{
    const double rounded = std::floor (HostReal (a, b) + 0.5);
    if (std::isnan (rounded))
        return 0;
    return int32_t (std::clamp (rounded, double (INT32_MIN), double (INT32_MAX)));
}

uint32_t FourCharCodeFromText (uint32_t code)
{
    return (code >> 24) | ((code >> 8) & 0xFF00u) | ((code << 8) & 0xFF0000u) | (code << 24);
}
} // namespace rtas
