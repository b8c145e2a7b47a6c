/*
 * Tests the number appenders, which write into length-prefixed texts with the help of the host
 * toolbox. AppendPaddedNumber gets the digits from the toolbox and pads them with leading zeros.
 * AppendReal writes a sign, the integer part and a truncated fraction, and AppendReal3 does the
 * same with three decimals. The cases check the characters appended and that nothing is written
 * past the end of the buffer.
 */
#include "formats/rtas/base/TextNumbers.h"
#include "tests/rtas/RtasTestSupport.h"

#include <cmath>
#include <limits>

using namespace rtas;
using rtas_test::characters;
using rtas_test::text;

namespace
{
class TextNumbers : public rtas_test::WithHost
{
};
} // namespace

TEST_F (TextNumbers, PaddedNumbersUseTheHostsDigits)
{
    struct Case { int32_t number; int32_t width; const char* text; };
    // Width is a minimum: 123 at width 2 keeps all three digits, and a width of 0 or less adds no
    // padding.
    const Case cases[] = {
        { 7, 3, "007" },
        { 123, 2, "123" },
        { 0, 0, "0" },
        { 42, -4, "42" },
        { 2147483647, 12, "002147483647" },
    };
    for (const auto& c : cases)
    {
        auto destination = text ("n=");
        AppendPaddedNumber (c.number, TextBuffer (destination.data(), 256), c.width);
        EXPECT_EQ (characters (destination.data()), std::string ("n=") + c.text);
    }
    // The digits come from the toolbox's NumberToText, whose last recorded call received
    // 2147483647, the number in the last case.
    EXPECT_EQ (toolbox().recorder.callsTo ("NumberToText").back().arguments.front(), 2147483647);
}

TEST_F (TextNumbers, PaddingAndDigitsStopAtTheBuffer)
{
    uint8_t small[8] = {};
    // An 8-byte buffer holds 7 characters, so width 200 fills them all with zeros and no digit
    // fits.
    AppendPaddedNumber (42, small, 200);
    EXPECT_EQ (characters (small), "0000000");

    auto nearlyFull = text (std::string (253, 'x'));
    // 253 characters leave 2 of the 255 places, so 12345 keeps only "12".
    AppendPaddedNumber (12345, TextBuffer (nearlyFull.data(), 256), 0);
    EXPECT_EQ (characters (nearlyFull.data()), std::string (253, 'x') + "12");
}

TEST_F (TextNumbers, RealsAsSignIntegerAndTruncatedFraction)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double value; int32_t decimals; const char* text; };
    // -0.0004 keeps its minus sign although its digits are all zero. With 0 or negative decimals
    // only the integer part and the point are written, so 3.25 gives "3.".
    const Case cases[] = {
        { -2.5, 3, "-2.500" },
        { 1.9999, 3, "1.999" },       // truncated, not rounded
        { -1.9999, 3, "-1.999" },     // toward zero
        { 0.05, 3, "0.050" },
        { -0.0004, 3, "-0.000" },
        { 3.25, 1, "3.2" },
        { 3.25, 0, "3." },
        { 3.25, -2, "3." },
        { 0.125, 6, "0.125000" },
        { 2147483647.5, 1, "2147483647.5" },
        // Beyond 32 bits, NaN and infinities never reach an integer conversion.
        { 4294967296.25, 2, "4294967296.25" },
        { 1e20, 3, "100000000000000000000.000" },
        { -1e20, 1, "-100000000000000000000.0" },
        { 0.5, 12, "0.500000000000" },
        { std::nan (""), 3, "NaN" },
        { inf, 3, "Inf" },
        { -inf, 3, "-Inf" },
    };
    for (const auto& c : cases)
    {
        Str255 destination {};
        AppendReal (&c.value, destination, c.decimals);
        EXPECT_EQ (characters (destination), c.text) << c.value << " with " << c.decimals;
    }

    Str255 three {};
    const double minusTwoAndAHalf = -2.5;
    AppendReal3 (&minusTwoAndAHalf, three);
    EXPECT_EQ (characters (three), "-2.500");

    // A null value appends nothing, so the text stays "-2.500".
    AppendReal3 (nullptr, three);
    EXPECT_EQ (characters (three), "-2.500");
}

TEST_F (TextNumbers, HugeValuesAndDecimalsStayWithinTheText)
{
    const double largest = std::numeric_limits<double>::max();
    Str255 destination {};
    // Even the largest double with 1000 decimals stops at 255 characters.
    AppendReal (&largest, destination, 1000);
    EXPECT_EQ (destination[0], 255);

    uint8_t small[10] = {};
    const double value = 123456.789;
    // A 10-byte buffer keeps 9 characters, so 123456.789 is cut to "123456.78".
    AppendReal (&value, small, 3);
    EXPECT_EQ (characters (small), "123456.78");
}

TEST_F (TextNumbers, WithoutAToolboxOnlyThePaddingIsWritten)
{
    // Without the toolbox no digits are produced, but the padding zeros still are: 7 at width 3
    // gives "000".
    removeHostLibraries();
    Str255 destination {};
    AppendPaddedNumber (7, destination, 3);
    EXPECT_EQ (characters (destination), "000");
}
