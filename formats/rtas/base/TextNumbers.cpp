#include "formats/rtas/base/TextNumbers.h"

#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/host/HostToolbox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rtas
{
namespace
{
void AppendLiteral (const char* text, TextBuffer destination, int32_t maximum = kMaxTextLength)
{
    AppendCharacters (maximum, text, std::strlen (text), destination);
}

void AppendZeros (int32_t count, TextBuffer destination, int32_t maximum)
{
    for (int32_t i = 0; i < std::min (count, kMaxTextLength); ++i)
        AppendCharacters (maximum, "0", 1, destination);
}

void AppendDigitsPadded (const uint8_t* digits, int32_t width, TextBuffer destination, int32_t maximum)
{
    AppendZeros (width - digits[0], destination, maximum);
    AppendText (maximum, digits, destination);
}

// The digits of a whole, non-negative number.  Within 32 bits they come from
// the host's conversion; larger values never reach an integer conversion
// and are written out from the floating-point value itself.
void AppendWholeNumber (double whole, int32_t width, TextBuffer destination, int32_t maximum = kMaxTextLength)
{
    if (whole <= double (INT32_MAX))
    {
        AppendPaddedNumberLimited (int32_t (whole), destination, width, maximum);
        return;
    }

    char written[400];
    const auto length = std::snprintf (written, sizeof (written), "%.0f", whole);
    Str255 digits {};
    AppendCharacters (kMaxTextLength, written, size_t (std::max (length, 0)), digits);
    AppendDigitsPadded (digits, width, destination, maximum);
}

// Appends the sign of a value that is not a number, with "NaN" or "Inf";
// false for a finite value, which appends nothing.
bool AppendNonFinite (double x, TextBuffer destination, int32_t maximum)
{
    if (std::isnan (x))
    {
        AppendLiteral ("NaN", destination, maximum);
        return true;
    }
    if (std::isinf (x))
    {
        AppendLiteral (x < 0 ? "-Inf" : "Inf", destination, maximum);
        return true;
    }
    return false;
}

// |x| rounded to `decimals` digits the way the fixed-point texts round: the
// integer part and the fraction's digits as a whole number.
struct RoundedReal
{
    double whole;
    double fraction;
};

RoundedReal RoundForFixed (double x, int32_t decimals)
{
    const double scale = std::pow (10.0, decimals);
    const double y = std::fabs (x) + 0.05 / scale;
    RoundedReal rounded { std::floor (y), 0 };
    rounded.fraction = std::floor ((y - rounded.whole) * scale + 0.5);
    if (rounded.fraction >= scale)
    {
        rounded.whole += 1;
        rounded.fraction = 0;
    }
    return rounded;
}

void AppendFixedText (double x, TextBuffer destination, int32_t decimals, int32_t maximum, bool withInteger)
{
    if (AppendNonFinite (x, destination, maximum))
        return;

    // More digits than a text holds can never show.
    decimals = std::clamp (decimals, 0, kMaxTextLength);
    const auto rounded = RoundForFixed (x, decimals);
    if (x < 0 && (rounded.whole != 0 || rounded.fraction != 0))
        AppendLiteral ("-", destination, maximum);
    if (withInteger || rounded.whole != 0)
        AppendWholeNumber (rounded.whole, 0, destination, maximum);
    if (decimals > 0)
    {
        AppendLiteral (".", destination, maximum);
        AppendWholeNumber (rounded.fraction, decimals, destination, maximum);
    }
}
} // namespace

void AppendPaddedNumber (int32_t number, TextBuffer destination, int32_t width)
{
    AppendPaddedNumberLimited (number, destination, width, kMaxTextLength);
}

void AppendSpaceAndNumber (TextBuffer text, int32_t number)
{
    constexpr int32_t kMaxTextCharacters = 10;
    constexpr int32_t kMaxDigits = 3;
    text.text[0] = uint8_t (std::min (int32_t (text.text[0]), std::min (kMaxTextCharacters, text.capacity())));
    const auto maximum = kMaxTextCharacters + 1 + kMaxDigits;
    AppendCharacters (maximum, " ", 1, text);
    AppendPaddedNumberLimited (int32_t (std::abs (int64_t (number)) % 1000), text, 1, maximum);
}

void AppendPaddedNumberLimited (int32_t number, TextBuffer destination, int32_t width, int32_t maximum)
{
    Str255 digits {};
    toolbox::NumberToText (number, digits);
    AppendDigitsPadded (digits, width, destination, maximum);
}

void AppendReal3 (const double* value, TextBuffer destination)
{
    AppendReal (value, destination, 3);
}

void AppendReal (const double* value, TextBuffer destination, int32_t decimals)
{
    if (value == nullptr)
        return;

    const double x = *value;
    if (AppendNonFinite (x, destination, kMaxTextLength))
        return;

    if (x < 0)
        AppendLiteral ("-", destination);

    const double magnitude = std::fabs (x);
    const double whole = std::floor (magnitude);
    AppendWholeNumber (whole, 0, destination);
    AppendLiteral (".", destination);

    // More digits than a text holds can never show.
    decimals = std::clamp (decimals, 0, kMaxTextLength);
    if (decimals == 0)
        return;

    const double scale = std::pow (10.0, decimals);
    // The product can round up to the scale itself; it stays one short.
    const double fraction = std::min (std::trunc ((magnitude - whole) * scale), scale - 1.0);
    AppendWholeNumber (fraction, decimals, destination);
}

void AppendCents (double value, TextBuffer destination, int32_t maximum)
{
    if (AppendNonFinite (value, destination, maximum))
        return;

    const double c = std::fabs (value) + 0.005;
    const double whole = std::floor (c);
    if (value < 0)
        AppendLiteral ("-", destination, maximum);
    AppendWholeNumber (whole, 0, destination, maximum);
    AppendLiteral (".", destination, maximum);
    AppendWholeNumber (std::floor ((c - whole) * 100), 2, destination, maximum);
}

void AppendFixed (double value, TextBuffer destination, int32_t decimals, int32_t maximum)
{
    AppendFixedText (value, destination, decimals, maximum, true);
}

void AppendFixedShort (double value, TextBuffer destination, int32_t decimals, int32_t maximum, bool withInteger)
{
    AppendFixedText (value, destination, decimals, maximum, withInteger);
}
} // namespace rtas
