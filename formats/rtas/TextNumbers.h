#pragma once

#include "formats/rtas/LengthPrefixedText.h"

#include <cstdint>

namespace rtas
{
// Appends the number's decimal digits (the host's number-to-text
// conversion), preceded by "0" characters up to `width` digits.
void AppendPaddedNumber (int32_t number, TextBuffer destination, int32_t width);

// Appends "-" for a negative value, the integer part of its magnitude, "."
// and the fraction as `decimals` digits, truncated (AppendReal3: 3 digits).
// NaN appends "NaN" and an infinity "Inf" after its sign; an integer part
// beyond 32 bits is written out in full rather than converted to an integer.
void AppendReal3 (const double* value, TextBuffer destination);
void AppendReal (const double* value, TextBuffer destination, int32_t decimals);
} // namespace rtas
