/*
 * Checks AAX_CString through table-driven cases: appending numbers rounded to three decimals,
 * parsing a number at the start of text, treating null text as empty, and assigning, copying and
 * length reporting through the AAX_IString interface. Each loop streams the row's input into the
 * assertion message, so a failing row can be told apart from the others.
 */
#include "formats/aax/AAX_CString.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (AaxString, AppendsNumbersWithThreeDecimals)
{
    struct Case { const char* start; double number; const char* expected; };
    // 0.0005 becomes 0.001 and 12345.6789 becomes 12345.679, so these rows pin rounding at the
    // third decimal rather than truncation; an empty start shows the number alone.
    const Case cases[] {
        { "", 2.0, "2.000" }, { "", 1.5, "1.500" }, { "", -0.25, "-0.250" },
        { "gain ", 0.0005, "gain 0.001" }, { "", 12345.6789, "12345.679" },
    };
    for (auto& c : cases)
    {
        AAX_CString text (c.start);
        text.AppendNumber (c.number);
        EXPECT_STREQ (text.Get(), c.expected) << c.number;
    }
}

TEST (AaxString, ParsesANumberAtTheStart)
{
    struct Case { const char* text; bool parsed; double number; };
    // Leading spaces are skipped and trailing units ignored, but text before the number, empty
    // text and null all fail.
    const Case cases[] {
        { "1.5dB", true, 1.5 }, { "-20", true, -20.0 }, { "  3.25 Hz", true, 3.25 },
        { "dB 1.5", false, 0.0 }, { "", false, 0.0 }, { nullptr, false, 0.0 },
    };
    for (auto& c : cases)
    {
        // Seeded with 99 so that a failed parse has to reset the output, since every failing row
        // expects 0.0.
        double number = 99.0;
        EXPECT_EQ (AAX_CString::ParseNumber (c.text, number), c.parsed) << (c.text ? c.text : "null");
        EXPECT_EQ (number, c.number) << (c.text ? c.text : "null");
    }
}

TEST (AaxString, TakesNullTextAsEmpty)
{
    AAX_CString fromNull (nullptr);
    EXPECT_STREQ (fromNull.Get(), "");

    AAX_CString text ("before");
    text.Set (nullptr);
    EXPECT_EQ (text.Length(), 0u);

    text.Set ("before");
    EXPECT_STREQ (text.AssignText (nullptr).Get(), "");
}

TEST (AaxString, AssignsCopiesAndReportsLengths)
{
    AAX_CString source ("Master Bypass");
    AAX_CString target;
    AAX_IString& asInterface = target;
    EXPECT_EQ (&asInterface.Assign (source), &asInterface);
    EXPECT_STREQ (target.Get(), "Master Bypass");
    EXPECT_EQ (target.Length(), 13u);
    EXPECT_EQ (target.MaxLength(), 0xFFFFFFFEu);

    target.Assign (target);   // itself: unchanged
    EXPECT_STREQ (target.Get(), "Master Bypass");

    // Changing the copy must leave the source as it was, so the copy holds its own text; != then
    // sees the two differ.
    AAX_CString copy (source);
    copy.Set ("other");
    EXPECT_STREQ (source.Get(), "Master Bypass");
    EXPECT_TRUE (copy != source);
}
