#pragma once

#include "formats/rtas/base/LengthPrefixedText.h"

#include <cstdint>

namespace rtas
{
// Appends the number's decimal digits (the host's number-to-text
// conversion), preceded by "0" characters up to `width` digits.
void AppendPaddedNumber (int32_t number, TextBuffer destination, int32_t width);

// The same with the text's total length held to `maximum` instead of 255.
void AppendPaddedNumberLimited (int32_t number, TextBuffer destination, int32_t width, int32_t maximum);

// Cuts the text to ten characters and appends a space and the number's
// last three digits ("Channel 12"): at most 14 characters.
void AppendSpaceAndNumber (TextBuffer text, int32_t number);

// Appends "-" for a negative value, the integer part of its magnitude, "."
// and the fraction as `decimals` digits, truncated (AppendReal3: 3 digits).
// NaN appends "NaN" and an infinity "Inf" after its sign; an integer part
// beyond 32 bits is written out in full rather than converted to an integer.
void AppendReal3 (const double* value, TextBuffer destination);
void AppendReal (const double* value, TextBuffer destination, int32_t decimals);

// Texts of reals rounded to a number of decimals, the text's total length
// held to `maximum`.  NaN appends "NaN" and an infinity "Inf" after its sign.

// Two decimals ("-1.50"); any negative value gets its minus sign.
void AppendCents (double value, TextBuffer destination, int32_t maximum);

// `decimals` digits after the point (none and no point for 0); a value that
// rounds to zero shows no minus sign.
void AppendFixed (double value, TextBuffer destination, int32_t decimals, int32_t maximum);

// The same, but an integer part of 0 is left out unless `withInteger` (".5").
void AppendFixedShort (double value, TextBuffer destination, int32_t decimals, int32_t maximum, bool withInteger);
} // namespace rtas
