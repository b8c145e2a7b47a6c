/*
 * Compares audio rendered through the RTAS wrapper's host render call with audio from the
 * processor used directly. renderBoth sets both to the same program and analog setting, renders a
 * test signal in host-sized blocks and returns both outputs. The tests require exact sample
 * equality without analog, level agreement with analog, pass-through under the master bypass, and
 * an audible effect from a parameter set through a control.
 */
#include "RtasWrapTestSupport.h"
#include "tests/support/RenderSupport.h"

#include "formats/rtas/wrapper/RtasControlValue.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
using namespace rtaswrap_test;
namespace Index = BrastowORQ::ParameterIndex;

constexpr int kSignalLength = 4096;

class RtasRender : public WithRtasPlugIn
{
protected:
    // The instance's output and the direct processor's for the same signal,
    // program and analog setting, in host blocks of `hostBlock`.
    std::pair<juce::AudioBuffer<float>, juce::AudioBuffer<float>> renderBoth (uint32_t type, int channels, int program,
                                                                              bool analog, int hostBlock)
    {
        const auto index = create (type);
        auto& instance = process (type, index);
        // The direct processor is prepared with the host block size, like the instance.
        auto direct = makeDirectProcessor (channels, hostBlock);
        for (juce::AudioProcessor* p : { &instance.getProcessor(), static_cast<juce::AudioProcessor*> (direct.get()) })
        {
            p->setCurrentProgram (program);
            p->setParameter (Index::analog, analog ? 1.0f : 0.0f);
        }

        const auto input = orq::test::makeTestSignal (channels, kSignalLength, kHostSampleRate);
        HostRenderer host (instance, channels, hostBlock);
        auto rendered = orq::test::renderInHostBlocks (input, hostBlock, false,
                                                       [&host] (float** in, float** out, int n) { host.render (in, out, n); });
        juce::AudioBuffer<float> expected;
        // renderInBlocks processes in place, so the expected buffer starts as a copy of the input.
        expected.makeCopyOf (input);
        orq::test::renderInBlocks (*direct, expected, hostBlock);

        EXPECT_EQ (HostCall (20, type, index), 0);
        return { std::move (rendered), std::move (expected) };
    }
};

TEST_F (RtasRender, EveryProgramSoundsAsTheProcessorForEveryLayoutAndBlockSize)
{
    const struct { uint32_t type; int channels; } layouts[] = { { kStereoType, 2 }, { kMonoType, 1 } };
    for (const auto& layout : layouts)
        for (const int hostBlock : { 32, 512, 2 * JuceRtasProcess::kPreparedBlockSize })
            for (int program = 0; program < 11; ++program)
            {
                // Samples must be exactly equal, not near, so the wrapper may add nothing to the
                // processing at any block size.
                const auto [rendered, expected] = renderBoth (layout.type, layout.channels, program, false, hostBlock);
                for (int c = 0; c < layout.channels; ++c)
                    for (int i = 0; i < kSignalLength; ++i)
                        ASSERT_EQ (rendered.getSample (c, i), expected.getSample (c, i))
                            << layout.channels << " channels, block " << hostBlock << ", program " << program
                            << ", channel " << c << ", sample " << i;
            }
}

// With analog on, each side adds its own noise, so only the RMS level of each channel is compared,
// within 0.1 dB.
TEST_F (RtasRender, WithAnalogOnTheLevelIsTheProcessorsWithItsOwnNoise)
{
    for (int program = 0; program < 11; ++program)
    {
        const auto [rendered, expected] = renderBoth (kStereoType, 2, program, true, 512);
        for (int c = 0; c < 2; ++c)
        {
            const auto level = [c] (const juce::AudioBuffer<float>& b) {
                return juce::Decibels::gainToDecibels (b.getRMSLevel (c, 0, b.getNumSamples()));
            };
            EXPECT_NEAR (level (rendered), level (expected), 0.1) << "program " << program << ", channel " << c;
        }
    }
}

TEST_F (RtasRender, TheMasterBypassPassesTheAudioThrough)
{
    const auto index = create (kStereoType);
    auto& instance = process (kStereoType, index);
    ASSERT_EQ (HostCall (39, kStereoType, index, int32_t (0), uint32_t (1)), 0); // SetBypass on

    const auto input = orq::test::makeTestSignal (2, 512, kHostSampleRate);
    HostRenderer host (instance, 2, 512);
    const auto rendered = orq::test::renderInHostBlocks (input, 512, false,
                                                         [&host] (float** in, float** out, int n) { host.render (in, out, n); });
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (rendered.getSample (c, i), input.getSample (c, i)) << c << ", " << i;
    EXPECT_EQ (HostCall (20, kStereoType, index), 0);
}

// Values 1, 0 and -1 are set on the master bypass control in turn; only the positive value
// bypasses.
TEST_F (RtasRender, TheMasterBypassIsOnOnlyAboveZero)
{
    const auto index = create (kStereoType);
    auto& instance = process (kStereoType, index);
    const auto input = orq::test::makeTestSignal (2, 512, kHostSampleRate);

    for (const auto& [value, bypassed] : { std::pair { int32_t (1), true }, std::pair { int32_t (0), false },
                                          std::pair { int32_t (-1), false } })
    {
        ASSERT_EQ (HostCall (99, kStereoType, index, JuceRtasProcess::kMasterBypassControl, value), 0);
        EXPECT_EQ (instance.isBypassed(), bypassed) << value;

        // A new renderer for each pass; the same input is rendered each time, and channel 0 must
        // match it exactly only when bypassed.
        HostRenderer host (instance, 2, 512);
        const auto rendered = orq::test::renderInHostBlocks (input, 512, false,
                                                             [&host] (float** in, float** out, int n) { host.render (in, out, n); });
        bool same = true;
        for (int i = 0; i < 512; ++i)
            same = same && rendered.getSample (0, i) == input.getSample (0, i);
        EXPECT_EQ (same, bypassed) << value;
    }
    EXPECT_EQ (HostCall (20, kStereoType, index), 0);
}

TEST_F (RtasRender, AParameterSetThroughTheSelectorsChangesTheResponse)
{
    // Hi boost at 10 kHz, full: a 10 kHz tone comes out louder than it went in,
    // by more than with the boost off.
    const auto levelAt10kHz = [this] (float boost) {
        const auto index = create (kStereoType);
        auto& instance = process (kStereoType, index);
        // A parameter's host control number is its parameter index offset by
        // kFirstParameterControl.
        const int32_t hiBoost = JuceRtasProcess::kFirstParameterControl + Index::of (0, Index::hiBoost);
        const int32_t hiFreq = JuceRtasProcess::kFirstParameterControl + Index::of (0, Index::hiFreq);
        const int32_t analog = JuceRtasProcess::kFirstParameterControl + Index::analog;
        // The analog control is set to the bottom of its range, which is normalised 0, so no noise
        // enters the level.
        EXPECT_EQ (HostCall (99, kStereoType, index, analog, std::numeric_limits<int32_t>::min()), 0);
        // 5/6 is the sixth of the seven hiFreq steps.
        EXPECT_EQ (HostCall (99, kStereoType, index, hiFreq, orq::wrapper::rtas::controlValueFromNormalised (5.0f / 6.0f)), 0);
        EXPECT_EQ (HostCall (99, kStereoType, index, hiBoost, orq::wrapper::rtas::controlValueFromNormalised (boost)), 0);

        const auto input = orq::test::makeTestSignal (2, kSignalLength, kHostSampleRate, 10000.0, 10000.0);
        HostRenderer host (instance, 2, 512);
        const auto rendered = orq::test::renderInHostBlocks (input, 512, false,
                                                             [&host] (float** in, float** out, int n) { host.render (in, out, n); });
        EXPECT_EQ (HostCall (20, kStereoType, index), 0);
        // RMS over the second half only, leaving out the filter's start-up.
        return juce::Decibels::gainToDecibels (rendered.getRMSLevel (0, kSignalLength / 2, kSignalLength / 2));
    };
    // Each call builds its own instance; full boost must be more than 6 dB louder than no boost.
    EXPECT_GT (levelAt10kHz (1.0f), levelAt10kHz (0.0f) + 6.0f);
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
