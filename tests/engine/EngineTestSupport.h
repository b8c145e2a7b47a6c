#pragma once

#include "engine/BrastowOrqAudioProcessor.h"

#include <complex>
#include <memory>

namespace BrastowORQ::test
{
/** A processor with the given channel layout, prepared as a host would. */
inline std::unique_ptr<BrastowOrqAudioProcessor> makePreparedProcessor (int numChannels,
                                                                         double sampleRate = 44100.0,
                                                                         int blockSize = 512)
{
    auto processor = std::make_unique<BrastowOrqAudioProcessor>();
    processor->setPlayConfigDetails (numChannels, numChannels, sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

/** Magnitude in dB of a biquad in the framework's normalised form at frequency f. */
inline double magnitudeDb (const juce::IIRCoefficients& c, double f, double sampleRate)
{
    const std::complex<double> z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * f / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    const auto h = ((double) c.coefficients[0] + (double) c.coefficients[1] * z1 + (double) c.coefficients[2] * z2)
                 / (1.0 + (double) c.coefficients[3] * z1 + (double) c.coefficients[4] * z2);
    return 20.0 * std::log10 (std::abs (h));
}

/** Runs `numSamples` of a sine through `process` and returns the gain in dB
    measured over the second half, after the filters have settled. */
template <typename Process>
double measuredGainDb (Process&& process, double frequency, double sampleRate, int numSamples = 16384)
{
    std::vector<float> data ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        data[(size_t) i] = 0.1f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);

    std::vector<float> input = data;
    process (data.data(), numSamples);

    double inPower = 0, outPower = 0;
    for (int i = numSamples / 2; i < numSamples; ++i)
    {
        inPower += (double) input[(size_t) i] * input[(size_t) i];
        outPower += (double) data[(size_t) i] * data[(size_t) i];
    }
    return 10.0 * std::log10 (outPower / inPower);
}
} // namespace BrastowORQ::test
