/*
 * Measures peak and RMS level per channel across the blocks given to a LevelMeter, converts them
 * to dBFS and formats input and output levels side by side as a text table. A non-finite sample
 * turns that channel's levels into NaN, and silence gives minus infinity.
 */
#include "Levels.h"

namespace orq::render
{
namespace
{
double toDb (double gain)
{
    // An amplitude of 0.5 gives about -6.02 dB; a gain of zero maps to minus infinity.
    return gain > 0.0 ? 20.0 * std::log10 (gain) : -std::numeric_limits<double>::infinity();
}

juce::String channelName (int channel, int numChannels)
{
    if (numChannels == 2)
        return channel == 0 ? "left" : "right";
    if (numChannels == 1)
        return "mono";
    // With more than two channels, rows are numbered from 1.
    return juce::String (channel + 1);
}
} // namespace

LevelMeter::LevelMeter (int numChannels) : channels ((size_t) numChannels) {}

void LevelMeter::add (const juce::AudioBuffer<float>& block)
{
    const int n = block.getNumSamples();

    // Only channels that both the meter and the block have are measured; extra ones in either are
    // skipped, though numSamples still counts the whole block.
    for (int c = 0; c < std::min ((int) channels.size(), block.getNumChannels()); ++c)
    {
        const float* x = block.getReadPointer (c);
        auto& sums = channels[(size_t) c];

        for (int i = 0; i < n; ++i)
        {
            // Once false it stays false for every later block.
            sums.finite = sums.finite && std::isfinite (x[i]);
            sums.peak = std::max (sums.peak, (double) std::abs (x[i]));
            sums.sumOfSquares += (double) x[i] * x[i];
        }
    }
    numSamples += n;
}

std::vector<ChannelLevel> LevelMeter::getLevels() const
{
    std::vector<ChannelLevel> levels;
    for (auto& sums : channels)
    {
        if (! sums.finite)
            levels.push_back ({ std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() });
        else
            levels.push_back ({ toDb (sums.peak), toDb (numSamples > 0 ? std::sqrt (sums.sumOfSquares / (double) numSamples) : 0.0) });
    }
    return levels;
}

std::vector<ChannelLevel> measureLevels (const juce::AudioBuffer<float>& audio)
{
    LevelMeter meter (audio.getNumChannels());
    meter.add (audio);
    return meter.getLevels();
}

juce::String formatDb (double db)
{
    if (std::isnan (db))
        return "NaN";
    if (std::isinf (db))
        return db < 0 ? "-inf" : "inf";
    return juce::String (db, 2);
}

juce::String formatLevels (const std::vector<ChannelLevel>& input, const std::vector<ChannelLevel>& output)
{
    auto column = [] (const juce::String& text, int width) { return text.paddedLeft (' ', width); };

    juce::String table;
    table << "levels (dBFS)   " << column ("in peak", 9) << column ("in RMS", 9)
          << column ("out peak", 10) << column ("out RMS", 9) << "\n";

    // A shorter list shows "-" in its cells; rows also sets the channel names, so two rows read
    // left and right.
    const auto rows = std::max (input.size(), output.size());
    for (size_t c = 0; c < rows; ++c)
    {
        auto cell = [] (const std::vector<ChannelLevel>& levels, size_t channel, bool peak)
        {
            if (channel >= levels.size())
                return juce::String ("-");
            return formatDb (peak ? levels[channel].peakDb : levels[channel].rmsDb);
        };

        table << ("  " + channelName ((int) c, (int) rows)).paddedRight (' ', 16)
              << column (cell (input, c, true), 9) << column (cell (input, c, false), 9)
              << column (cell (output, c, true), 10) << column (cell (output, c, false), 9) << "\n";
    }
    return table;
}
} // namespace orq::render
