#include "MTZHum.h"

#include "BiquadLanes.h"

#include <cmath>
#include <utility>

namespace BrastowORQ
{
MTZHum::~MTZHum() = default;

void MTZHum::prepare (double newSampleRate, int newNumChannels)
{
    MTZEffect::prepare (newSampleRate, newNumChannels);
    sampleTime = 1.0 / newSampleRate;
    channels.clearQuick (true);
    channels.minimiseStorageOverheads();

    const juce::IIRCoefficients designs[numShapingFilters] = {
        juce::IIRCoefficients::makeHighPass (sampleRate, 150.0),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 200.0, 1.0, (float) std::pow (10.0, 0.5)),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 600.0, 5.0, (float) std::pow (10.0, 0.5)),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 1000.0, 5.0, (float) std::pow (10.0, 0.45)),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 1400.0, 5.0, (float) std::pow (10.0, 0.35)),
    };

    for (int i = 0; i < newNumChannels; ++i)
    {
        auto* state = new HumChannel();
        for (int k = 0; k < numShapingFilters; ++k)
            state->shape[k].setCoefficients (designs[k]);
        channels.add (state);
    }

    channelsAlike = true;
}

void MTZHum::reset()
{
    channels.clearQuick (true);
    channels.minimiseStorageOverheads();
}

namespace
{
    // The shaping filters in order, one sample.
    template <size_t... filter>
    inline __m128 shapeSample (BiquadLanes::Step* steps, __m128 x, std::index_sequence<filter...>) noexcept
    {
        ((x = steps[filter].process<false> (x)), ...);
        return x;
    }
}

void MTZHum::generate (HumChannel& state, float* hum, int n) noexcept
{
    const double increment = mainsFrequency * sampleTime;
    auto& f = state.shape;
    BiquadLanes shape[numShapingFilters] = { BiquadLanes ({ &f[0] }), BiquadLanes ({ &f[1] }), BiquadLanes ({ &f[2] }),
                                             BiquadLanes ({ &f[3] }), BiquadLanes ({ &f[4] }) };

    // prepare designs every shaping filter, so none passes its input through.
    jassert (std::none_of (std::begin (shape), std::end (shape), [] (auto& s) { return s.hasInactiveLane(); }));

    BiquadLanes::Step steps[numShapingFilters];
    for (int k = 0; k < numShapingFilters; ++k)
        steps[k] = shape[k].get();

    double phase = state.phase;
    const __m128 high = _mm_set_ss (level), low = _mm_set_ss (-level);

    for (int i = 0; i < n; ++i)
    {
        // The phase stays below 1 and the step is far below 1, so one
        // subtraction wraps it exactly as subtracting its floor would.
        phase += increment;
        if (phase >= 1.0)
            phase -= 1.0;

        const __m128 x = shapeSample (steps, phase < 0.5 ? high : low, std::make_index_sequence<numShapingFilters>());
        _mm_store_ss (hum + i, x);
    }

    state.phase = phase;
    for (int k = 0; k < numShapingFilters; ++k)
        shape[k].set (steps[k]);
}

void MTZHum::processChannel (float* data, int numSamples, int channel)
{
    auto* state = channels[channel];   // null outside the prepared channels
    jassert (state != nullptr);
    if (state == nullptr)
        return;

    channelsAlike = channelsAlike && channels.size() == 1;

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (*state, humScratch.data(), n);
        juce::FloatVectorOperations::add (data + start, humScratch.data(), n);
    }
}

void MTZHum::addToChannels (float* const* channelData, int numChannelsToProcess, int numSamples) noexcept
{
    const int count = std::min (numChannelsToProcess, channels.size());

    if (! (channelsAlike && count == channels.size()) || count == 0)
    {
        for (int c = 0; c < count; ++c)
            processChannel (channelData[c], numSamples, c);
        return;
    }

    auto& first = *channels.getUnchecked (0);

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (first, humScratch.data(), n);

        for (int c = 0; c < count; ++c)
            juce::FloatVectorOperations::add (channelData[c] + start, humScratch.data(), n);
    }

    for (int c = 1; c < count; ++c)
    {
        auto& other = *channels.getUnchecked (c);
        other.phase = first.phase;

        for (int k = 0; k < numShapingFilters; ++k)
        {
            const juce::SpinLock::ScopedLockType lock (other.shape[k].getProcessLock());
            other.shape[k].storeState (first.shape[k].getState1(), first.shape[k].getState2());
        }
    }
}

void MTZHum::processAll (float** channelData, int numSamples)
{
    auto* state = channels.getFirst();
    if (state == nullptr)
        return;

    channelsAlike = channelsAlike && channels.size() == 1;   // only the first one moves on

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (*state, humScratch.data(), n);

        for (int c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::add (channelData[c] + start, humScratch.data(), n);
    }
}
} // namespace BrastowORQ
