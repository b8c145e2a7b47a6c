#pragma once

#include "CascadeFilter.h"
#include "DspKernels.h"
#include "MTZEffect.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace BrastowORQ
{
/** A faint 50 Hz mains buzz: a square wave of +-3e-6 through a high-pass and
    four resonant peaks, each channel with its own phase and filters.

    Every channel starts alike at prepare, and as long as each block reaches
    all of them (addToChannels) they stay alike sample for sample: then one
    hum is made from the first channel's state and the others' states are
    kept equal to it. */
class MTZHum : public MTZEffect
{
public:
    static constexpr int numShapingFilters = 5;

    struct HumChannel
    {
        double phase = 0.0;
        CascadeFilter shape[numShapingFilters];
    };

    MTZHum() = default;
    ~MTZHum() override;

    void prepare (double newSampleRate, int newNumChannels) override;
    void reset() override;
    void processAll (float** channelData, int numSamples) override;
    void processChannel (float* data, int numSamples, int channel) override;

    /** Adds each channel's hum to channels 0 .. numChannelsToProcess - 1
        (at most the prepared count), the same as processChannel on each. */
    void addToChannels (float* const* channelData, int numChannelsToProcess, int numSamples) noexcept;

    int getNumChannelStates() const noexcept                      { return channels.size(); }
    const HumChannel* getChannelState (int channel) const noexcept { return channels[channel]; }

    static constexpr float level = 3.0e-6f;
    static constexpr double mainsFrequency = 50.0;

private:
    // Writes n samples of shaped hum from one channel state into `hum`.
    void generate (HumChannel& state, float* hum, int n) noexcept;

    juce::OwnedArray<HumChannel> channels;
    double sampleTime = 1.0 / 44100.0;
    const DspKernels* kernels = &DspKernels::sse2();   // chosen by prepare
    bool channelsAlike = false;   // every channel state equals the first

    static constexpr int scratchSize = 256;
    std::array<float, scratchSize> humScratch {};

    JUCE_DECLARE_NON_COPYABLE (MTZHum)
};
} // namespace BrastowORQ
