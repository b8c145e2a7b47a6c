#pragma once

#include <cstdint>

namespace rtas
{
// A control's value as the host, the control surfaces and the views exchange
// it: the whole signed 32-bit range spans the control's range, the lowest
// value its minimum and the highest its maximum.
using ControlValue = int32_t;

inline constexpr ControlValue kControlValueMinimum = INT32_MIN;
inline constexpr ControlValue kControlValueMaximum = INT32_MAX;

//==============================================================================
// Integer ranges (the plug-in controls, the control views and the slider).

// floor(min + (max - min) * position + 0.5): the lowest value gives min, the
// highest max, a value halfway between two integers the larger.
int32_t ControlValueToInteger (ControlValue value, int32_t minimum, int32_t maximum);

// x held to the range, then its position across the full value range,
// truncated toward zero.  A range of one integer (min == max) gives the
// lowest value.
ControlValue IntegerToControlValue (int32_t x, int32_t minimum, int32_t maximum);

//==============================================================================
// Real ranges; the two ends may come in either order, and a value is held
// between them.  Conversions to a control value never divide by an empty
// range nor convert a value that is not finite: an empty range or a NaN
// gives the lowest value, and results are held to the 32-bit range.

double ControlValueToReal (ControlValue value, double minimum, double maximum);
ControlValue RealToControlValue (double x, double minimum, double maximum);

// The same on the natural logarithms of the values (0 for a value that is
// not positive); the real result is held between the two ends.
double ControlValueToRealLog (ControlValue value, double minimum, double maximum);
ControlValue RealToControlValueLog (double x, double minimum, double maximum);

//==============================================================================
// Piecewise ranges: `count` segments between count + 1 breakpoints, each
// segment taking its weight's share of the full value range.

// A value at or beyond the last breakpoint gives the highest value.
ControlValue RealToControlValueBySegments (double x, const double* breakpoints, const double* weights, int32_t count);

// A position that no segment holds gives 2147483647.0.
double ControlValueToRealBySegments (ControlValue value, const double* breakpoints, const double* weights,
                                     int32_t count);

// Rounds x to the step of the segment that holds it (steps: one per
// segment); outside every segment the last segment's step applies.  A zero
// step leaves x as it is.
void QuantizeToStep (double* x, const double* breakpoints, const double* steps, int32_t count);

//==============================================================================
// The toolbox's real of two numbers, as it is and rounded to the nearest
// integer (held to 32 bits; NaN gives 0).
double HostReal (int32_t a, int32_t b);
int32_t RoundHostReal (int32_t a, int32_t b);

// A code as the description parser stores it (its characters in reading
// order) turned into a four-character code, first character most significant.
uint32_t FourCharCodeFromText (uint32_t code);
} // namespace rtas
