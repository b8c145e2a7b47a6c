#include "BrastowORQFilters.h"

#include "ShelfDesigns.h"
#include "SoftClip.h"

#include <cmath>

namespace BrastowORQ
{
namespace
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;

    struct CapacitorPair { double boost, atten; };

    CapacitorPair lowSectionCapacitors (int step) noexcept
    {
        switch (step)
        {
            case 1:  return { 4.7e-7, 3.3e-8 };
            case 2:  return { 2.2e-7, 1.5e-8 };
            default: return { 6.9e-7, 6.6e-8 };
        }
    }

    double highBoostFrequency (int step) noexcept
    {
        switch (step)
        {
            case 1:  return 4000.0;
            case 2:  return 5000.0;
            case 3:  return 6000.0;
            case 4:  return 8000.0;
            case 5:  return 10000.0;
            case 6:  return 16000.0;
            default: return 3000.0;
        }
    }

    struct ShelfSetting { double frequency, depthDb; };

    ShelfSetting highAttenSetting (int step) noexcept
    {
        switch (step)
        {
            case 1:  return { 15000.0, -12.0 };
            case 2:  return { 20000.0, -5.0 };
            default: return { 10000.0, -15.0 };
        }
    }

    // Below this an amount counts as off.
    constexpr double amountThreshold = 0.0025;
}

BrastowORQFilters::~BrastowORQFilters() = default;

void BrastowORQFilters::prepare (double newSampleRate, int newNumChannels)
{
    const juce::SpinLock::ScopedLockType lock (sectionLock);
    MTZEffect::prepare (newSampleRate, newNumChannels);
    channels.clear();

    for (int i = 0; i < newNumChannels; ++i)
        channels.add (new FilterChannel());
}

void BrastowORQFilters::reset()
{
    const juce::SpinLock::ScopedLockType lock (sectionLock);
    channels.clear();
}

double BrastowORQFilters::getLowBoostGain() const noexcept
{
    const juce::SpinLock::ScopedLockType lock (lowBoostLock);
    return lowBoostGain;
}

void BrastowORQFilters::setLowSection (int loFreq, double boost, double atten)
{
    const auto capacitors = lowSectionCapacitors (loFreq);
    const juce::SpinLock::ScopedLockType lock (sectionLock);

    if (channels.isEmpty())
        return;

    const double g28 = juce::Decibels::decibelsToGain (28.0);
    const double maxFrequency = maxFrequencyRatio * sampleRate;

    const double R = boost * 10000.0;
    double poleA = 1.0, poleB = 0.0;   // passes the input unchanged

    if (boost > amountThreshold)
    {
        const double fc = std::min (1.0 / (R * twoPi * capacitors.boost) + 1.0 / (capacitors.boost * 31415.926535897932),
                                    maxFrequency);
        const double t = std::exp (-twoPi * fc / sampleRate);
        poleA = 1.0 - t;
        poleB = t;
    }

    const double Rp = R > 0.0 ? 1.0 / (1.0 / R + 5e-5) : 0.0;
    double gain = g28 * Rp / (Rp + 11000.0) * 0.5;
    if (atten > 0.0)
        gain /= atten * 0.4 + 1.0;

    for (auto* state : channels)
    {
        if (atten > amountThreshold)
        {
            const double f = std::min ((2.0 * atten + 2.0) / ((atten * 100000.0 + 4000.0) * twoPi * capacitors.atten),
                                       maxFrequency);
            state->lowAtten.setCoefficients (makeLowShelfWithSlope (sampleRate, f, 0.45,
                                                                    (float) (6900.0 / (atten * 100000.0 + 6900.0))));
        }
        else
        {
            state->lowAtten.makeInactive();
        }
    }

    const juce::SpinLock::ScopedLockType handOver (lowBoostLock);

    for (auto* state : channels)
    {
        state->lowBoostPole.a = poleA;
        state->lowBoostPole.b = poleB;
    }

    lowBoostGain = gain;
}

void BrastowORQFilters::setHighBoost (int hiFreq, double boost, double q)
{
    const double f = highBoostFrequency (hiFreq);
    const double g = 1.0 / (std::pow (f * 2.5e-5, 2.0) + 1.0);
    const double dB = (g * 0.85 * (1.0 - q) + 1.0) * 6.5;
    const double L = juce::Decibels::decibelsToGain (dB);

    const juce::SpinLock::ScopedLockType lock (sectionLock);

    if (channels.isEmpty())
        return;

    const auto coefficients = juce::IIRCoefficients::makePeakFilter (sampleRate,
                                                                     std::min (f, maxFrequencyRatio * sampleRate),
                                                                     (0.75 - q * 0.32) / g,
                                                                     (float) ((L - 1.0) * boost + 1.0));
    for (auto* state : channels)
        state->highBoost.setCoefficients (coefficients);
}

void BrastowORQFilters::setHighAtten (int hiAttenFreq, double atten)
{
    const auto setting = highAttenSetting (hiAttenFreq);
    const juce::SpinLock::ScopedLockType lock (sectionLock);

    if (channels.isEmpty())
        return;

    const double G = juce::Decibels::decibelsToGain (setting.depthDb);
    const auto coefficients = makeHighShelfWithSlope (sampleRate,
                                                      std::min (setting.frequency, maxFrequencyRatio * sampleRate),
                                                      0.5, (float) ((G - 1.0) * atten + 1.0));
    for (auto* state : channels)
        state->highAtten.setCoefficients (coefficients);
}

void BrastowORQFilters::processChannel (float* data, int numSamples, int channel)
{
    auto* state = channels[channel];   // null outside the prepared channels
    jassert (state != nullptr);
    if (state == nullptr)
        return;

    for (int start = 0; start < numSamples; start += scratchSize)
        processBlockOfScratchSize (data + start, std::min (scratchSize, numSamples - start), *state);
}

void BrastowORQFilters::processBlockOfScratchSize (float* data, int n, FilterChannel& state)
{
    using FVO = juce::FloatVectorOperations;

    state.highAtten.processSamples (data, n);

    if (isAnalogMode())
    {
        // Only the boost's difference signal saturates, gently and with a small offset.
        float* t = boostScratch.data();
        FVO::copy (t, data, n);
        state.highBoost.processSamples (t, n);
        FVO::subtract (t, data, n);

        for (int i = 0; i < n; ++i)
            t[i] = (softClip (t[i] + 0.01f) - 0.01f) * 0.1f + t[i] * 0.9f;

        FVO::add (data, t, n);
    }
    else
    {
        state.highBoost.processSamples (data, n);
    }

    double poleA, poleB, gain;
    {
        const juce::SpinLock::ScopedLockType handOver (lowBoostLock);
        poleA = state.lowBoostPole.a;
        poleB = state.lowBoostPole.b;
        gain = lowBoostGain;
    }

    float* u = lowScratch.data();
    FVO::copy (u, data, n);
    state.lowBoostPole.process (u, n, poleA, poleB);
    FVO::multiply (u, (float) gain, n);
    state.lowAtten.processSamples (data, n);
    FVO::add (data, u, n);
}
} // namespace BrastowORQ
