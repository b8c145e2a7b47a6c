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

std::vector<ChannelLevel> measureLevels (const juce::AudioBuffer<float>& audio);

/** A table of input and output levels, one row per channel. */
juce::String formatLevels (const std::vector<ChannelLevel>& input, const std::vector<ChannelLevel>& output);

/** "-12.00" or "-inf". */
juce::String formatDb (double db);
} // namespace orq::render
