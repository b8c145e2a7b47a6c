/*
 * Checks the render tool's command-line parser without rendering anything. `parse` copies C
 * strings into the StringArray that parseArguments takes, always with the same default plug-in and
 * working directory, so defaults and resolved paths can be compared exactly. The tests cover the
 * defaults, every option in both its "--opt value" and "--opt=value" forms, an input file, help
 * and list, the frequency limit, and a table of bad command lines whose error text must contain a
 * given phrase.
 */
#include "tools/render/RenderOptions.h"

#include <gtest/gtest.h>

using namespace orq::render;

namespace
{
const juce::File defaultPlugin ("/opt/plugins/Default.vst3");
// Relative paths resolve against this directory: "out/a.wav" becomes /home/user/work/out/a.wav and
// "../Other.vst3" becomes /home/user/Other.vst3.
const juce::File workingDirectory ("/home/user/work");

ParseResult parse (std::initializer_list<const char*> arguments)
{
    juce::StringArray list;
    for (auto* a : arguments)
        list.add (a);
    return parseArguments (list, defaultPlugin, workingDirectory);
}
} // namespace

// Sample rate and channels stay unset optionals rather than taking a number, unlike block size
// (512) and bits (24), which get fixed defaults.
TEST (RenderOptions, DefaultsWithoutArguments)
{
    const auto result = parse ({});
    ASSERT_TRUE (result.ok()) << result.error;
    const auto& o = result.options;
    EXPECT_EQ (o.plugin, defaultPlugin);
    EXPECT_FALSE (o.usesInputFile());
    EXPECT_EQ (o.signal, SignalKind::sine);
    EXPECT_FALSE (o.sampleRate.has_value());
    EXPECT_FALSE (o.channels.has_value());
    EXPECT_EQ (o.blockSize, 512);
    EXPECT_EQ (o.bitsPerSample, 24);
    EXPECT_TRUE (o.program.isEmpty());
    EXPECT_TRUE (o.settings.empty());
    EXPECT_FALSE (o.help || o.list || o.quiet);
}

// "--level=-6" shows that a value beginning with a dash is read in the "=" form. "PINK" matching
// SignalKind::pink shows signal names ignore case. In "--set=Analog=0" only the first '=' after
// the option ends the option name. Repeated --set options are kept in order, and --mono gives one
// channel.
TEST (RenderOptions, ReadsEveryOptionInBothForms)
{
    const auto result = parse ({ "--plugin", "../Other.vst3", "--program", "Drum Bus", "--set", "HiBoost=0.7",
                                 "--set=Analog=0", "--signal", "PINK", "--level=-6", "--length", "0.5",
                                 "--rate=96000", "--block", "64", "--mono", "--output", "out/a.wav",
                                 "--bits", "32", "--plot=/tmp/p.png", "--quiet" });
    ASSERT_TRUE (result.ok()) << result.error;
    const auto& o = result.options;
    EXPECT_EQ (o.plugin.getFullPathName(), "/home/user/Other.vst3");
    EXPECT_EQ (o.program, "Drum Bus");
    ASSERT_EQ (o.settings.size(), 2u);
    EXPECT_EQ (o.settings[0].id, "HiBoost");
    EXPECT_FLOAT_EQ (o.settings[0].value, 0.7f);
    EXPECT_EQ (o.settings[1].id, "Analog");
    EXPECT_FLOAT_EQ (o.settings[1].value, 0.0f);
    EXPECT_EQ (o.signal, SignalKind::pink);
    EXPECT_DOUBLE_EQ (o.levelDb, -6.0);
    EXPECT_DOUBLE_EQ (o.seconds, 0.5);
    EXPECT_EQ (o.sampleRate, 96000.0);
    EXPECT_EQ (o.blockSize, 64);
    EXPECT_EQ (o.channels, 1);
    EXPECT_EQ (o.output.getFullPathName(), "/home/user/work/out/a.wav");
    EXPECT_EQ (o.bitsPerSample, 32);
    EXPECT_EQ (o.plot.getFullPathName(), "/tmp/p.png");
    EXPECT_TRUE (o.quiet);
}

// With --input, --stereo and --rate are still accepted, unlike --signal and --length (see the
// error table).
TEST (RenderOptions, InputFileAndItsOwnFormat)
{
    const auto result = parse ({ "--input", "take.wav", "--stereo", "--rate", "44100" });
    ASSERT_TRUE (result.ok()) << result.error;
    EXPECT_EQ (result.options.input.getFullPathName(), "/home/user/work/take.wav");
    EXPECT_EQ (result.options.channels, 2);
    EXPECT_EQ (result.options.sampleRate, 44100.0);
}

TEST (RenderOptions, HelpAndList)
{
    EXPECT_TRUE (parse ({ "--help" }).options.help);
    EXPECT_TRUE (parse ({ "-h" }).options.help);
    EXPECT_TRUE (parse ({ "--list" }).options.list);
    // The usage text names the default plug-in by its full path.
    EXPECT_TRUE (getUsage (defaultPlugin).contains (defaultPlugin.getFullPathName()));
}

// A 30000 Hz tone is refused at the default rate but taken at 96000 Hz, whose half is 48000. A
// sweep at 8000 Hz passes, so the check does not refuse a sweep for its own range.
TEST (RenderOptions, FrequencyMustBeBelowHalfTheRate)
{
    EXPECT_FALSE (parse ({ "--frequency", "30000" }).ok());
    EXPECT_TRUE (parse ({ "--frequency", "30000", "--rate", "96000" }).ok());
    EXPECT_TRUE (parse ({ "--signal", "sweep", "--rate", "8000" }).ok());
}

// One command line that must fail, with a phrase its error message must contain.
struct BadCommandLine
{
    std::vector<const char*> arguments;
    const char* message;
};

class RenderOptionsErrors : public ::testing::TestWithParam<BadCommandLine> {};

// Builds the list here because the table holds a vector, which the initializer-list `parse` cannot
// take.
TEST_P (RenderOptionsErrors, AreReportedByName)
{
    juce::StringArray list;
    for (auto* a : GetParam().arguments)
        list.add (a);
    const auto result = parseArguments (list, defaultPlugin, workingDirectory);
    EXPECT_FALSE (result.ok());
    EXPECT_TRUE (result.error.contains (GetParam().message)) << result.error;
}

// A bare word such as "input.wav" is an unknown option, so no positional arguments are taken.
// Numbers with trailing text ("48000x"), fractions where an integer is wanted ("1.5") and "nan"
// are refused. An empty --set value is reported as out of range rather than as malformed. A flag
// given a value ("--mono=1") is an error.
INSTANTIATE_TEST_SUITE_P (Table, RenderOptionsErrors, ::testing::Values (
    BadCommandLine { { "--bogus" }, "unknown option '--bogus'" },
    BadCommandLine { { "input.wav" }, "unknown option 'input.wav'" },
    BadCommandLine { { "--rate" }, "--rate needs a value" },
    BadCommandLine { { "--rate", "fast" }, "sample rate" },
    BadCommandLine { { "--rate", "100" }, "sample rate" },
    BadCommandLine { { "--rate", "48000x" }, "sample rate" },
    BadCommandLine { { "--block", "0" }, "block size" },
    BadCommandLine { { "--block", "1.5" }, "block size" },
    BadCommandLine { { "--channels", "3" }, "1 (mono) or 2 (stereo)" },
    BadCommandLine { { "--bits", "8" }, "16, 24 or 32" },
    BadCommandLine { { "--level", "3" }, "-120 to 0 dBFS" },
    BadCommandLine { { "--length", "0" }, "seconds" },
    BadCommandLine { { "--length", "nan" }, "seconds" },
    BadCommandLine { { "--set", "HiBoost" }, "expected ID=VALUE" },
    BadCommandLine { { "--set", "=0.5" }, "expected ID=VALUE" },
    BadCommandLine { { "--set", "HiBoost=1.5" }, "from 0 to 1" },
    BadCommandLine { { "--set", "HiBoost=" }, "from 0 to 1" },
    BadCommandLine { { "--program", " " }, "program number or name" },
    BadCommandLine { { "--signal", "square" }, "unknown signal 'square'" },
    BadCommandLine { { "--mono=1" }, "takes no value" },
    BadCommandLine { { "--output", "" }, "a file name is needed" },
    BadCommandLine { { "--input", "a.wav", "--signal", "sweep" }, "--signal applies to built-in signals only" },
    BadCommandLine { { "--input", "a.wav", "--length", "3" }, "--length applies to built-in signals only" }));
