#pragma once

#include "CascadeFilter.h"
#include "MTZEffect.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace BrastowORQ
{
/** The output transformer of Analog mode: a level-dependent 18 Hz low shelf
    gliding between a quiet (-3 dB) and a loud (flat) design, a saturating
    core built as a leaky integrator and differentiator around a soft
    clipper, a fixed high shelf near the top of the band and +0.4 dB.

    Runs on the audio thread only; prepare is never called during processing. */
class BrastowORQTransfo : public MTZEffect
{
public:
    struct TransfoChannel
    {
        CascadeFilter lowShelf;
        double shelfBase[5] {};
        double shelfDelta[5] {};
        double lastMorph = -1.0;
        double levelEnv = 0.0;
        double levelAttack = 0.0;
        double levelRelease = 0.0;
        CascadeFilter highShelf;
        double coreEnv = 0.0;
        double integ = 0.0;
        double lastCore = 0.0;
        double integLeak = 0.0;
        double diffLeak = 0.0;
    };

    BrastowORQTransfo() = default;
    ~BrastowORQTransfo() override;

    void prepare (double newSampleRate, int newNumChannels) override;
    void processChannel (float* data, int numSamples, int channel) override;

    /** Channels 0 and 1 side by side, with the same result as processChannel
        on each. */
    void processChannelPair (float* first, float* second, int numSamples);

    int getNumChannelStates() const noexcept                          { return channels.size(); }
    const TransfoChannel* getChannelState (int channel) const noexcept { return channels[channel]; }

private:
    template <int numLanes>
    void processLanes (TransfoChannel* const* states, float* const* data, int numSamples) noexcept;

    double coreAttack = 0.0;
    double coreScale = 0.0;
    double fluxScale = 0.0;
    juce::OwnedArray<TransfoChannel> channels;

    JUCE_DECLARE_NON_COPYABLE (BrastowORQTransfo)
};
} // namespace BrastowORQ
