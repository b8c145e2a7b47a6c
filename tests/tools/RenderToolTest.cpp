/*
 * Runs the built command-line render tool as a child process against the built plug-in bundle and
 * checks its exit codes, its printed text, and the WAV and PNG files it writes. Both paths come
 * from main's arguments, and every test reads them. runTool collects standard output and standard
 * error into one string, and levelCells picks one channel's row out of the printed level table.
 * The last test drives PluginSession and measureResponse in this process instead, comparing
 * measured responses with what two factory programs are known to do.
 */
#include "tools/render/PluginSession.h"
#include "tools/render/ResponseMeasurement.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
// Set by main before any test runs. Empty until then.
juce::File renderTool;
juce::File bundlePath;

struct Run
{
    int exitCode;
    juce::String output;   // standard output and error together
};

// When the process cannot start, the run reports exit code -1 and a message, so the caller's
// expectations fail with that text. Otherwise all output is read first, then the exit code is
// taken after waiting up to 60000 ms.
Run runTool (const juce::StringArray& arguments)
{
    juce::StringArray command { renderTool.getFullPathName() };
    command.addArray (arguments);

    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, "could not start " + renderTool.getFullPathName() };

    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return { (int) process.getExitCode(), output };
}

/** The four numbers of a channel's row in the level table. */
juce::StringArray levelCells (const juce::String& output, const juce::String& channel)
{
    // A row is the line that begins with two spaces, the channel name and a space. Its cells are
    // the tokens after the name, for example "  left  -12.00 -15.01 -12.00 -15.01" gives four
    // cells.
    for (auto& line : juce::StringArray::fromLines (output))
        if (line.startsWith ("  " + channel + " "))
        {
            auto cells = juce::StringArray::fromTokens (line.fromFirstOccurrenceOf (channel, false, false), " ", "");
            cells.removeEmptyStrings();
            return cells;
        }
    // No matching row gives an empty array, which fails any comparison with expected cells.
    return {};
}

// The GUI initialiser lets images be loaded and drawn in-process. Each test gets fresh temporary
// .wav and .png files.
class RenderTool : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    juce::TemporaryFile wav { ".wav" }, png { ".png" };
};

// The table uses exit code 2 for command lines the parser refuses and 1 for failures found later,
// such as missing files, unknown programs or unwritable output.
struct FailingRun
{
    std::vector<const char*> arguments;
    int exitCode;
    const char* message;
};

class RenderToolErrors : public ::testing::TestWithParam<FailingRun> {};
} // namespace

TEST_P (RenderToolErrors, ExitWithAMessage)
{
    juce::StringArray arguments;
    for (auto* a : GetParam().arguments)
        arguments.add (a);

    const auto run = runTool (arguments);
    EXPECT_EQ (run.exitCode, GetParam().exitCode) << run.output;
    EXPECT_TRUE (run.output.contains (GetParam().message)) << run.output;
}

// "/tmp" exists but is not a plug-in bundle. "VOCALS" matches more than one program name, so the
// tool answers "ambiguous". "11" is out of range because the programs run from 0 to 10.
INSTANTIATE_TEST_SUITE_P (Table, RenderToolErrors, ::testing::Values (
    FailingRun { { "--bogus" }, 2, "unknown option '--bogus'" },
    FailingRun { { "--rate", "fast" }, 2, "sample rate" },
    FailingRun { { "--input", "/nonexistent/take.wav" }, 1, "no such file: /nonexistent/take.wav" },
    FailingRun { { "--plugin", "/nonexistent/Other.vst3" }, 1, "no such plug-in" },
    FailingRun { { "--plugin", "/tmp" }, 1, "not a VST 3 plug-in" },
    FailingRun { { "--program", "Polka" }, 1, "unknown program \"Polka\"" },
    FailingRun { { "--program", "11" }, 1, "programs 0 to 10" },
    FailingRun { { "--program", "VOCALS" }, 1, "ambiguous" },
    FailingRun { { "--set", "Treble=0.5" }, 1, "unknown parameter \"Treble\"" },
    FailingRun { { "--output", "/nonexistent/out.wav" }, 1, "cannot write /nonexistent/out.wav" }));

TEST_F (RenderTool, HelpDocumentsTheOptions)
{
    const auto run = runTool ({ "--help" });
    EXPECT_EQ (run.exitCode, 0);
    for (auto* option : { "--plugin", "--program", "--set", "--input", "--signal", "--rate", "--block",
                          "--channels", "--output", "--plot", "Exit status" })
        EXPECT_TRUE (run.output.contains (option)) << option;
}

// A -12 dBFS sine has an RMS 3.01 dB below its peak, which gives -15.01. Each row shows the same
// pair twice because, as the comment above says, output levels equal input levels. One second at
// 44100 Hz is 44100 frames. With 32 bits the file holds floating-point samples.
TEST_F (RenderTool, RendersThroughTheBuiltPluginAndReportsLevels)
{
    // Flat and Analog off: the output is the input, and so are its levels.
    const auto run = runTool ({ "--plugin", bundlePath.getFullPathName(), "--program", "Default", "--set", "Analog=0",
                                "--signal", "sine", "--level", "-12", "--length", "1", "--rate", "44100",
                                "--block", "100", "--output", wav.getFile().getFullPathName(), "--bits", "32" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("program   0: Default")) << run.output;

    for (auto* channel : { "left", "right" })
    {
        const auto cells = levelCells (run.output, channel);
        EXPECT_EQ (cells, juce::StringArray ({ "-12.00", "-15.01", "-12.00", "-15.01" })) << run.output;
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (wav.getFile()));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->sampleRate, 44100.0);
    EXPECT_EQ (reader->lengthInSamples, 44100);
    EXPECT_TRUE (reader->usesFloatingPointData);

    juce::AudioBuffer<float> audio (2, 44100);
    reader->read (&audio, 0, 44100, 0, true, true);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (audio.getMagnitude (0, 44100)), -12.0, 0.001);
    const float amplitude = juce::Decibels::decibelsToGain (-12.0f);
    // Sample 10 of the right channel matches a zero-phase 1000 Hz sine within 1e-6, so both
    // channels carry the same tone and the plug-in passed it through without delay.
    EXPECT_NEAR (audio.getSample (1, 10), amplitude * std::sin (juce::MathConstants<float>::twoPi * 1000.0f * 10.0f / 44100.0f), 1.0e-6f);
}

TEST_F (RenderTool, RendersAWavFileMixedDownToMono)
{
    // Left a full-scale square of +-0.5, right silent: the mono mix is +-0.25 (-12.04 dBFS).
    {
        // The square wave has a period of 48 samples, 24 at +0.5 then 24 at -0.5. Its RMS equals
        // its peak, so all four cells read -12.04 (20·log10 0.25).
        juce::AudioBuffer<float> audio (2, 4800);
        audio.clear();
        for (int i = 0; i < 4800; ++i)
            audio.setSample (0, i, (i / 24) % 2 == 0 ? 0.5f : -0.5f);

        juce::WavAudioFormat wavFormat;
        // The writer is scoped to these braces so it is destroyed, finishing the file, before the
        // tool reads it.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wavFormat.createWriterFor (new juce::FileOutputStream (wav.getFile()), 44100.0, 2, 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, 4800);
    }

    const auto run = runTool ({ "--plugin", bundlePath.getFullPathName(), "--input", wav.getFile().getFullPathName(),
                                "--mono", "--set", "On=0", "--block", "333" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("mono, 44100 Hz")) << run.output;
    EXPECT_EQ (levelCells (run.output, "mono"), juce::StringArray ({ "-12.04", "-12.04", "-12.04", "-12.04" })) << run.output;

    // The same 44100 Hz file with --rate 48000 must fail with exit code 1, since an input file
    // keeps its own rate.
    const auto wrongRate = runTool ({ "--plugin", bundlePath.getFullPathName(), "--input", wav.getFile().getFullPathName(),
                                      "--rate", "48000" });
    EXPECT_EQ (wrongRate.exitCode, 1);
    EXPECT_TRUE (wrongRate.output.contains ("is at 44100 Hz, not 48000 Hz")) << wrongRate.output;
}

TEST_F (RenderTool, RendersMonoWithAProgramAndDrawsTheResponse)
{
    // The lowercase "drum bus" finds program 5, "MIX- Drum Bus", so program names are matched
    // regardless of case and need not be given in full.
    const auto run = runTool ({ "--plugin", bundlePath.getFullPathName(), "--program", "drum bus", "--mono",
                                "--signal", "music", "--length", "2", "--set", "HiBoost=1",
                                "--plot", png.getFile().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("program   5: MIX- Drum Bus")) << run.output;
    EXPECT_TRUE (run.output.contains ("  mono ")) << run.output;
    EXPECT_TRUE (run.output.contains ("plotted")) << run.output;

    const auto image = juce::ImageFileFormat::loadFrom (png.getFile());
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 1000);
    EXPECT_EQ (image.getHeight(), 600);
}

// The measurement behind --plot, against what the programs are known to do.
TEST_F (RenderTool, MeasuresAFlatDefaultAndTheSideBoostOfStereoHighSpread)
{
    juce::String error;
    // The plug-in is opened in-process at 48000 Hz with 256-sample blocks and two channels, and
    // Analog is switched off before each measurement.
    auto session = orq::render::PluginSession::open (bundlePath, 48000.0, 256, 2, error);
    ASSERT_NE (session, nullptr) << error;
    ASSERT_TRUE (session->switchAnalogOff());
    session->applyChanges();

    // 31 frequencies, log-spaced from 20 Hz to 20 kHz.
    const auto frequencies = orq::render::logFrequencies (20.0, 20000.0, 31);
    auto flat = orq::render::measureResponse (session->getInstance(), 2, 48000.0, 256, frequencies);
    // The flat default yields a single curve, while the stereo program below yields separate Mid
    // and Side curves.
    ASSERT_EQ (flat.curves.size(), 1u);
    for (double db : flat.curves[0].magnitudeDb)
        EXPECT_NEAR (db, 0.0, 0.001);

    ASSERT_TRUE (session->chooseProgram ("MIX- Stereo High Spread").wasOk());
    ASSERT_TRUE (session->switchAnalogOff());
    session->applyChanges();
    auto spread = orq::render::measureResponse (session->getInstance(), 2, 48000.0, 256, frequencies);
    ASSERT_EQ (spread.curves.size(), 2u);
    EXPECT_EQ (spread.curves[0].label, "Mid");
    EXPECT_EQ (spread.curves[1].label, "Side");
    for (double db : spread.curves[0].magnitudeDb)
        EXPECT_NEAR (db, 0.0, 0.001);   // the program leaves the mid set flat
    const auto top = std::max_element (spread.curves[1].magnitudeDb.begin(), spread.curves[1].magnitudeDb.end());
    EXPECT_GT (*top, 2.0);
    // The peak's index in the side curve is turned back into its frequency, which must lie above 5
    // kHz.
    EXPECT_GT (frequencies[(size_t) (top - spread.curves[1].magnitudeDb.begin())], 5000.0);
}

// InitGoogleTest removes gtest's own flags from argv first, so the two paths are argv[1] and
// argv[2] whatever flags are given. Without both paths the program returns 2 and runs no tests.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    if (argc < 3)
    {
        std::cerr << "usage: render_tool_tests <orq-render> <ORQ-310.vst3>\n";
        return 2;
    }
    renderTool = juce::File (argv[1]);
    bundlePath = juce::File (argv[2]);
    return RUN_ALL_TESTS();
}
