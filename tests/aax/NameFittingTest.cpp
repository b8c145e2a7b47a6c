// Fitting a parameter's name into a host's display: the lines of a name
// are alternatives, and the longest that fits wins.
#include "formats/aax/AAX_ParameterNameFitting.h"

#include <gtest/gtest.h>

struct NameFittingCase
{
    const char* name;
    int32_t maxLength;
    const char* expected;   // null: the out text is not written
};

class AaxNameFitting : public ::testing::TestWithParam<NameFittingCase>
{
};

TEST_P (AaxNameFitting, WritesTheLongestLineThatFits)
{
    const auto& c = GetParam();
    AAX_CString out ("untouched");
    AAX_FitParameterName (c.name, c.maxLength, out);
    EXPECT_STREQ (out.Get(), c.expected != nullptr ? c.expected : "untouched");
}

INSTANTIATE_TEST_SUITE_P (Table, AaxNameFitting, ::testing::Values (
    NameFittingCase { "Frequency\nFreq\nF", 4, "Freq" },
    NameFittingCase { "Frequency\nFreq\nF", 9, "Frequency" },
    // The name's own length (16) fits too, but only lines are chosen from.
    NameFittingCase { "Frequency\nFreq\nF", 20, "Frequency" },
    NameFittingCase { "Frequency\nFreq\nF", 0, "Frequency\nFreq\nF" },   // none fits: the whole text
    NameFittingCase { "Frequency\nFreq\nF", 1, "F" },
    NameFittingCase { "F\nFreq\nFrequency", 5, "Freq" },                 // longer lines later still win
    NameFittingCase { "Gain\n", 4, "Gain" },                             // no empty last line
    NameFittingCase { "Gain\n\nG", 2, "G" },
    NameFittingCase { "Gain", -1, "Gain" },
    NameFittingCase { "", 8, nullptr }));

TEST (AaxNameFitting, LooksAtTheFirst255BytesOnly)
{
    const std::string longLine (300, 'x');
    AAX_CString out;
    AAX_FitParameterName (AAX_CString ((longLine + "\nShort").c_str()), 300, out);
    EXPECT_EQ (out.StdString(), std::string (255, 'x'));   // the line as cut, "Short" never seen
}
