/*
 * Drives BrastowOrqAudioProcessor and its analog parts, the transformer BrastowORQTransfo and the
 * hum generator MTZHum, with noise, sines and constant signals. Outputs are compared bit for bit
 * or within a tolerance. Chain tests prepare a processor through makePreparedProcessor, set
 * parameters by index and run blocks through processBlock. The parameters come in three sets of
 * nine, with 27 choosing mid/side and 28 the analog stage, and seedNoise makes two runs with
 * analog on comparable bit for bit. Transformer and hum tests read per-channel states directly to
 * check coefficients, morph and phase after prepare, process and reset.
 */
#include "EngineTestSupport.h"
#include "FrameworkChain.h"

#include "engine/ShelfDesigns.h"
#include "tests/support/RenderSupport.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace BrastowORQ;

namespace
{
// Uniform noise in [-level, level) from a seeded juce::Random, so equal seeds give equal buffers
// and a copy can serve as the expected input.
juce::AudioBuffer<float> noiseBuffer (int numChannels, int numSamples, float level = 0.5f, int seed = 3)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (seed);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, level * (random.nextFloat() * 2.0f - 1.0f));
    return buffer;
}

void process (BrastowOrqAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    // Each call passes an empty MIDI buffer; processBlock rewrites the audio buffer in place.
    processor.processBlock (buffer, midi);
}

// Equal within single-precision error at the signal's level.
void expectEqualWithin (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, float relative)
{
    // The tolerance scales with b's peak. With noise peaking near 0.5 and relative set to 1e-5,
    // samples may differ by about 5e-6.
    const float tolerance = relative * b.getMagnitude (0, b.getNumSamples());
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_NEAR (a.getSample (c, i), b.getSample (c, i), tolerance) << "channel " << c << " sample " << i;
}

// Hosts may offer any layout; this one takes one input and two outputs.
struct AnyLayoutProcessor : BrastowOrqAudioProcessor
{
    // Accepting every layout lets setPlayConfigDetails give this processor one input and two
    // outputs.
    bool isBusesLayoutSupported (const BusesLayout&) const override   { return true; }
};

double phaseDistance (double a, double b)
{
    const double d = std::abs (a - b);
    // Distance around a unit phase circle: 0.999 and 0.001 are 0.002 apart, so a phase that has
    // just wrapped past 1 still compares as near 0.
    return std::min (d, 1.0 - d);
}

bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Raw bytes are compared, so a negative zero or a different NaN payload counts as a change.
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}
} // namespace

TEST (Chain, OffPassesTheInputBitForBit)
{
    for (int channels : { 1, 2 })
    {
        auto processor = test::makePreparedProcessor (channels);
        processor->setCurrentProgram (4);
        // With parameter 29 at zero, the output must equal the input byte for byte, in mono and in
        // stereo.
        processor->setParameter (29, 0.0f);

        auto buffer = noiseBuffer (channels, 512);
        const auto input = buffer;
        process (*processor, buffer);
        EXPECT_TRUE (bitIdentical (buffer, input));
    }
}

TEST (Chain, FlatSettingsWithoutAnalogGiveTheInputBack)
{
    for (int channels : { 1, 2 })
    {
        auto processor = test::makePreparedProcessor (channels);
        // Only the analog stage is switched off. The default sets must then leave the signal
        // within 1e-5 of its peak.
        processor->setParameter (28, 0.0f);

        auto buffer = noiseBuffer (channels, 2048);
        const auto input = buffer;
        process (*processor, buffer);
        expectEqualWithin (buffer, input, 1e-5f);
    }
}

TEST (Chain, MidSideWithFlatSetsGivesLeftAndRightBack)
{
    auto processor = test::makePreparedProcessor (2);
    processor->setParameter (28, 0.0f);
    // 0.5 selects mid/side, which the processor reports as activeChannel 1.
    processor->setParameter (27, 0.5f);
    ASSERT_EQ (processor->currentParameters.activeChannel, 1);

    auto buffer = noiseBuffer (2, 2048);
    const auto input = buffer;
    process (*processor, buffer);
    expectEqualWithin (buffer, input, 1e-5f);

    // The side set alone acts on the difference: a mono signal passes a side boost untouched.
    processor->setParameter (20, 1.0f);
    auto mono = noiseBuffer (1, 2048);
    juce::AudioBuffer<float> both (2, 2048);
    both.copyFrom (0, 0, mono, 0, 0, 2048);
    both.copyFrom (1, 0, mono, 0, 0, 2048);
    const auto monoInput = both;
    process (*processor, both);
    expectEqualWithin (both, monoInput, 1e-5f);

    // The main set plays no part in mid/side.
    processor->setParameter (20, 0.0f);
    processor->setParameter (8, 0.0f);
    // Index 8 at zero pads set 0 by -20 dB, and index 2 is set 0's high boost; in mid/side neither
    // may change the output.
    processor->setParameter (2, 1.0f);
    auto again = noiseBuffer (2, 512, 0.5f, 9);
    const auto againInput = again;
    process (*processor, again);
    expectEqualWithin (again, againInput, 1e-5f);
}

TEST (Chain, PadAttenuatesTheStereoForm)
{
    auto processor = test::makePreparedProcessor (2);
    processor->setParameter (28, 0.0f);
    processor->setParameter (8, 0.0f);   // -20 dB

    auto buffer = noiseBuffer (2, 1024);
    auto expected = buffer;
    // -20 dB is an amplitude gain of 0.1.
    expected.applyGain (0.1f);
    process (*processor, buffer);
    expectEqualWithin (buffer, expected, 1e-5f);
}

TEST (Chain, AnalogClipsAtSixteenBeforeTheTransformer)
{
    // Inputs above 16 / 7.65 reach the transformer as exactly 16, so they
    // all come out the same, noise and hum included.
    std::vector<std::vector<float>> outputs;
    // 16 / 7.65 is about 2.09, so 3.0 and 5.0 are both above it. The two fresh processors must
    // also give identical noise and hum for their outputs to be equal.
    for (float level : { 3.0f, 5.0f })
    {
        auto processor = test::makePreparedProcessor (1);
        juce::AudioBuffer<float> buffer (1, 256);
        for (int i = 0; i < 256; ++i)
            buffer.setSample (0, i, level);
        process (*processor, buffer);
        outputs.emplace_back (buffer.getReadPointer (0), buffer.getReadPointer (0) + 256);
    }
    EXPECT_EQ (outputs[0], outputs[1]);
    for (float s : outputs[0])
        EXPECT_TRUE (std::isfinite (s));
}

TEST (Chain, AnalogAddsAQuietNoiseFloorAndHum)
{
    auto processor = test::makePreparedProcessor (2);
    juce::AudioBuffer<float> buffer (2, 44100);
    buffer.clear();
    process (*processor, buffer);

    // Only the second half second is measured: samples 22050 to 44099 at 44.1 kHz.
    const float rms = buffer.getRMSLevel (0, 22050, 22050);
    EXPECT_GT (rms, 1e-7f);
    EXPECT_LT (rms, 3e-5f);   // about -90 dB: noise near 4.6e-6 plus a faint buzz
}

TEST (Chain, ExtraOutputsAreClearedAndEarlyBlocksPassThrough)
{
    AnyLayoutProcessor processor;
    // With one input and two outputs, channel 1 of the buffer carries no input and must come out
    // silent.
    processor.setPlayConfigDetails (1, 2, 44100, 256);
    ASSERT_EQ (processor.getTotalNumInputChannels(), 1);
    ASSERT_EQ (processor.getTotalNumOutputChannels(), 2);

    // Before prepareToPlay there is no DSP state: the input passes untouched.
    auto buffer = noiseBuffer (2, 256);
    const auto input = buffer;
    process (processor, buffer);
    // Unprepared, channel 0 passes unchanged while channel 1 is cleared.
    EXPECT_EQ (std::memcmp (buffer.getReadPointer (0), input.getReadPointer (0), 256 * sizeof (float)), 0);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 256), 0.0f);

    processor.prepareToPlay (44100, 256);
    // Once prepared, with parameter 29 at zero, the extra output is still cleared.
    processor.setParameter (29, 0.0f);
    buffer = noiseBuffer (2, 256);
    process (processor, buffer);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 256), 0.0f);

    // After release (outside VST 3) the states are gone and audio passes again.
    processor.setParameter (29, 1.0f);
    // Release empties the filter and hum states but leaves the transformer one channel state. With
    // those states gone, channel 0 passes untouched again.
    processor.releaseResources();
    EXPECT_EQ (processor.getFilters (0).getNumChannelStates(), 0);
    EXPECT_EQ (processor.getHum().getNumChannelStates(), 0);
    EXPECT_EQ (processor.getTransformer().getNumChannelStates(), 1);
    buffer = noiseBuffer (2, 256);
    process (processor, buffer);
    EXPECT_EQ (std::memcmp (buffer.getReadPointer (0), input.getReadPointer (0), 256 * sizeof (float)), 0);
}

TEST (Chain, BlocksLongerThanPreparedAreProcessedInPieces)
{
    // Both processors are prepared for 64-sample blocks. One gets a single 5000-sample block, the
    // other 100 blocks of 50, and the results must agree bit for bit.
    auto whole = test::makePreparedProcessor (2, 48000, 64);
    auto pieces = test::makePreparedProcessor (2, 48000, 64);
    for (auto* p : { whole.get(), pieces.get() })
    {
        p->setCurrentProgram (7);
        p->setParameter (28, 0.0f);
    }

    auto a = noiseBuffer (2, 5000);
    auto b = a;
    process (*whole, a);
    for (int start = 0; start < 5000; start += 50)
    {
        // This buffer points into b's memory at start, so processing it writes b in place.
        juce::AudioBuffer<float> block (b.getArrayOfWritePointers(), 2, start, 50);
        process (*pieces, block);
    }
    EXPECT_TRUE (bitIdentical (a, b));
}

TEST (Chain, PrepareStartsEveryStateAfresh)
{
    // After loud audio has run, a new prepare (at another rate and block
    // size, perhaps another channel count) leaves the processor as a fresh one
    // prepared the same way: the same output bit for bit.
    struct Case { int firstChannels, channels, program; };
    // The cases keep the channel count under two programs, and also drop from two channels to one
    // and rise from one to two.
    for (auto c : { Case { 2, 2, 4 }, Case { 2, 2, 7 }, Case { 2, 1, 7 }, Case { 1, 2, 4 } })
    {
        SCOPED_TRACE ("from " + std::to_string (c.firstChannels) + " to " + std::to_string (c.channels)
                      + " channels, program " + std::to_string (c.program));
        auto used = test::makePreparedProcessor (c.firstChannels, 48000, 512);
        used->setCurrentProgram (c.program);
        auto earlier = noiseBuffer (c.firstChannels, 3000, 1.0f, 21);
        orq::test::renderInBlocks (*used, earlier, 512);
        // The re-prepare at 44.1 kHz with 256-sample blocks follows 3000 full-level noise samples
        // at 48 kHz in 512-sample blocks.
        used->setPlayConfigDetails (c.channels, c.channels, 44100, 256);
        used->prepareToPlay (44100, 256);

        BrastowOrqAudioProcessor fresh;
        fresh.setPlayConfigDetails (c.channels, c.channels, 44100, 256);
        fresh.setCurrentProgram (c.program);
        fresh.prepareToPlay (44100, 256);

        EXPECT_EQ (used->currentParameters.activeChannel, fresh.currentParameters.activeChannel);
        // Seeding both after prepare gives them the same noise, so any difference can only come
        // from state left over from the earlier run.
        used->seedNoise (3);
        fresh.seedNoise (3);
        auto afterUse = noiseBuffer (c.channels, 2000);
        auto afterFresh = afterUse;
        orq::test::renderInBlocks (*used, afterUse, 256);
        orq::test::renderInBlocks (fresh, afterFresh, 256);
        EXPECT_TRUE (bitIdentical (afterUse, afterFresh));
    }
}

TEST (Transformer, QuietAndLoudLowShelves)
{
    BrastowORQTransfo transformer;
    transformer.prepare (44100, 1);
    const auto* state = transformer.getChannelState (0);

    std::vector<float> silence (64, 0.0f);
    transformer.processChannel (silence.data(), 64, 0);
    // Silence keeps lastMorph at 0, which selects the quiet low shelf. That shelf sits at 18 Hz
    // with slope 1 and gain 10^-0.15, an amplitude of about 0.708, or -3 dB at 1 Hz.
    EXPECT_EQ (state->lastMorph, 0.0);
    const auto quiet = makeLowShelfWithSlope (44100, 18, 1, (float) std::pow (10.0, -0.15));
    EXPECT_EQ (std::memcmp (state->lowShelf.getCoefficients().coefficients, quiet.coefficients, sizeof (quiet.coefficients)), 0);
    EXPECT_NEAR (test::magnitudeDb (quiet, 1.0, 44100), -3.0, 0.1);

    std::vector<float> loud (4410, 1.0f);   // envelope settles well above 0.6
    transformer.processChannel (loud.data(), (int) loud.size(), 0);
    // Full morph gives a low shelf that is flat at 5 Hz to within 0.01 dB.
    EXPECT_EQ (state->lastMorph, 1.0);
    EXPECT_NEAR (test::magnitudeDb (state->lowShelf.getCoefficients(), 5.0, 44100), 0.0, 0.01);
}

TEST (Transformer, HighShelfGrowsWithTheSampleRate)
{
    struct Case { double sampleRate, frequency, gainDb; };
    // The gain in dB is (rate / 50000)^2 at 0.45 of the rate. 44100 gives 0.78 dB at 19845 Hz, and
    // 96000 gives 3.69 dB at 43200 Hz.
    for (auto c : { Case { 44100, 19845, 0.78 }, Case { 96000, 43200, 3.69 } })
    {
        BrastowORQTransfo transformer;
        transformer.prepare (c.sampleRate, 2);
        const auto expected = makeHighShelfWithSlope (c.sampleRate, c.frequency, 0.1,
                                                      (float) juce::Decibels::decibelsToGain (c.gainDb));
        const auto actual = transformer.getChannelState (1)->highShelf.getCoefficients();
        // The shelf is compared just below Nyquist, where it is fully in, and at 1 kHz, where it
        // must be flat.
        EXPECT_NEAR (test::magnitudeDb (actual, c.sampleRate * 0.4999, c.sampleRate),
                     test::magnitudeDb (expected, c.sampleRate * 0.4999, c.sampleRate), 0.01);
        EXPECT_NEAR (test::magnitudeDb (actual, 1000, c.sampleRate), 0.0, 0.05);
    }
}

TEST (Transformer, TopShelfStopsGrowingAbove96kHz)
{
    // White noise at -16.8 dBFS RMS through Analog at its defaults keeps its
    // level at every rate a host offers.  Up to 96 kHz the output is the one
    // the shelf's gain of (rate / 50000)^2 dB has always given.
    constexpr int blockSize = 512;
    constexpr uint32_t seed = 5;

    for (double sampleRate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 })
    {
        SCOPED_TRACE ("sample rate " + std::to_string (sampleRate));
        auto processor = test::makePreparedProcessor (2, sampleRate, blockSize);
        processor->seedNoise (seed);
        // FrameworkChain runs with the same processor and seed, and with its transformer high
        // shelf set to the growing formula at every rate; its output is the reference.
        test::FrameworkChain growingShelf (*processor, 2, blockSize, seed);
        growingShelf.setTransformerHighShelf (makeHighShelfWithSlope (
            sampleRate, 0.45 * sampleRate, 0.1,
            (float) juce::Decibels::decibelsToGain (std::pow (sampleRate / 50000.0, 2.0))));

        // A quarter second of audio; the level check uses only its second half.
        const int length = (int) sampleRate / 4;
        // Uniform noise of 0.25 has an RMS of 0.25 / √3 ≈ 0.144, the -16.8 dBFS given above.
        const auto input = noiseBuffer (2, length, 0.25f);
        auto output = input, growingOutput = input;
        orq::test::renderInBlocks (*processor, output, blockSize);
        growingShelf.processBlock (growingOutput);

        // At 96 kHz and below the output must match the growing shelf exactly. Above that rate
        // only the level is held, within 2 dB.
        if (sampleRate <= 96000.0)
            EXPECT_TRUE (bitIdentical (output, growingOutput));

        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR (juce::Decibels::gainToDecibels (output.getRMSLevel (c, length / 2, length / 2)
                                                         / input.getRMSLevel (c, length / 2, length / 2)),
                         0.0, 2.0) << "channel " << c;
    }
}

TEST (Transformer, SmallSignalsPassNearlyUnchangedPlusFourTenthsOfADecibel)
{
    BrastowORQTransfo transformer;
    transformer.prepare (48000, 1);
    const double gain = test::measuredGainDb ([&] (float* d, int n) { transformer.processChannel (d, n, 0); },
                                              1000.0, 48000, 48000);
    EXPECT_NEAR (gain, 0.4, 0.1);
}

TEST (Transformer, PrepareRebuildsExactlyTheNewChannelCount)
{
    BrastowORQTransfo transformer;
    transformer.prepare (44100, 2);
    std::vector<float> block (100, 0.5f);
    // Processing changes channel 1's state. After preparing for one channel, only a fresh state
    // remains, with lastMorph -1 and integ 0.
    transformer.processChannel (block.data(), 100, 1);
    transformer.prepare (48000, 1);
    EXPECT_EQ (transformer.getNumChannelStates(), 1);
    EXPECT_EQ (transformer.getChannelState (0)->lastMorph, -1.0);
    EXPECT_EQ (transformer.getChannelState (0)->integ, 0.0);
}

TEST (Hum, PhaseFirstSampleAndReset)
{
    MTZHum hum;
    hum.prepare (44100, 2);
    const auto* state = hum.getChannelState (0);

    // The first sample is +3e-6 through the shaping filters' first coefficients.
    float first = 0.0f;
    // Only coefficient 0 of each filter counts here, because every earlier input and output is
    // zero.
    hum.processChannel (&first, 1, 0);
    float expected = MTZHum::level;
    for (const auto& filter : state->shape)
        expected *= filter.getCoefficients().coefficients[0];
    EXPECT_FLOAT_EQ (first, expected);
    // The phase advances by 50 / 44100 per sample, the step of a 50 Hz hum.
    EXPECT_DOUBLE_EQ (state->phase, 50.0 / 44100);

    // Half a period after 441 samples, a full one after 882.
    std::vector<float> block (440, 0.0f);
    // 1 + 440 = 441 samples, times 50 / 44100, gives a phase of 0.5.
    hum.processChannel (block.data(), 440, 0);
    EXPECT_NEAR (state->phase, 0.5, 1e-9);
    block.assign (441, 0.0f);
    // 882 samples make a full period. The phase may sit just below 1 or just past a wrap to 0, so
    // phaseDistance compares it.
    hum.processChannel (block.data(), 441, 0);
    EXPECT_NEAR (phaseDistance (state->phase, 0.0), 0.0, 1e-9);
    EXPECT_EQ (hum.getChannelState (1)->phase, 0.0);   // each channel keeps its own phase

    hum.reset();
    EXPECT_EQ (hum.getNumChannelStates(), 0);
    // reset drops all channel states. After preparing at 48 kHz, 960 samples × 50 / 48000 is again
    // exactly one period.
    hum.prepare (48000, 1);
    EXPECT_EQ (hum.getChannelState (0)->phase, 0.0);
    block.assign (960, 0.0f);
    hum.processChannel (block.data(), 960, 0);
    EXPECT_NEAR (phaseDistance (hum.getChannelState (0)->phase, 0.0), 0.0, 1e-9);
}

TEST (Hum, ProcessAllAddsOneHumToEveryChannel)
{
    MTZHum hum;
    hum.prepare (44100, 2);
    juce::AudioBuffer<float> buffer (2, 300);
    buffer.clear();
    float* channels[] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    // processAll adds the same hum to every channel, so two silent channels come out byte-equal.
    hum.processAll (channels, 300);
    EXPECT_EQ (std::memcmp (buffer.getReadPointer (0), buffer.getReadPointer (1), 300 * sizeof (float)), 0);
    EXPECT_GT (buffer.getMagnitude (0, 0, 300), 0.0f);

    MTZHum empty;   // no channel states: nothing to add
    // With no channel states, processAll must simply return.
    empty.processAll (channels, 300);
}

namespace
{
// The chain's output for a 1 kHz sine at 48 kHz, in blocks of `blockLength`
// samples, with channel 0's sample `badIndex` replaced by `badSample`, every
// set boosting.
juce::AudioBuffer<float> runSine (bool analog, int numChannels, bool midSide, float badSample,
                                  float highBoost = 0.7f, float lowBoost = 0.5f, int blockLength = 512, int badIndex = 1000)
{
    // Prepared for 512-sample blocks, although blockLength may be shorter or longer than that.
    auto processor = test::makePreparedProcessor (numChannels, 48000, 512);
    processor->setParameter (28, analog ? 1.0f : 0.0f);
    processor->setParameter (27, midSide ? 0.5f : 0.0f);
    for (int set = 0; set < 3; ++set)
    {
        // Each of the three sets has nine parameters; offsets 2 and 5 within a set take the high
        // and low boosts.
        processor->setParameter (set * 9 + 2, highBoost);
        processor->setParameter (set * 9 + 5, lowBoost);
    }
    // A fixed noise seed makes two runs with analog on identical unless the bad sample changes
    // something.
    processor->seedNoise (11);

    juce::AudioBuffer<float> buffer (numChannels, 9600);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / 48000.0 + c));
    // Only one sample is replaced. Runs that put 0.0 here serve as the reference.
    buffer.setSample (0, badIndex, badSample);

    for (int start = 0; start < buffer.getNumSamples(); start += blockLength)
    {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), numChannels, start,
                                        std::min (blockLength, buffer.getNumSamples() - start));
        process (*processor, block);
    }
    return buffer;
}
} // namespace

TEST (Chain, ANonFiniteInputSampleCountsAsSilence)
{
    struct Layout { const char* name; int channels; bool midSide; };
    const Layout layouts[] = { { "stereo", 2, false }, { "mid/side", 2, true }, { "mono", 1, false } };
    // Finite samples too large for the chain's headroom scaling count as
    // non-finite ones, from just past the largest carried sample up.
    constexpr float largest = BrastowOrqAudioProcessor::largestInputSample;
    // Beyond NaN and the infinities, the list includes finite values above largestInputSample,
    // down to the very next float past it. Each must be treated like a non-finite sample.
    const float badSamples[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                 4.5e37f, -2.0e37f, std::nextafter (largest, 1.0e38f) };

    for (bool analog : { false, true })
        for (const auto& layout : layouts)
            for (float bad : badSamples)
            {
                SCOPED_TRACE (std::string (layout.name) + (analog ? ", analog on, " : ", analog off, ") + std::to_string (bad));
                const auto output = runSine (analog, layout.channels, layout.midSide, bad);
                const auto expected = runSine (analog, layout.channels, layout.midSide, 0.0f);

                for (int c = 0; c < output.getNumChannels(); ++c)
                    for (int i = 0; i < output.getNumSamples(); ++i)
                        ASSERT_TRUE (std::isfinite (output.getSample (c, i))) << "channel " << c << " sample " << i;
                // Bit identity with the zero-sample run shows the bad sample became silence and
                // left no trace in later blocks.
                EXPECT_TRUE (bitIdentical (output, expected));
            }
}

// The scan takes four samples at a time and the rest of a block one by one:
// a bad sample among the last samples of a block whose length is not a
// multiple of four counts as silence too, in that block and after it.
TEST (Chain, ANonFiniteSampleInTheLastSamplesOfABlockCountsAsSilence)
{
    constexpr float largest = BrastowOrqAudioProcessor::largestInputSample;
    const float badSamples[] = { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
                                 std::nextafter (largest, 1.0e38f) };

    for (int blockLength : { 1, 2, 3, 5, 6, 7, 513, 514, 515 })
    {
        // Start of the samples the four-at-a-time scan leaves over: 7 gives 4, 513 gives 512, and
        // 1, 2 and 3 give 0.
        const int tailStart = blockLength - blockLength % 4;
        for (int position : { tailStart, blockLength - 1 })
        {
            // In a block well inside the run, so that later blocks follow it.
            const int badIndex = (1000 / blockLength) * blockLength + position;
            const auto expected = runSine (false, 2, false, 0.0f, 0.7f, 0.5f, blockLength, badIndex);

            for (float bad : badSamples)
            {
                SCOPED_TRACE ("blocks of " + std::to_string (blockLength) + ", sample " + std::to_string (position)
                              + " of its block: " + std::to_string (bad));
                const auto output = runSine (false, 2, false, bad, 0.7f, 0.5f, blockLength, badIndex);

                for (int c = 0; c < output.getNumChannels(); ++c)
                    for (int i = 0; i < output.getNumSamples(); ++i)
                        ASSERT_TRUE (std::isfinite (output.getSample (c, i))) << "channel " << c << " sample " << i;
                EXPECT_TRUE (bitIdentical (output, expected));
            }
        }
    }
}

TEST (Chain, TheLargestCarriedInputSampleStaysFiniteAtFullBoost)
{
    constexpr float largest = BrastowOrqAudioProcessor::largestInputSample;

    for (bool analog : { false, true })
        for (bool midSide : { false, true })
            for (float sample : { largest, -largest })
            {
                SCOPED_TRACE (std::string (midSide ? "mid/side" : "stereo") + (analog ? ", analog on, " : ", analog off, ")
                              + std::to_string (sample));
                const auto output = runSine (analog, 2, midSide, sample, 1.0f, 1.0f);

                for (int c = 0; c < output.getNumChannels(); ++c)
                    for (int i = 0; i < output.getNumSamples(); ++i)
                        ASSERT_TRUE (std::isfinite (output.getSample (c, i))) << "channel " << c << " sample " << i;
                // A carried sample must change the output, unlike a refused one, yet stay finite
                // with every set at full boost.
                EXPECT_FALSE (bitIdentical (output, runSine (analog, 2, midSide, 0.0f, 1.0f, 1.0f)));
            }
}

TEST (Chain, EachInstanceMakesNoiseOfItsOwnAtTheSameLevel)
{
    // The hum repeats every 960 samples at 48 kHz; the difference between
    // samples a period apart holds only noise, twice its power.
    constexpr int period = 960, length = 96000;
    // 960 samples is one 50 Hz period at 48 kHz. Differences taken over the second second cancel
    // the hum.
    std::vector<std::vector<double>> noise;
    for (int instance = 0; instance < 2; ++instance)
    {
        auto processor = test::makePreparedProcessor (1, 48000, 512);
        juce::AudioBuffer<float> buffer (1, length);
        buffer.clear();
        // Blocks of 480 samples, within the 512 the processor was prepared for.
        for (int start = 0; start < length; start += 480)
        {
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 1, start, 480);
            process (*processor, block);
        }
        std::vector<double> d;
        for (int i = length / 2; i < length; ++i)
            d.push_back ((double) buffer.getSample (0, i) - buffer.getSample (0, i - period));
        noise.push_back (std::move (d));
    }

    double aa = 0, bb = 0, ab = 0;
    for (size_t i = 0; i < noise[0].size(); ++i)
    {
        aa += noise[0][i] * noise[0][i];
        bb += noise[1][i] * noise[1][i];
        ab += noise[0][i] * noise[1][i];
    }
    // The normalised correlation between the two instances' noise must stay below 0.05.
    EXPECT_LT (std::abs (ab / std::sqrt (aa * bb)), 0.05);

    // Uniform noise of +-3.5e-5 at 7.65 times the host's level, through the
    // transformer's +0.4 dB.
    const double expectedRms = 3.5e-5 / std::sqrt (3.0) / 7.65 * std::pow (10.0, 0.02);
    for (const auto& d : noise)
    {
        // Dividing the mean square by 2 undoes the doubled power of a difference of two
        // independent samples.
        const double rms = std::sqrt (std::inner_product (d.begin(), d.end(), d.begin(), 0.0) / (double) d.size() / 2.0);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (rms / expectedRms), 0.0, 1.0);
    }
}

TEST (Hum, OneHumForChannelsInStepLeavesEveryChannelAsItsOwnHumWould)
{
    // One generator adds one hum to both channels, the other runs each
    // channel's own; afterwards each channel goes on alone in both.
    MTZHum shared, separate;
    shared.prepare (48000, 2);
    separate.prepare (48000, 2);

    for (int block : { 300, 1, 700 })
    {
        juce::AudioBuffer<float> a (2, block), b (2, block);
        a.clear();
        b.clear();
        // Adding to both channels at once must match processChannel on each channel alone, across
        // block lengths that include a single sample.
        shared.addToChannels (a.getArrayOfWritePointers(), 2, block);
        for (int c = 0; c < 2; ++c)
            separate.processChannel (b.getWritePointer (c), block, c);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), (size_t) block * sizeof (float)), 0);
    }

    // Each channel then runs alone, in reverse order. Both samples and phase must match, showing
    // the shared run kept every channel's state as its own.
    for (int c : { 1, 0 })
    {
        std::vector<float> a (500, 0.0f), b (500, 0.0f);
        shared.processChannel (a.data(), 500, c);
        separate.processChannel (b.data(), 500, c);
        EXPECT_EQ (a, b) << "channel " << c;
        EXPECT_EQ (shared.getChannelState (c)->phase, separate.getChannelState (c)->phase);
    }
}
