/*
 * Turns numbers into the short display texts effects give their host. Each converter builds its
 * text in a local buffer and hands it to write, which cuts it to the caller's length and ends it
 * with a zero. intToText and floatToText do the digit work. The gain, millisecond and hertz
 * converters first compute a plain value and then reuse floatToText.
 */
#include "formats/vst2/ValueText.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace ValueText
{
namespace
{
constexpr const char* hugeText = "Huge!";

// Saturates instead of converting an out-of-range double to float.
float toFloat (double value) noexcept
{
    // Beyond float range the result is infinity, which floatToText shows as "Huge!"; a NaN fails
    // both tests and stays NaN.
    if (value > double (FLT_MAX))  return HUGE_VALF;
    if (value < -double (FLT_MAX)) return -HUGE_VALF;
    return float (value);
}
} // namespace

// Copying stops at the first zero or at the limit, and the zero goes after the copied bytes, so
// `text` needs length + 1 bytes; "Huge!" with length 3 gives "Hug".
void write (const char* source, char* text, int32_t length) noexcept
{
    if (text == nullptr)
        return;

    // A zero or negative length leaves only the terminating zero.
    const size_t limit = length > 0 ? size_t (length) : 0;
    size_t count = 0;
    while (count < limit && source[count] != 0)
        ++count;

    std::memcpy (text, source, count);
    text[count] = 0;
}

void intToText (int32_t value, char* text, int32_t length) noexcept
{
    // Only the upper bound is checked; negative values print in full, and -2147483648 gives 11
    // characters, which fits the 16-byte buffer.
    if (value >= 100000000)
        return write (hugeText, text, length);

    char buffer[16] = {};
    size_t used = 0;

    // Unsigned, so the most negative value has a magnitude too.
    uint32_t magnitude = uint32_t (value);
    if (value < 0)
    {
        buffer[used++] = '-';
        // Unsigned negation gives the magnitude even for -2147483648, which becomes 2147483648.
        magnitude = 0u - magnitude;
    }

    bool started = false;
    // Divisors run from 10^9 down to 1, and leading zero digits are skipped, so 305 gives "305".
    for (uint32_t divisor = 1000000000u; divisor > 0; divisor /= 10)
    {
        const uint32_t digit = magnitude / divisor;
        magnitude %= divisor;
        if (started || digit > 0 || divisor == 1)   // the last digit always, so 0 reads "0"
        {
            buffer[used++] = char ('0' + digit);
            started = true;
        }
    }

    write (buffer, text, length);
}

void floatToText (float value, char* text, int32_t length) noexcept
{
    const double number = value;
    if (std::isnan (number))
        return write ("NaN", text, length);

    const bool negative = number < 0.0;
    const double magnitude = std::fabs (number);
    // The limit is lower for negatives so the sign still fits in eight characters: -9999999 is
    // eight.
    if (magnitude > (negative ? 9999999.0 : 99999999.0))
        return write (hugeText, text, length);

    char buffer[32] = {};
    size_t used = 0;
    if (negative)
        buffer[used++] = '-';

    // Every integer digit is written, then as many fraction digits as keep
    // the text at eight characters.
    char digits[12];
    int digitCount = 0;
    // Digits are collected least-significant first, and at least one is written, so 0.25 starts
    // with "0".
    for (auto whole = uint32_t (std::floor (magnitude)); digitCount == 0 || whole > 0; whole /= 10)
        digits[digitCount++] = char ('0' + whole % 10);

    while (digitCount > 0)
        buffer[used++] = digits[--digitCount];
    buffer[used++] = '.';

    // For 1.5, "1." uses 2, leaving 6 fraction digits: "1.500000". For 12345678, "12345678." uses
    // 9, so no fraction is written and the text ends with the dot.
    const int fractionDigits = 8 - int (used);
    if (fractionDigits > 0)
    {
        // The fraction is scaled to a whole number of fractionDigits places and written from right
        // to left; int() truncates each digit, so nothing is rounded.
        double rest = std::fmod (magnitude, 1.0) * std::pow (10.0, fractionDigits);
        for (int i = fractionDigits - 1; i >= 0; --i)
        {
            // Once rest is positive, dividing never makes it zero, so the zeros branch only runs
            // when the fraction is exactly 0.
            if (rest > 0.0)
            {
                buffer[used + size_t (i)] = char ('0' + int (std::fmod (rest, 10.0)));
                rest /= 10.0;
            }
            else
            {
                buffer[used + size_t (i)] = '0';
            }
        }
        used += size_t (fractionDigits);
    }

    write (buffer, text, length);
}

void gainToDbText (float gain, char* text, int32_t length) noexcept
{
    if (gain <= 0.0f)
        return write ("-oo", text, length);

    // A gain of 10 gives 20 dB, written "20.00000".
    floatToText (20.0f * std::log10 (gain), text, length);
}

void samplesToMsText (float samples, float sampleRate, char* text, int32_t length) noexcept
{
    // 48 samples at 48000 Hz give 1 ms, written "1.000000".
    floatToText (toFloat (double (samples) * 1000.0 / double (sampleRate)), text, length);
}

void samplesToHzText (float samples, float sampleRate, char* text, int32_t length) noexcept
{
    // Zero samples give "0.000000" instead of dividing by zero.
    if (samples == 0.0f)
        return floatToText (0.0f, text, length);

    // 480 samples at 48000 Hz give 100 Hz, written "100.0000".
    floatToText (sampleRate / samples, text, length);
}
} // namespace ValueText
