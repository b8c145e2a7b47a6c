/*
 * Makes the mains hum. prepare builds one state per channel, a phase and five shaping biquads
 * designed for the sample rate, and picks the kernel table. generate renders a square wave into
 * scratch and runs the five biquads in one kernel call under their locks; the process methods add
 * that scratch into the audio in pieces of at most 256 samples. addToChannels renders once from
 * the first state while all states are alike, then copies the first's phase and filter states to
 * the others. processChannel and processAll clear the alike flag once more than one state exists.
 */
#include "MTZHum.h"

#include "LockedBiquadLanes.h"

#include <cmath>

namespace BrastowORQ
{
MTZHum::~MTZHum() = default;

void MTZHum::prepare (double newSampleRate, int newNumChannels)
{
    MTZEffect::prepare (newSampleRate, newNumChannels);
    sampleTime = 1.0 / newSampleRate;
    kernels = &DspKernels::active();
    // Deletes the old states, so each channel starts again from phase 0 with freshly constructed
    // filters.
    channels.clearQuick (true);
    channels.minimiseStorageOverheads();

    // The gains are linear: 10^0.5 ≈ 3.16 (+10 dB), 10^0.45 ≈ 2.82 (+9 dB) and 10^0.35 ≈ 2.24 (+7
    // dB). The 150 Hz high-pass is the first stage.
    const juce::IIRCoefficients designs[numShapingFilters] = {
        juce::IIRCoefficients::makeHighPass (sampleRate, 150.0),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 200.0, 1.0, (float) std::pow (10.0, 0.5)),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 600.0, 5.0, (float) std::pow (10.0, 0.5)),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 1000.0, 5.0, (float) std::pow (10.0, 0.45)),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 1400.0, 5.0, (float) std::pow (10.0, 0.35)),
    };

    for (int i = 0; i < newNumChannels; ++i)
    {
        auto* state = new HumChannel();
        for (int k = 0; k < numShapingFilters; ++k)
            state->shape[k].setCoefficients (designs[k]);
        channels.add (state);
    }

    // Each state was built from the same designs at phase 0, so all of them start equal.
    channelsAlike = true;
}

void MTZHum::reset()
{
    // Deletes every state; until the next prepare, processChannel and processAll return at once
    // and addToChannels has no channels to touch.
    channels.clearQuick (true);
    channels.minimiseStorageOverheads();
}

void MTZHum::generate (HumChannel& state, float* hum, int n) noexcept
{
    static_assert (numShapingFilters == 5, "the kernels' cascade has five stages");

    // The square wave first.  The phase stays below 1 and the step is far
    // below 1, so one subtraction wraps it exactly as subtracting its floor would.
    const double increment = mainsFrequency * sampleTime;
    double phase = state.phase;

    for (int i = 0; i < n; ++i)
    {
        phase += increment;
        // At 48 kHz the increment is 50 / 48000 ≈ 0.00104, so the wave changes sign every 480
        // samples.
        if (phase >= 1.0)
            phase -= 1.0;
        hum[i] = phase < 0.5 ? level : -level;
    }

    state.phase = phase;

    // Then the five filters, one after another (the kernels overlap them).
    std::array<CascadeFilter*, LockedBiquadLanes::maxLanes> filters {};
    for (int k = 0; k < numShapingFilters; ++k)
        filters[(size_t) k] = &state.shape[k];

    // The five filters stay locked for the kernel call; when this leaves scope, their snapped
    // states are written back.
    LockedBiquadLanes locked (filters);

    // prepare designs every shaping filter, so none passes its input through.
    jassert (! locked.lanes().anyInactive);
    kernels->processCascadeOfFive (locked.lanes(), hum, n);
}

void MTZHum::processChannel (float* data, int numSamples, int channel)
{
    auto* state = channels[channel];   // null outside the prepared channels
    jassert (state != nullptr);
    if (state == nullptr)
        return;

    // Stepping one channel alone moves its state away from the others, so with two or more states
    // the flag stays false until prepare.
    channelsAlike = channelsAlike && channels.size() == 1;

    // A block of 600 samples, for example, is handled as 256, 256 and 88.
    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (*state, humScratch.data(), n);
        juce::FloatVectorOperations::add (data + start, humScratch.data(), n);
    }
}

void MTZHum::addToChannels (float* const* channelData, int numChannelsToProcess, int numSamples) noexcept
{
    const int count = std::min (numChannelsToProcess, channels.size());

    // Falls back to per-channel generation when the states may differ, when fewer channels than
    // states are given (the rest would fall behind), or when there are none.
    if (! (channelsAlike && count == channels.size()) || count == 0)
    {
        for (int c = 0; c < count; ++c)
            processChannel (channelData[c], numSamples, c);
        return;
    }

    auto& first = *channels.getUnchecked (0);

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        // The hum from the first state is added to every channel.
        generate (first, humScratch.data(), n);

        for (int c = 0; c < count; ++c)
            juce::FloatVectorOperations::add (channelData[c] + start, humScratch.data(), n);
    }

    for (int c = 1; c < count; ++c)
    {
        auto& other = *channels.getUnchecked (c);
        // Each other state takes the first's phase and its already snapped filter states, so the
        // next call can again render the hum once.
        other.phase = first.phase;

        for (int k = 0; k < numShapingFilters; ++k)
        {
            const juce::SpinLock::ScopedLockType lock (other.shape[k].getProcessLock());
            other.shape[k].storeState (first.shape[k].getState1(), first.shape[k].getState2());
        }
    }
}

void MTZHum::processAll (float** channelData, int numSamples)
{
    auto* state = channels.getFirst();
    if (state == nullptr)
        return;

    // Only the first state advances, and its hum goes to every prepared channel, so the other
    // states fall behind.
    channelsAlike = channelsAlike && channels.size() == 1;   // only the first one moves on

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (*state, humScratch.data(), n);

        for (int c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::add (channelData[c] + start, humScratch.data(), n);
    }
}
} // namespace BrastowORQ
