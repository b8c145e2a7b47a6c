#include "Levels.h"

namespace orq::render
{
namespace
{
double toDb (double gain)
{
    return gain > 0.0 ? 20.0 * std::log10 (gain) : -std::numeric_limits<double>::infinity();
}

juce::String channelName (int channel, int numChannels)
{
    if (numChannels == 2)
        return channel == 0 ? "left" : "right";
    if (numChannels == 1)
        return "mono";
    return juce::String (channel + 1);
}
} // namespace

std::vector<ChannelLevel> measureLevels (const juce::AudioBuffer<float>& audio)
{
    std::vector<ChannelLevel> levels;
    const int n = audio.getNumSamples();

    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const float* x = audio.getReadPointer (c);
        double peak = 0.0, sumOfSquares = 0.0;
        bool finite = true;

        for (int i = 0; i < n; ++i)
        {
            finite = finite && std::isfinite (x[i]);
            peak = std::max (peak, (double) std::abs (x[i]));
            sumOfSquares += (double) x[i] * x[i];
        }

        if (! finite)
            levels.push_back ({ std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() });
        else
            levels.push_back ({ toDb (peak), toDb (n > 0 ? std::sqrt (sumOfSquares / n) : 0.0) });
    }
    return levels;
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
