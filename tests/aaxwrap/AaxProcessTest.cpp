// Audio through the built library's processing callback, as an AAX host
// runs it, against the processor used directly; and the master bypass.

#include "AaxWrapTestSupport.h"

#include "tests/support/RenderSupport.h"

#include <cmath>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace orq::aaxwrap::test;

namespace
{
// The 30 values of a factory program, as the processor reports them.
std::vector<float> programValues (int program, int channels)
{
    auto processor = makeDirectProcessor (channels, 44100.0);
    processor->setCurrentProgram (program);
    std::vector<float> values;
    for (int i = 0; i < numProcessorParameters; ++i)
        values.push_back (processor->getParameter (i));
    values[28] = 0.0f;   // Analog off: no noise, so the match is exact
    return values;
}

struct ProcessCase { int program; size_t component; double sampleRate; int hostBlock; bool inPlace; };

class AaxProcess : public ::testing::TestWithParam<ProcessCase>
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    RegisteredPlugin plugin;
};
} // namespace

// The host's channels, gathered into one buffer for the processor, give what
// the processor gives used directly: sample for sample.
TEST_P (AaxProcess, MatchesTheProcessorUsedDirectly)
{
    const auto c = GetParam();
    const int channels = c.component == stereoComponent ? 2 : 1;
    const int numSamples = 5000;
    ASSERT_EQ (plugin.registerResult, AAX_SUCCESS);

    HostedEffect hosted (plugin.effect(), c.component, c.sampleRate);
    ASSERT_TRUE (hosted.instance->isRunning());
    ASSERT_EQ (hosted.instance->numInputs(), channels);

    auto direct = makeDirectProcessor (channels, c.sampleRate);
    const auto values = programValues (c.program, channels);
    for (int i = 0; i < numProcessorParameters; ++i)
    {
        ASSERT_EQ (hosted.effect().AssignParameterNormalized (std::to_string (i).c_str(), values[size_t (i)]), AAX_SUCCESS);
        direct->setParameter (i, values[size_t (i)]);
    }

    const auto input = orq::test::makeTestSignal (channels, numSamples, c.sampleRate, 90.0, 6500.0, 7);
    const auto output = orq::test::renderInHostBlocks (input, c.hostBlock, c.inPlace,
        [&hosted] (float** ins, float** outs, int n) { hosted.instance->process (ins, outs, n); });
    auto expected = input;
    orq::test::renderInBlocks (*direct, expected, 1024);

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            ASSERT_EQ (output.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

static std::vector<ProcessCase> processCases()
{
    std::vector<ProcessCase> cases;
    for (int program = 0; program < 11; ++program)
        for (auto component : { stereoComponent, monoComponent })
            cases.push_back ({ program, component, 44100.0, 512, false });

    // Sample rates, host blocks shorter and longer than the processor's, in place.
    cases.push_back ({ 7, stereoComponent, 96000.0, 64, false });
    cases.push_back ({ 4, stereoComponent, 48000.0, 1, false });
    cases.push_back ({ 9, stereoComponent, 44100.0, 1024, true });
    cases.push_back ({ 1, stereoComponent, 44100.0, 2500, false });
    cases.push_back ({ 7, stereoComponent, 88200.0, 777, true });
    cases.push_back ({ 5, monoComponent, 22050.0, 4096, true });
    return cases;
}

INSTANTIATE_TEST_SUITE_P (HostBlocks, AaxProcess, ::testing::ValuesIn (processCases()),
    [] (const ::testing::TestParamInfo<ProcessCase>& info)
    {
        const auto& c = info.param;
        return "program" + std::to_string (c.program) + (c.component == stereoComponent ? "_stereo_" : "_mono_")
             + std::to_string ((int) c.sampleRate) + "Hz_host" + std::to_string (c.hostBlock)
             + (c.inPlace ? "_inPlace" : "");
    });

namespace
{
class AaxProcessEdges : public RunningEffectTest
{
protected:
    void process (int frames = 64) { hosted->instance->process (inputs, outputs, frames); }

    std::vector<float> left = std::vector<float> (64, 0.5f), right = std::vector<float> (64, -0.25f);
    std::vector<float> outLeft = std::vector<float> (64, 9.0f), outRight = std::vector<float> (64, 9.0f);
    const float* inputs[2] = { left.data(), right.data() };
    float* outputs[2] = { outLeft.data(), outRight.data() };
};
} // namespace

// The master bypass reaches the processing callback as a packet on its data
// port: the input passes untouched until the bypass ends.
TEST_F (AaxProcessEdges, TheMasterBypassPassesTheInputThrough)
{
    hosted->host.setKeepPackets (true);
    ASSERT_EQ (hosted->effect().AssignParameterNormalized (bypassID, 1.0), AAX_SUCCESS);
    process();
    EXPECT_EQ (outLeft, left);
    EXPECT_EQ (outRight, right);

    const auto packets = hosted->host.postedPackets();
    ASSERT_FALSE (packets.empty());
    EXPECT_EQ (packets.back().port, 3);
    EXPECT_EQ (packets.back().bytes, (std::vector<uint8_t> { 1, 0, 0, 0 }));

    ASSERT_EQ (hosted->effect().AssignParameterNormalized (bypassID, 0.0), AAX_SUCCESS);
    process();
    EXPECT_NE (outLeft, left);
    EXPECT_EQ (hosted->host.postedPackets().back().bytes, (std::vector<uint8_t> { 0, 0, 0, 0 }));
}

// The bypass is the host's switch, not part of the controls state.
TEST_F (AaxProcessEdges, TheBypassIsLeftOutOfTheControlsState)
{
    const auto before = hosted->save (controlsStateChunk);
    hosted->effect().AssignParameterNormalized (bypassID, 1.0);
    const auto after = hosted->save (controlsStateChunk);
    EXPECT_EQ (before, after);
}

TEST_F (AaxProcessEdges, EmptyBlocksAndMissingBuffersAreTolerated)
{
    process (0);
    process (-5);
    EXPECT_EQ (outLeft[0], 9.0f);

    // A missing input is silence; a missing output is skipped.
    const float* someInputs[2] = { nullptr, right.data() };
    float* someOutputs[2] = { outLeft.data(), nullptr };
    hosted->instance->process (someInputs, someOutputs, 64);
    hosted->instance->process (nullptr, outputs, 64);
    hosted->instance->process (inputs, nullptr, 64);
    EXPECT_TRUE (std::isfinite (outLeft[63]));
}

// With On switched off the processor passes the audio; the wrapper adds nothing.
TEST_F (AaxProcessEdges, OffPassesTheAudioUntouched)
{
    ASSERT_EQ (hosted->effect().AssignParameterNormalized ("29", 0.0), AAX_SUCCESS);
    process();
    EXPECT_EQ (outLeft, left);
    EXPECT_EQ (outRight, right);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
