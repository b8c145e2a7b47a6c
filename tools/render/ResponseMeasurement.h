#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace orq::render
{
/** One measured magnitude curve, in dB at each of the response's frequencies. */
struct ResponseCurve
{
    juce::String label;
    std::vector<double> magnitudeDb;
};

struct MagnitudeResponse
{
    std::vector<double> frequencies;
    std::vector<ResponseCurve> curves;
};

/** `count` frequencies evenly spaced on a log axis from `low` to `high`. */
std::vector<double> logFrequencies (double low, double high, int count);

/** Magnitude in dB of the response `impulse` (scaled by 1/`gain`) at each
    frequency, by a direct Fourier sum over the whole response. */
std::vector<double> magnitudeAt (const float* impulse, int length, double gain,
                                 double sampleRate, const std::vector<double>& frequencies);

/** Measures the processor's linear response with impulses.  In stereo it
    measures the mid (both channels in phase) and the side (in opposite
    phase) responses, and keeps one curve when they agree.  The processor
    is reset before each impulse. */
MagnitudeResponse measureResponse (juce::AudioProcessor& processor, int numChannels, double sampleRate,
                                   int blockSize, const std::vector<double>& frequencies);
} // namespace orq::render
