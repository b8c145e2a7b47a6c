#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace BrastowORQ
{
/** A juce::IIRFilter that a per-sample loop of our own can run: the loop
    takes the filter's spin lock for its block, reads its coefficients and
    state, and writes the state back as processSamples would.  Coefficients
    still arrive through setCoefficients and makeInactive, under that lock. */
class CascadeFilter : public juce::IIRFilter
{
public:
    juce::SpinLock& getProcessLock() noexcept        { return processLock; }
    bool isActive() const noexcept                   { return active; }
    const float* getCoefficientArray() const noexcept { return coefficients.coefficients; }

    float getState1() const noexcept                 { return v1; }
    float getState2() const noexcept                 { return v2; }

    /** Stores the state that a block ended with, snapped to zero as
        processSamples snaps it. */
    void storeBlockState (float state1, float state2) noexcept
    {
        JUCE_SNAP_TO_ZERO (state1);
        JUCE_SNAP_TO_ZERO (state2);
        v1 = state1;
        v2 = state2;
    }

    /** Stores a state as it stands (processSingleSampleRaw never snaps it). */
    void storeState (float state1, float state2) noexcept   { v1 = state1; v2 = state2; }
};
} // namespace BrastowORQ
