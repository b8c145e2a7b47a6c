/*
 * Checks that audio run through the hosted VST 2 effect matches, sample for sample, what the same
 * processor gives when driven directly. Each `ProcessCase` picks a program, a channel count, a
 * sample rate, the announced block size, and the size of the blocks the host actually sends, and
 * says whether inputs and outputs share buffers. The parameterised test sets both paths up in the
 * same order, renders the same input, and compares. A second fixture covers edge cases: output
 * before resuming, bypass, empty or negative block lengths, and missing buffer pointers. For those
 * it uses fixed input values and outputs prefilled with 9.0, so untouched samples can be told
 * apart.
 */
#include "Vst2WrapTestSupport.h"

#include "tests/support/RenderSupport.h"

#include <cmath>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace orq::vst2wrap::test;

namespace
{
// `blockSize` is what the effect is started with; `hostBlock` is what each process call actually
// carries, which may be shorter or longer.
struct ProcessCase { int program; int channels; double sampleRate; int blockSize; int hostBlock; bool inPlace; };

class Vst2Process : public ::testing::TestWithParam<ProcessCase>
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace

// The host's blocks, gathered into one buffer for the processor, give what
// the processor gives used directly: sample for sample with Analog off.
TEST_P (Vst2Process, MatchesTheProcessorUsedDirectly)
{
    const auto c = GetParam();
    const int numSamples = 5000;

    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);
    auto& effect = *plugin.effect;

    auto layout = speakerLayout (c.channels);
    effect.dispatch (effectOpen);
    ASSERT_EQ (effect.dispatch (effectSetSpeakerLayouts, 0, reinterpret_cast<intptr_t> (&layout), &layout), 1);
    effect.start (float (c.sampleRate), c.blockSize);
    effect.dispatch (effectSetProgram, 0, c.program);
    // Parameter 28 at 0 is the Analog-off setting the comment above requires; both paths set it
    // after the program, because a program change could reset it.
    effect.setParameter (28, 0.0f);
    // Fresh DSP state for the comparison, as a host restarts an effect.
    effect.suspend();
    effect.dispatch (effectSuspendResume, 0, 1);

    auto direct = makeDirectProcessor (c.channels, c.sampleRate, c.blockSize);
    direct->setCurrentProgram (c.program);
    direct->setParameter (28, 0.0f);
    // Prepared after the program and parameter are set, in the same order as the hosted path, so
    // both start from identical state.
    direct->prepareToPlay (c.sampleRate, c.blockSize);

    const auto input = orq::test::makeTestSignal (c.channels, numSamples, c.sampleRate, 90.0, 6500.0, 7);
    // The hosted path is fed in `hostBlock` chunks, while the reference is fed in `blockSize`
    // chunks; matching output shows the wrapper's regrouping of host blocks is exact.
    const auto hosted = orq::test::renderInHostBlocks (input, c.hostBlock, c.inPlace,
        [&effect] (float** ins, float** outs, int n) { effect.process (ins, outs, n); });
    auto expected = input;
    orq::test::renderInBlocks (*direct, expected, c.blockSize);

    for (int ch = 0; ch < c.channels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            ASSERT_EQ (hosted.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

static std::vector<ProcessCase> processCases()
{
    std::vector<ProcessCase> cases;
    // Gives 11 programs times 2 channel counts, 22 baseline cases at 44100 Hz with equal block
    // sizes, before the 7 special cases below.
    for (int program = 0; program < 11; ++program)
        for (int channels : { 1, 2 })
            cases.push_back ({ program, channels, 44100.0, 512, 512, false });

    // Sample rates, block sizes, host blocks shorter and longer than announced, in place.
    cases.push_back ({ 7, 2, 96000.0, 64, 64, false });
    cases.push_back ({ 4, 2, 48000.0, 1, 1, false });
    cases.push_back ({ 9, 2, 44100.0, 4096, 4096, true });
    // A host block of 100 against an announced 256 is shorter; the next case's 1000 is longer than
    // announced, so the wrapper must split it.
    cases.push_back ({ 1, 2, 44100.0, 256, 100, false });
    cases.push_back ({ 1, 2, 44100.0, 256, 1000, false });
    cases.push_back ({ 7, 2, 44100.0, 300, 777, true });
    // Mono, a low rate, and a host block of 2500 against an announced 32, all in place, in one
    // case.
    cases.push_back ({ 5, 1, 22050.0, 32, 2500, true });
    return cases;
}

INSTANTIATE_TEST_SUITE_P (HostBlocks, Vst2Process, ::testing::ValuesIn (processCases()),
    [] (const ::testing::TestParamInfo<ProcessCase>& info)
    {
        const auto& c = info.param;
        // The test names may hold only letters, digits and underscores, so the rate is cast to
        // int; for example, {7, 2, 96000.0, 64, 64, false} gives
        // "program7_2ch_96000Hz_block64_host64".
        return "program" + std::to_string (c.program) + "_" + std::to_string (c.channels) + "ch_"
             + std::to_string ((int) c.sampleRate) + "Hz_block" + std::to_string (c.blockSize) + "_host"
             + std::to_string (c.hostBlock) + (c.inPlace ? "_inPlace" : "");
    });

namespace
{
class Vst2ProcessEdges : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    HostedPlugin plugin;
    std::vector<float> left = std::vector<float> (64, 0.5f), right = std::vector<float> (64, -0.25f);
    // Outputs start at 9.0, a value processing would not leave in place, so any sample left
    // unwritten is visible.
    std::vector<float> outLeft = std::vector<float> (64, 9.0f), outRight = std::vector<float> (64, 9.0f);
    float* inputs[2] = { left.data(), right.data() };
    float* outputs[2] = { outLeft.data(), outRight.data() };
};
} // namespace

TEST_F (Vst2ProcessEdges, BeforeResumingTheOutputIsSilent)
{
    ASSERT_NE (plugin.effect, nullptr);
    // The effect is opened but never started, so it has had no resume and must write zeros.
    plugin.effect->dispatch (effectOpen);
    plugin.effect->process (inputs, outputs, 64);
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE (outLeft[size_t (i)] == 0.0f && outRight[size_t (i)] == 0.0f) << i;
}

TEST_F (Vst2ProcessEdges, BypassPassesTheInputThrough)
{
    ASSERT_NE (plugin.effect, nullptr);
    plugin.effect->start (44100.0f, 64);
    // Bypass answers 1; the output must then equal the input exactly.
    EXPECT_EQ (plugin.effect->dispatch (effectSetBypassed, 0, 1), 1);
    plugin.effect->process (inputs, outputs, 64);
    EXPECT_EQ (outLeft, left);
    EXPECT_EQ (outRight, right);

    // And processing resumes when the bypass ends.
    EXPECT_EQ (plugin.effect->dispatch (effectSetBypassed, 0, 0), 1);
    plugin.effect->process (inputs, outputs, 64);
    // Only a difference is required, since any processed signal will differ from the plain input.
    EXPECT_NE (outLeft, left);
}

TEST_F (Vst2ProcessEdges, MissingBuffersAndEmptyBlocksAreTolerated)
{
    ASSERT_NE (plugin.effect, nullptr);
    plugin.effect->start (44100.0f, 64);

    // Zero and negative lengths must write nothing; `outLeft[0]` staying at 9.0 shows it.
    plugin.effect->process (inputs, outputs, 0);
    plugin.effect->process (inputs, outputs, -5);
    EXPECT_EQ (outLeft[0], 9.0f);

    // A missing input is silence; a missing output is skipped.
    float* someInputs[2] = { nullptr, right.data() };
    float* someOutputs[2] = { outLeft.data(), nullptr };
    plugin.effect->process (someInputs, someOutputs, 64);
    plugin.effect->process (nullptr, outputs, 64);
    plugin.effect->process (inputs, nullptr, 64);
    // Only finiteness is checked: the point is that null channel pointers and null arrays neither
    // crash nor produce NaN or infinite values.
    EXPECT_TRUE (std::isfinite (outLeft[63]));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
