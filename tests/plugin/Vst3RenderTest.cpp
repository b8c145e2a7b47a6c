/*
 * Checks that the plug-in loaded from its VST3 bundle renders the same audio as
 * BrastowOrqAudioProcessor used in-process, for each program across channel counts, sample rates,
 * block sizes and the Analog setting. Each case loads the bundle at the case's rate and block size
 * and gives input and output bus 0 the case's channel set. It selects the program and parameter 28
 * on both instances, then feeds both the same generated signal in blocks of the case's size. The
 * outputs are then compared sample by sample. Cases come from renderCases and get readable names
 * for the test report.
 */
#include "engine/BrastowOrqAudioProcessor.h"
#include "tests/support/RenderSupport.h"
#include "tools/PluginLoader.h"

#include <gtest/gtest.h>

// Path of the VST3 bundle under test; it is defined outside this file and read by every case.
extern juce::File bundlePath;

namespace
{
// One combination under test: program is the index given to setCurrentProgram, and analog selects
// 1 or 0 for parameter 28 on both instances.
struct RenderCase { int program; int channels; double sampleRate; int blockSize; bool analog; };

// Walks the hosted buffer's channels and samples and reads the same positions from direct, which
// must be at least as large. ASSERT stops at the first failing sample, so a bad run reports one
// position. With a tolerance of 0 every sample must match exactly.
void expectSameAudio (const juce::AudioBuffer<float>& hosted, const juce::AudioBuffer<float>& direct, float tolerance)
{
    for (int c = 0; c < hosted.getNumChannels(); ++c)
        for (int i = 0; i < hosted.getNumSamples(); ++i)
        {
            const float h = hosted.getSample (c, i);
            // Rejects NaN, infinities and denormals: for example 1e-40f is non-zero but below
            // numeric_limits<float>::min() (about 1.18e-38), so it fails here.
            ASSERT_TRUE (std::isfinite (h) && (h == 0.0f || std::abs (h) >= std::numeric_limits<float>::min()))
                << "channel " << c << " sample " << i << " is " << h;
            ASSERT_NEAR (h, direct.getSample (c, i), tolerance) << "channel " << c << " sample " << i;
        }
}

// The fixture's ScopedJuceInitialiser_GUI keeps JUCE initialised for the whole test while the
// hosted plug-in is loaded and run.
class Vst3Render : public ::testing::TestWithParam<RenderCase>
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace

TEST_P (Vst3Render, MatchesTheProcessorUsedDirectly)
{
    const auto c = GetParam();
    // 6000 is not a multiple of 64 or 4096, so the signal does not divide evenly into those block
    // sizes.
    const int numSamples = 6000;

    juce::String error;
    auto hosted = orq::loadVst3Plugin (bundlePath, c.sampleRate, c.blockSize, error);
    // A null plug-in means loading failed, and error holds the reason.
    ASSERT_NE (hosted, nullptr) << error;

    auto layout = hosted->getBusesLayout();
    // canonicalChannelSet gives mono for 1 channel and stereo for 2, set identically on input and
    // output so the hosted layout matches the direct processor's setPlayConfigDetails.
    layout.inputBuses.getReference (0) = layout.outputBuses.getReference (0) = juce::AudioChannelSet::canonicalChannelSet (c.channels);
    ASSERT_TRUE (hosted->setBusesLayout (layout));
    hosted->prepareToPlay (c.sampleRate, c.blockSize);

    // Choose the program, then set Analog, each in a block of its own, and
    // start the audio from freshly prepared DSP state.
    const auto parameters = orq::getPluginParameters (*hosted);
    hosted->setCurrentProgram (c.program);
    {
        juce::AudioBuffer<float> silence (c.channels, c.blockSize);
        juce::MidiBuffer midi;
        silence.clear();
        hosted->processBlock (silence, midi);
        // Index 28 must be the same parameter that direct.setParameter (28, ...) sets below.
        parameters[28]->setValueNotifyingHost (c.analog ? 1.0f : 0.0f);
        // processBlock wrote into the buffer in place, so it is cleared again before the second
        // block.
        silence.clear();
        hosted->processBlock (silence, midi);
    }
    // Discards the DSP state the two silent blocks built up, so the hosted instance meets the test
    // signal in the same state as the freshly prepared direct processor.
    hosted->reset();

    BrastowORQ::BrastowOrqAudioProcessor direct;
    // Gives the direct processor the same channel counts, rate and block size that the hosted
    // instance got from its bus layout and prepareToPlay.
    direct.setPlayConfigDetails (c.channels, c.channels, c.sampleRate, c.blockSize);
    direct.setCurrentProgram (c.program);
    direct.setParameter (28, c.analog ? 1.0f : 0.0f);
    direct.prepareToPlay (c.sampleRate, c.blockSize);

    auto hostedAudio = orq::test::makeTestSignal (c.channels, numSamples, c.sampleRate);
    // A copy, so both instances start from identical input and each buffer afterwards holds its
    // own instance's output.
    auto directAudio = hostedAudio;
    orq::test::renderInBlocks (*hosted, hostedAudio, c.blockSize);
    orq::test::renderInBlocks (direct, directAudio, c.blockSize);

    // Analog mode adds noise from each instance's own generator (about -100 dB,
    // raised by up to +14 dB of boost and the transformer): allow -60 dB.
    expectSameAudio (hostedAudio, directAudio, c.analog ? 1.0e-3f : 0.0f);
    // Only the hosted plug-in is released here; the direct processor is destroyed at the end of
    // the scope.
    hosted->releaseResources();
}

// For each of the 11 programs: 2 channel counts × 2 rates × 3 block sizes give 12 cases with
// Analog off, plus one with Analog on, so 13 per program and 143 in all.
static std::vector<RenderCase> renderCases()
{
    std::vector<RenderCase> cases;
    for (int program = 0; program < 11; ++program)
    {
        for (int channels : { 1, 2 })
            for (double sampleRate : { 44100.0, 96000.0 })
                for (int blockSize : { 1, 64, 4096 })
                    cases.push_back ({ program, channels, sampleRate, blockSize, false });

        // Analog runs only in one stereo, 44.1 kHz, 64-sample case, since its noise requires a
        // non-zero tolerance.
        cases.push_back ({ program, 2, 44100.0, 64, true });
    }
    return cases;
}

// Each case gets a name such as program3_2ch_44100Hz_block64_analog; the rate is cast to int so
// that 96000.0 prints as 96000.
INSTANTIATE_TEST_SUITE_P (EveryProgram, Vst3Render, ::testing::ValuesIn (renderCases()),
    [] (const ::testing::TestParamInfo<RenderCase>& info)
    {
        const auto& c = info.param;
        return "program" + std::to_string (c.program) + "_" + std::to_string (c.channels) + "ch_"
             + std::to_string ((int) c.sampleRate) + "Hz_block" + std::to_string (c.blockSize)
             + (c.analog ? "_analog" : "");
    });
