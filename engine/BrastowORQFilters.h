#pragma once

#include "CascadeFilter.h"
#include "DspKernels.h"
#include "MTZEffect.h"
#include "OnePole.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace BrastowORQ
{
/** Gains that a filter set's loop applies on the way, as separate float
    multiplies would: the input times inputScale, then times inputPad; the
    output times outputScale. */
struct FilterSetGains
{
    float inputScale = 1.0f, inputPad = 1.0f, outputScale = 1.0f;
};

/** The equaliser of one parameter set: per channel a high attenuation shelf,
    a high boost peak, and a low section made of a parallel low boost (a
    one-pole low-pass with gain) and a low attenuation shelf.

    Section updates run on whichever thread changes parameters while the
    audio thread processes: each IIR filter hands over its coefficients under
    its own spin lock, and the low boost's pole pair and gain go over together
    under `lowBoostLock`.  prepare, reset and the section updates are
    serialised with one another by `sectionLock`, never taken by processing;
    it is a spin lock too, since hosts may automate from the audio thread.

    Processing runs every section of a channel, or of two channels side by
    side (processChannelPair), in one per-sample loop with the framework
    filters' own float operations (DspKernels), holding each filter's spin
    lock for a piece of at most 256 samples, as its processSamples would.
*/
class BrastowORQFilters : public MTZEffect
{
public:
    struct FilterChannel
    {
        CascadeFilter highAtten;
        CascadeFilter highBoost;
        OnePole lowBoostPole;
        CascadeFilter lowAtten;
    };

    BrastowORQFilters() = default;
    ~BrastowORQFilters() override;

    void prepare (double newSampleRate, int newNumChannels) override;
    void reset() override;
    void processChannel (float* data, int numSamples, int channel) override;

    using Gains = FilterSetGains;

    void processChannel (float* data, int numSamples, int channel, Gains gains);

    /** Processes two channels side by side, each with its own set's state
        (both channels of one set, or the mid and side sets' one channel
        each), with the same result as processChannel on each. */
    static void processChannelPair (BrastowORQFilters& firstSet, float* firstData, int firstChannel,
                                    BrastowORQFilters& secondSet, float* secondData, int secondChannel,
                                    int numSamples, Gains gains = {});

    void setLowSection (int loFreq, double loBoost, double loAtten);
    void setHighBoost (int hiFreq, double hiBoost, double hiQ);
    void setHighAtten (int hiAttenFreq, double hiAtten);

    void setAnalogMode (bool shouldSaturate) noexcept   { analogMode.store (shouldSaturate, std::memory_order_relaxed); }
    bool isAnalogMode() const noexcept                  { return analogMode.load (std::memory_order_relaxed); }

    int getNumChannelStates() const noexcept            { return channels.size(); }
    double getLowBoostGain() const noexcept;
    const FilterChannel* getChannelState (int channel) const noexcept   { return channels[channel]; }

    /** Design frequencies are kept below Nyquist by this factor of the sample rate. */
    static constexpr double maxFrequencyRatio = 0.49;

private:
    struct Lane;
    Lane makeLane (int channel) noexcept;
    static void processLanes (Lane* lanes, int numLanes, int numSamples, Gains gains) noexcept;

    juce::OwnedArray<FilterChannel> channels;
    const DspKernels* kernels = &DspKernels::sse2();   // chosen by prepare
    double lowBoostGain = 0.0;
    std::atomic<bool> analogMode { true };

    juce::SpinLock sectionLock;
    juce::SpinLock lowBoostLock;


    JUCE_DECLARE_NON_COPYABLE (BrastowORQFilters)
};
} // namespace BrastowORQ
