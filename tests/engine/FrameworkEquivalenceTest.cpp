/*
 * Requires the processor and FrameworkChain to produce bit-identical output for every program,
 * with analog on and off, for stereo, mid/side and mono layouts, and at block sizes from 1 to
 * 4096. The input is loud, then moderate, then silent, so clipping, saturation and the chain's own
 * noise and hum are all compared. Both renders start from the same copy of the input.
 */
#include "EngineTestSupport.h"
#include "FrameworkChain.h"

#include "engine/DspKernels.h"
#include "tests/support/RenderSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace BrastowORQ;

namespace
{
// Loud enough to clip and saturate, then moderate, then silence (where only
// the model's own noise and hum go through the chain).
juce::AudioBuffer<float> makeInput (int channels, int length)
{
    auto signal = orq::test::makeTestSignal (channels, length, 48000.0);
    // The first third is multiplied by 8 and the last third is cleared.
    signal.applyGain (0, length / 3, 8.0f);
    signal.clear (2 * length / 3, length - 2 * length / 3);
    return signal;
}

void renderReference (test::FrameworkChain& chain, juce::AudioBuffer<float>& audio, int blockSize)
{
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        // A view onto the audio's channels starting at start, so each block is processed in place.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start,
                                        std::min (blockSize, audio.getNumSamples() - start));
        chain.processBlock (block);
    }
}
} // namespace

TEST (FrameworkEquivalence, EveryProgramMatchesTheFrameworkFiltersSampleForSample)
{
    struct Layout { const char* name; int channels; float activeChannel; };
    const Layout layouts[] = { { "stereo", 2, 0.0f }, { "mid/side", 2, 0.5f }, { "mono", 1, 0.0f } };
    constexpr double sampleRate = 48000.0;
    constexpr int length = 3 * 4096;
    constexpr uint32_t seed = 12345;
    // Names the active kernel set in every failure message.
    SCOPED_TRACE (std::string ("loops: ") + DspKernels::active().name);

    for (int program = 0; program < 11; ++program)
        for (bool analog : { false, true })
            for (const auto& layout : layouts)
                for (int blockSize : { 1, 64, 512, 4096 })
                {
                    // The order matters: program, then parameter overrides, then prepare, then the
                    // noise seed; the reference copies that prepared state, so it must be built
                    // before the processor renders.
                    BrastowOrqAudioProcessor processor;
                    processor.setPlayConfigDetails (layout.channels, layout.channels, sampleRate, blockSize);
                    processor.setCurrentProgram (program);
                    // Activechannel 0.5 selects mid/side processing and 0 selects plain stereo.
                    processor.setParameter (ParameterIndex::activeChannel, layout.activeChannel);
                    processor.setParameter (ParameterIndex::analog, analog ? 1.0f : 0.0f);
                    processor.prepareToPlay (sampleRate, blockSize);
                    processor.seedNoise (seed);
                    test::FrameworkChain reference (processor, layout.channels, blockSize, seed);

                    auto expected = makeInput (layout.channels, length);
                    auto actual = expected;
                    renderReference (reference, expected, blockSize);
                    orq::test::renderInBlocks (processor, actual, blockSize);

                    for (int c = 0; c < layout.channels; ++c)
                    {
                        const float* e = expected.getReadPointer (c);
                        const float* a = actual.getReadPointer (c);
                        // memcmp compares bit patterns, so -0.0 against 0.0 counts as a mismatch,
                        // which float == would accept.
                        const auto mismatch = std::mismatch (e, e + length, a, [] (float x, float y)
                                                             { return std::memcmp (&x, &y, sizeof x) == 0; });
                        // Reports the first differing sample together with both values.
                        ASSERT_EQ (mismatch.first, e + length)
                            << "program " << program << ", analog " << analog << ", " << layout.name << ", block "
                            << blockSize << ", channel " << c << ": sample " << (mismatch.first - e) << " is "
                            << *mismatch.second << " instead of " << *mismatch.first;
                    }
                }
}
