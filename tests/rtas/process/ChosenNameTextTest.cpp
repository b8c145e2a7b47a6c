// Names written into the host's text buffers: the alternative that fits,
// and never more than the host's length or 255 characters.
#include "formats/rtas/process/ChosenNameText.h"
#include "tests/rtas/RtasTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ChosenNameCase
{
    // Used as the test's name suffix by the instantiation below.
    const char* name;
    std::string alternatives;
    // The host's length limit; texts are also held to 255 characters whatever this says.
    int32_t maxLength;
    std::string written;   // the text's characters
};

class ChosenNames : public ::testing::TestWithParam<ChosenNameCase>
{
};

TEST_P (ChosenNames, WriteTheAlternativeThatFitsAsALengthPrefixedText)
{
    const auto& param = GetParam();
    // One length byte plus room for min(maxLength, 255) characters, prefilled with 0xEE;
    // rtas_test::characters reads the count back from byte 0.
    std::vector<uint8_t> buffer (size_t (std::min (param.maxLength, 255)) + 1, 0xEE);
    rtas::WriteChosenName (param.alternatives, param.maxLength, buffer.data());
    EXPECT_EQ (rtas_test::characters (buffer.data()), param.written);
    // ChosenName must give the same characters as the text written into the buffer.
    EXPECT_EQ (rtas::ChosenName (param.alternatives, param.maxLength), param.written);
}

// In lastCut no alternative fits in 2, so the last one, "Byp", is cut to "By". In
// longNameHeldTo255 a limit of 1000 still yields only 255 characters.
INSTANTIATE_TEST_SUITE_P (Table, ChosenNames, ::testing::Values (
    ChosenNameCase { "firstFits", "Brastow ORQ-310\nORQ-310", 20, "Brastow ORQ-310" },
    ChosenNameCase { "shorterOne", "Brastow ORQ-310\nORQ-310", 9, "ORQ-310" },
    ChosenNameCase { "lastCut", "Master Bypass\nMastrByp\nMByp\nByp", 2, "By" },
    ChosenNameCase { "nothingFits", "Brastow", 0, "" },
    ChosenNameCase { "longNameHeldTo255", std::string (300, 'n'), 1000, std::string (255, 'n') },
    ChosenNameCase { "empty", "", 31, "" }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (ChosenNames, ANegativeLengthOrNoBufferWritesNothing)
{
    std::vector<uint8_t> buffer (8, 0xEE);
    // A negative length leaves every byte at 0xEE, and a null buffer is accepted without writing.
    rtas::WriteChosenName ("ORQ-310", -1, buffer.data());
    EXPECT_EQ (buffer, std::vector<uint8_t> (8, 0xEE));
    rtas::WriteChosenName ("ORQ-310", 31, nullptr);
    EXPECT_EQ (rtas::ChosenName ("ORQ-310", -5), "");
}
