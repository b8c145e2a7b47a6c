#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace orq::render
{
/** One channel's peak and RMS level, in dBFS (-infinity for silence). */
struct ChannelLevel
{
    double peakDb;
    double rmsDb;
};

/** Accumulates peak and RMS over the blocks it is given. */
class LevelMeter
{
public:
    explicit LevelMeter (int numChannels);

    void add (const juce::AudioBuffer<float>& block);

    /** NaN for a channel that held a sample that is not finite. */
    std::vector<ChannelLevel> getLevels() const;

private:
    struct Sums { double peak = 0.0, sumOfSquares = 0.0; bool finite = true; };
    std::vector<Sums> channels;
    juce::int64 numSamples = 0;
};

std::vector<ChannelLevel> measureLevels (const juce::AudioBuffer<float>& audio);

/** A table of input and output levels, one row per channel. */
juce::String formatLevels (const std::vector<ChannelLevel>& input, const std::vector<ChannelLevel>& output);

/** "-12.00" or "-inf". */
juce::String formatDb (double db);
} // namespace orq::render
