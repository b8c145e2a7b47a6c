/*
 * Rebuilds the processor's signal chain from copies of a prepared processor's filters, transformer
 * values and hum shapes, and runs it with plain framework calls so that its output can be compared
 * sample for sample. processBlock cuts the buffer into segments. processSegment then applies the
 * input scale, analog noise and hum, either the mid/side sets or the main set, and, in analog
 * mode, a clamp to ±16 followed by the transformer, before removing the input scale again. Its
 * noise source is seeded separately, so the chain must be built after the processor is prepared
 * and seeded and before the processor processes anything.
 */
#include "FrameworkChain.h"

#include "engine/SoftClip.h"

namespace BrastowORQ::test
{
namespace
{
    using FVO = juce::FloatVectorOperations;
    // Matches the size of the stack work arrays t, u and h; longer runs are handled one piece at a
    // time.
    constexpr int pieceSize = 256;   // the filter sets' and the hum's work space
}

// segmentSize is at least 256 and sizes the midSide buffer, which processSegment relies on:
// processBlock never passes it more than segmentSize samples.
FrameworkChain::FrameworkChain (const BrastowOrqAudioProcessor& prepared, int inputs, int preparedBlockSize,
                                uint32_t noiseSeed)
    : numInputs (inputs), segmentSize (std::max (preparedBlockSize, 256)), noise (noiseSeed)
{
    values = prepared.currentParameters;
    const double sampleRate = prepared.getTransformer().getSampleRate();

    for (int s = 0; s < ParameterBlock::numSets; ++s)
    {
        const auto& set = prepared.getFilters (s);
        // Stored as a float because it is applied with a float vector multiply.
        filters[s].lowBoostGain = (float) set.getLowBoostGain();

        for (int c = 0; c < set.getNumChannelStates(); ++c)
        {
            const auto& state = *set.getChannelState (c);
            filters[s].channels.push_back ({ state.highAtten, state.highBoost, state.lowAtten, state.lowBoostPole });
        }
    }

    const auto& transfo = prepared.getTransformer();
    for (int c = 0; c < transfo.getNumChannelStates(); ++c)
    {
        const auto& state = *transfo.getChannelState (c);
        // The low shelf starts without a design; Transformer::processChannel designs it from the
        // morph before it filters any sample.
        transformer.channels.push_back ({ juce::IIRFilter(), state.highShelf, {} });
        auto& values = transformer.channels.back().values;
        std::copy (std::begin (state.shelfBase), std::end (state.shelfBase), values.shelfBase);
        std::copy (std::begin (state.shelfDelta), std::end (state.shelfDelta), values.shelfDelta);
        values.levelAttack = state.levelAttack;
        values.levelRelease = state.levelRelease;
        values.integLeak = state.integLeak;
        values.diffLeak = state.diffLeak;
    }
    // Every channel uses channel 0's attack for the core envelope, and the value is zero when
    // there are no channels.
    transformer.coreAttack = transformer.channels.empty() ? 0.0 : transformer.channels[0].values.levelAttack;
    // Both scales are inversely proportional to the rate: at 48000 Hz coreScale is about 0.00208
    // and fluxScale about 0.0104.
    transformer.coreScale = 100.0 / sampleRate;
    transformer.fluxScale = 500.0 / sampleRate;

    const auto& humSource = prepared.getHum();
    hum.sampleTime = 1.0 / sampleRate;
    for (int c = 0; c < humSource.getNumChannelStates(); ++c)
    {
        hum.channels.push_back ({});
        for (const auto& filter : humSource.getChannelState (c)->shape)
            hum.channels.back().shape.push_back (filter);
    }

    midSide.setSize (2, segmentSize);
}

void FrameworkChain::processBlock (juce::AudioBuffer<float>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;
    float* segment[2] = {};

    // For example, a 4096-sample block with segmentSize 512 becomes eight segments; a trailing
    // remainder becomes one shorter segment.
    for (int start = 0; start < buffer.getNumSamples(); start += segmentSize)
    {
        for (int c = 0; c < numInputs; ++c)
            segment[c] = buffer.getWritePointer (c) + start;

        processSegment (segment, std::min (segmentSize, buffer.getNumSamples() - start));
    }
}

void FrameworkChain::setTransformerHighShelf (const juce::IIRCoefficients& design)
{
    for (auto& channel : transformer.channels)
        channel.highShelf.setCoefficients (design);
}

void FrameworkChain::processSegment (float* const* channels, int n)
{
    for (int c = 0; c < numInputs; ++c)
    {
        // The input scale is divided back out at the end of the segment. Noise is uniform in [-1,
        // 1] times 3.5e-5 and is drawn channel by channel, sample by sample, so this order decides
        // which values each channel receives.
        FVO::multiply (channels[c], (float) values.inputScale.get(), n);

        if (values.analog)
            for (int i = 0; i < n; ++i)
                channels[c][i] += ((float) noise.next() / (float) NoiseSource::maxValue * 2.0f - 1.0f) * 3.5e-5f;
    }

    if (values.analog)
        for (int c = 0; c < numInputs; ++c)
            hum.processChannel (channels[c], n, c);

    // Mid is (L+R)/2 and side is (L-R)/2, each multiplied by its own set's pad gain, and L = mid +
    // side, R = mid - side restores the channels. For example, L = 1 and R = 0 with unit pads and
    // flat filters give mid = side = 0.5, then L = 1 and R = 0. Both sets use their channel-0
    // state.
    if (values.activeChannel != 0 && numInputs == 2)
    {
        float* mid = midSide.getWritePointer (0);
        float* side = midSide.getWritePointer (1);
        FVO::add (mid, channels[0], channels[1], n);
        FVO::multiply (mid, (float) (values.sets[ParameterBlock::midSet].padGain * 0.5), n);
        FVO::subtract (side, channels[0], channels[1], n);
        FVO::multiply (side, (float) (values.sets[ParameterBlock::sideSet].padGain * 0.5), n);
        filters[ParameterBlock::midSet].processChannel (mid, n, 0, values.analog);
        filters[ParameterBlock::sideSet].processChannel (side, n, 0, values.analog);
        FVO::add (channels[0], mid, side, n);
        FVO::subtract (channels[1], mid, side, n);
    }
    else
    {
        for (int c = 0; c < numInputs; ++c)
        {
            FVO::multiply (channels[c], (float) values.sets[ParameterBlock::mainSet].padGain.get(), n);
            filters[ParameterBlock::mainSet].processChannel (channels[c], n, c, values.analog);
        }
    }

    if (values.analog)
    {
        for (int c = 0; c < numInputs; ++c)
            for (int i = 0; i < n; ++i)
            {
                // In analog mode samples are clamped to ±16 before the transformer. A NaN fails
                // the first comparison and comes out as 16.
                const float upper = channels[c][i] < 16.0f ? channels[c][i] : 16.0f;
                channels[c][i] = upper > -16.0f ? upper : -16.0f;
            }

        for (int c = 0; c < numInputs; ++c)
            transformer.processChannel (channels[c], n, c);
    }

    for (int c = 0; c < numInputs; ++c)
        FVO::multiply (channels[c], (float) (1.0 / values.inputScale.get()), n);
}

void FrameworkChain::Filters::processChannel (float* data, int numSamples, int channel, bool analog)
{
    auto& state = channels[(size_t) channel];
    float t[pieceSize], u[pieceSize];

    for (int start = 0; start < numSamples; start += pieceSize)
    {
        float* x = data + start;
        const int n = std::min (pieceSize, numSamples - start);

        state.highAtten.processSamples (x, n);

        // Only the boost's difference from its input is shaped: it is soft-clipped with a 0.01
        // bias, mixed 10% shaped to 90% linear, and added back. A zero difference still leaves the
        // constant (softClip(0.01) - 0.01) * 0.1.
        if (analog)
        {
            FVO::copy (t, x, n);
            state.highBoost.processSamples (t, n);
            FVO::subtract (t, x, n);
            for (int i = 0; i < n; ++i)
                t[i] = (softClip (t[i] + 0.01f) - 0.01f) * 0.1f + t[i] * 0.9f;
            FVO::add (x, t, n);
        }
        else
        {
            state.highBoost.processSamples (x, n);
        }

        // The low boost runs beside the direct path: the one-pole output of the high-filtered
        // signal is scaled by lowBoostGain and added to the signal after it has passed the low
        // attenuation.
        FVO::copy (u, x, n);
        state.lowBoostPole.process (u, n, state.lowBoostPole.a, state.lowBoostPole.b);
        FVO::multiply (u, lowBoostGain, n);
        state.lowAtten.processSamples (x, n);
        FVO::add (x, u, n);
    }
}

void FrameworkChain::Transformer::processChannel (float* data, int numSamples, int channel)
{
    auto& ch = channels[(size_t) channel];
    auto& s = ch.values;

    for (int i = 0; i < numSamples; ++i)
    {
        // The level envelope drives the morph t = softClip(5 * env). The shelf is redesigned only
        // when t changes, and the negated equality test also redesigns when lastMorph is NaN.
        s.levelEnv = (double) std::abs (data[i]) * s.levelAttack + s.levelEnv * s.levelRelease;
        const double t = softClip (5.0 * s.levelEnv);

        if (! (t == s.lastMorph))
        {
            juce::IIRCoefficients morphed;
            for (int k = 0; k < 5; ++k)
                morphed.coefficients[k] = (float) (s.shelfBase[k] + t * s.shelfDelta[k]);
            ch.lowShelf.setCoefficients (morphed);
            s.lastMorph = t;
        }

        const double x = ch.lowShelf.processSingleSampleRaw (data[i]);
        // d is a leaky integral of the shelved input. The core gain g is capped by the 0.001 floor
        // on the envelope, at 1000 times coreScale, so for small g*d softClip is close to the
        // identity and z is close to d. The output then takes the leaky difference of z, which
        // undoes the integration.
        const double d = (1.0 - s.integLeak) * s.integ + x;
        s.coreEnv = std::abs (d * fluxScale + x) * coreAttack + (1.0 - coreAttack) * s.coreEnv;
        const double g = coreScale / (s.coreEnv > 0.001 ? s.coreEnv : 0.001);
        const double z = 1.4 * d - 0.4 * softClip (g * d) / g;
        data[i] = (float) (z - (1.0 - s.diffLeak) * s.lastCore);
        s.lastCore = z;
        s.integ = d;
    }

    // The fixed high shelf runs over the whole run once the sample loop has finished, followed by
    // a gain of 10^0.02, which is +0.4 dB.
    ch.highShelf.processSamples (data, numSamples);
    FVO::multiply (data, (float) std::pow (10.0, 0.02), numSamples);
}

void FrameworkChain::Hum::processChannel (float* data, int numSamples, int channel)
{
    auto& state = channels[(size_t) channel];
    float h[pieceSize];

    for (int start = 0; start < numSamples; start += pieceSize)
    {
        const int n = std::min (pieceSize, numSamples - start);

        for (int i = 0; i < n; ++i)
        {
            // A 50 Hz square wave whose phase wraps into [0, 1); at 48000 Hz a period is 960
            // samples, 480 of them positive.
            state.phase += 50.0 * sampleTime;
            state.phase -= std::floor (state.phase);
            h[i] = state.phase < 0.5 ? MTZHum::level : -MTZHum::level;
        }

        for (auto& filter : state.shape)
            filter.processSamples (h, n);

        FVO::add (data + start, h, n);
    }
}
} // namespace BrastowORQ::test
