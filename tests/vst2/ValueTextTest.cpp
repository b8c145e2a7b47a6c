/*
 * Checks the value-to-text conversions on AudioEffect and ValueText. Each table row runs one
 * conversion into a buffer with guard bytes on both sides. The row checks the text and that
 * nothing was written before the buffer or past its allowed length plus terminator. Further tests
 * cover sample-based texts that use the effect's stored sample rate, and null buffers.
 */
#include "tests/vst2/TestEffects.h"

#include "formats/vst2/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace vst2test;

namespace
{
// One table row: the stringized call for failure messages, the call itself, the expected text, and
// the length passed to it.
struct TextCase
{
    const char* name;
    std::function<void (AudioEffect&, char*, int32_t)> convert;
    const char* expected;
    // 15 is enough room for every full result in the table. Rows that test cutting override it.
    int32_t length = 15;
};

// Turns a member-call expression into both its source text and a lambda that runs it on the effect
// with the row's buffer and length.
#define CONVERT(expression) #expression, [] (AudioEffect& e, char* text, int32_t length) { e.expression; }

// The rows fix the limits. Integers above 99999999 give "Huge!" but negatives are never capped.
// Floats reach "Huge!" at 10000000 for negatives only. 99999999.5f is stored as 100000000.0f, so
// it too gives "Huge!". Zero or negative gain gives "-oo". 10 gives 20 dB. At the default rate,
// 44100 samples give 1000 ms and 441 give 100 Hz. Any negative length gives an empty string.
const TextCase textCases[] = {
    { CONVERT (intToText (0, text, length)), "0" },
    { CONVERT (intToText (7, text, length)), "7" },
    { CONVERT (intToText (10, text, length)), "10" },
    { CONVERT (intToText (-42, text, length)), "-42" },
    { CONVERT (intToText (1000000, text, length)), "1000000" },
    { CONVERT (intToText (99999999, text, length)), "99999999" },
    { CONVERT (intToText (100000000, text, length)), "Huge!" },
    { CONVERT (intToText (std::numeric_limits<int32_t>::max(), text, length)), "Huge!" },
    { CONVERT (intToText (-123456789, text, length)), "-123456789" },
    { CONVERT (intToText (-1000000000, text, length)), "-1000000000" },
    { CONVERT (intToText (std::numeric_limits<int32_t>::min(), text, length)), "-2147483648" },

    { CONVERT (floatToText (0.0f, text, length)), "0.000000" },
    { CONVERT (floatToText (-0.0f, text, length)), "0.000000" },
    { CONVERT (floatToText (1.5f, text, length)), "1.500000" },
    { CONVERT (floatToText (-1.5f, text, length)), "-1.50000" },
    { CONVERT (floatToText (0.25f, text, length)), "0.250000" },
    { CONVERT (floatToText (123.456f, text, length)), "123.4560" },
    { CONVERT (floatToText (1234567.0f, text, length)), "1234567." },
    { CONVERT (floatToText (10000000.0f, text, length)), "10000000." },
    { CONVERT (floatToText (12345678.0f, text, length)), "12345678." },
    { CONVERT (floatToText (99999999.5f, text, length)), "Huge!" },
    { CONVERT (floatToText (-1234567.0f, text, length)), "-1234567." },
    { CONVERT (floatToText (-9999999.0f, text, length)), "-9999999." },
    { CONVERT (floatToText (-10000000.0f, text, length)), "Huge!" },
    { CONVERT (floatToText (HUGE_VALF, text, length)), "Huge!" },
    { CONVERT (floatToText (-HUGE_VALF, text, length)), "Huge!" },
    { CONVERT (floatToText (std::nanf (""), text, length)), "NaN" },

    { CONVERT (gainToDbText (1.0f, text, length)), "0.000000" },
    { CONVERT (gainToDbText (10.0f, text, length)), "20.00000" },
    { CONVERT (gainToDbText (0.0f, text, length)), "-oo" },
    { CONVERT (gainToDbText (-1.0f, text, length)), "-oo" },

    { CONVERT (samplesToMsText (44100.0f, text, length)), "1000.000" },
    { CONVERT (samplesToHzText (441.0f, text, length)), "100.0000" },
    { CONVERT (samplesToHzText (0.0f, text, length)), "0.000000" },

    // Cut to the caller's length.
    { CONVERT (floatToText (1.5f, text, length)), "1.5", 3 },
    { CONVERT (intToText (-1000000000, text, length)), "-10", 3 },
    { CONVERT (intToText (100000000, text, length)), "", 0 },
    { CONVERT (gainToDbText (0.0f, text, length)), "-", 1 },
    { CONVERT (floatToText (1.5f, text, length)), "", -1 },
    { CONVERT (floatToText (1.5f, text, length)), "", std::numeric_limits<int32_t>::min() },
};

#undef CONVERT
} // namespace

// A fresh effect per row keeps the sample rate at its default.
TEST (Vst2ValueText, ConversionsGiveTheirTextAndStayInTheBuffer)
{
    for (const auto& c : textCases)
    {
        PlainEffect effect;
        // Guards on both sides of the length the caller allows.
        char buffer[40];
        std::memset (buffer, '#', sizeof (buffer));
        // Leaves 8 guard bytes before the text and 32 bytes for text and guards after it.
        char* text = buffer + 8;
        // A negative length allows no characters.
        const int32_t room = std::max (c.length, 0);

        c.convert (effect, text, c.length);

        EXPECT_STREQ (text, c.expected) << c.name << " length " << c.length;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (buffer[i], '#') << c.name << ": wrote before the buffer";
        // The byte at text[room] may take the terminator, so guards start one byte later. With
        // length 15 they run from 24 to 39.
        for (size_t i = 8 + size_t (room) + 1; i < sizeof (buffer); ++i)
            EXPECT_EQ (buffer[i], '#') << c.name << ": wrote past the length";
    }
}

TEST (Vst2ValueText, SampleTextsUseTheStoredSampleRate)
{
    PlainEffect effect;
    char text[16];
    // 480 samples at 48000 Hz are 10 ms and, as a period, 100 Hz.
    effect.setSampleRate (48000.0f);
    effect.samplesToMsText (480.0f, text, 15);
    EXPECT_STREQ (text, "10.00000");
    effect.samplesToHzText (480.0f, text, 15);
    EXPECT_STREQ (text, "100.0000");

    // A zero rate makes the millisecond text "Huge!".
    effect.setSampleRate (0.0f);
    effect.samplesToMsText (480.0f, text, 15);
    EXPECT_STREQ (text, "Huge!");
}

TEST (Vst2ValueText, NullBufferIsLeftAlone)
{
    // The static forms take the sample rate as an argument. Passing a null buffer must return
    // without writing, so the test passes by not crashing.
    ValueText::intToText (5, nullptr, 10);
    ValueText::floatToText (5.0f, nullptr, 10);
    ValueText::gainToDbText (0.0f, nullptr, 10);
    ValueText::samplesToMsText (1.0f, 44100.0f, nullptr, 10);
    ValueText::samplesToHzText (1.0f, 44100.0f, nullptr, 10);
}
