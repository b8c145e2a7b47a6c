#include "MTZHum.h"

#include <cmath>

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
}

void MTZHum::reset()
{
    channels.clearQuick (true);
    channels.minimiseStorageOverheads();
}

void MTZHum::generate (HumChannel& state, float* hum, int n) noexcept
{
    const double increment = mainsFrequency * sampleTime;

    for (int i = 0; i < n; ++i)
    {
        state.phase += increment;
        state.phase -= std::floor (state.phase);
        hum[i] = state.phase < 0.5 ? level : -level;
    }

    for (auto& filter : state.shape)
        filter.processSamples (hum, n);
}

void MTZHum::processChannel (float* data, int numSamples, int channel)
{
    auto* state = channels[channel];   // null outside the prepared channels
    jassert (state != nullptr);
    if (state == nullptr)
        return;

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (*state, humScratch.data(), n);
        juce::FloatVectorOperations::add (data + start, humScratch.data(), n);
    }
}

void MTZHum::processAll (float** channelData, int numSamples)
{
    auto* state = channels.getFirst();
    if (state == nullptr)
        return;

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (*state, humScratch.data(), n);

        for (int c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::add (channelData[c] + start, humScratch.data(), n);
    }
}
} // namespace BrastowORQ
