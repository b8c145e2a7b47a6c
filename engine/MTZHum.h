#pragma once

#include "MTZEffect.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace BrastowORQ
{
/** A faint 50 Hz mains buzz: a square wave of +-3e-6 through a high-pass and
    four resonant peaks, each channel with its own phase and filters. */
class MTZHum : public MTZEffect
{
public:
    static constexpr int numShapingFilters = 5;

    struct HumChannel
    {
        double phase = 0.0;
        juce::IIRFilter shape[numShapingFilters];
    };

    MTZHum() = default;
    ~MTZHum() override;

    void prepare (double newSampleRate, int newNumChannels) override;
    void reset() override;
    void processAll (float** channelData, int numSamples) override;
    void processChannel (float* data, int numSamples, int channel) override;

    int getNumChannelStates() const noexcept                      { return channels.size(); }
    const HumChannel* getChannelState (int channel) const noexcept { return channels[channel]; }

    static constexpr float level = 3.0e-6f;
    static constexpr double mainsFrequency = 50.0;

private:
    // Writes n samples of shaped hum from one channel state into `hum`.
    void generate (HumChannel& state, float* hum, int n) noexcept;

    juce::OwnedArray<HumChannel> channels;
    double sampleTime = 1.0 / 44100.0;

    static constexpr int scratchSize = 256;
    std::array<float, scratchSize> humScratch {};

    JUCE_DECLARE_NON_COPYABLE (MTZHum)
};
} // namespace BrastowORQ
