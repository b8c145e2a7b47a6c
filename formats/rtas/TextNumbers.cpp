#include "formats/rtas/TextNumbers.h"

#include "formats/rtas/HostRecords.h"
#include "formats/rtas/HostToolbox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace rtas
{
namespace
{
void AppendLiteral (const char* text, TextBuffer destination)
{
    AppendCharacters (kMaxTextLength, text, std::strlen (text), destination);
}

void AppendZeros (int32_t count, TextBuffer destination)
{
    for (int32_t i = 0; i < std::min (count, kMaxTextLength); ++i)
        AppendCharacters (kMaxTextLength, "0", 1, destination);
}

void AppendDigitsPadded (const uint8_t* digits, int32_t width, TextBuffer destination)
{
    AppendZeros (width - digits[0], destination);
    AppendText (kMaxTextLength, digits, destination);
}

// The digits of a whole, non-negative number.  Within 32 bits they come from
// the host's conversion; larger values never reach an integer conversion
// and are written out from the floating-point value itself.
void AppendWholeNumber (double whole, int32_t width, TextBuffer destination)
{
    if (whole <= double (INT32_MAX))
    {
        AppendPaddedNumber (int32_t (whole), destination, width);
        return;
    }

    char written[400];
    const auto length = std::snprintf (written, sizeof (written), "%.0f", whole);
    Str255 digits {};
    AppendCharacters (kMaxTextLength, written, size_t (std::max (length, 0)), digits);
    AppendDigitsPadded (digits, width, destination);
}
} // namespace

void AppendPaddedNumber (int32_t number, TextBuffer destination, int32_t width)
{
    Str255 digits {};
    toolbox::NumberToText (number, digits);
    AppendDigitsPadded (digits, width, destination);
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
    if (std::isnan (x))
    {
        AppendLiteral ("NaN", destination);
        return;
    }

    if (x < 0)
        AppendLiteral ("-", destination);

    const double magnitude = std::fabs (x);
    if (std::isinf (magnitude))
    {
        AppendLiteral ("Inf", destination);
        return;
    }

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
} // namespace rtas
