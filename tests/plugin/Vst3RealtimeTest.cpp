// The built plug-in's VST 3 audio path allocates nothing once it runs: every
// heap call on the processing thread after the first block is counted, with
// the framework's VST 3 wrapper in between.  Replaces the global allocator,
// so it runs as a program of its own.

#include "tools/PluginLoader.h"

#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

// Left empty when no path is given on the command line.
juce::File bundlePath;

namespace
{
// What happens before each counted block: nothing, a parameter change or a program change.
enum class Change { none, parameter, program };

// One channel count and switch setting to test, named for the failure message.
struct Mode
{
    const char* name;
    int channels;
    bool analog;
    bool midSide;
};
} // namespace

TEST (Vst3Realtime, ProcessingAllocatesNothingAfterTheFirstBlock)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    const Mode modes[] = { { "stereo", 2, false, false }, { "stereo analog", 2, true, false },
                           { "mid/side", 2, false, true }, { "mid/side analog", 2, true, true },
                           { "mono", 1, false, false },     { "mono analog", 1, true, false } };

    for (const auto& mode : modes)
        for (auto change : { Change::none, Change::parameter, Change::program })
        {
            juce::String error;
            auto plugin = orq::loadVst3Plugin (bundlePath, sampleRate, blockSize, error);
            ASSERT_NE (plugin, nullptr) << error;

            auto layout = plugin->getBusesLayout();
            // Sets the main input and output to the canonical set for the mode's channel count,
            // one channel for mono and two otherwise.
            layout.inputBuses.getReference (0) = layout.outputBuses.getReference (0)
                = juce::AudioChannelSet::canonicalChannelSet (mode.channels);
            ASSERT_TRUE (plugin->setBusesLayout (layout));
            plugin->prepareToPlay (sampleRate, blockSize);

            const auto parameters = orq::getPluginParameters (*plugin);
            ASSERT_EQ (parameters.size(), 30);
            // Index 28 is the Analog switch, where 1.0 is on. Index 27 is the active-channel
            // switch, where 0.5 picks the middle of its three positions.
            parameters[28]->setValueNotifyingHost (mode.analog ? 1.0f : 0.0f);
            parameters[27]->setValueNotifyingHost (mode.midSide ? 0.5f : 0.0f);

            juce::AudioBuffer<float> buffer (mode.channels, blockSize);
            juce::MidiBuffer midi;
            // A fixed seed feeds the same noise on every run.
            juce::Random random (5);
            const auto fill = [&]
            {
                for (int c = 0; c < mode.channels; ++c)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (c, i, random.nextFloat() - 0.5f);
            };

            fill();
            // The first block runs uncounted and may allocate.
            plugin->processBlock (buffer, midi);

            int allocations = 0;
            for (int block = 0; block < 8; ++block)
            {
                // The host's own calls happen outside the counted process call;
                // the plug-in meets the change inside it.
                if (change == Change::parameter)
                    parameters[2]->setValueNotifyingHost ((float) (block % 4) / 4.0f);
                else if (change == Change::program)
                    plugin->setCurrentProgram (1 + block % 10);
                fill();

                // Counts heap calls on this thread only while counter lives, which spans just the
                // process call.
                const orq::test::ThisThreadAllocationCounter counter;
                plugin->processBlock (buffer, midi);
                allocations += counter.count();
            }

            // All eight counted blocks together must make zero heap calls.
            EXPECT_EQ (allocations, 0) << mode.name << (change == Change::parameter ? ", a parameter change"
                                                        : change == Change::program ? ", a program change" : "")
                                       << " before every block";
            plugin->releaseResources();
        }
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    if (argc > 1)
        bundlePath = juce::File (juce::String (argv[1]));
    return RUN_ALL_TESTS();
}
