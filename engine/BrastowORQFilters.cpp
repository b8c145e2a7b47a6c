/*
 * Designs one parameter set's equaliser from the stepped switches and knob amounts, and runs one
 * or two channels of it through the chosen kernel table. prepare builds one FilterChannel per
 * channel and picks the kernels; the set methods, serialised by sectionLock, redesign every
 * channel's filters and do nothing while there are no channels (before prepare or after reset).
 * processLanes cuts a block into 256-sample pieces, copies the low boost's pole, gain and state
 * into a FilterSetPiece, locks each lane's three IIR filters for that piece, and writes the pole
 * state back afterwards.
 */
#include "BrastowORQFilters.h"

#include "LockedBiquadLanes.h"
#include "ShelfDesigns.h"

#include <cmath>

namespace BrastowORQ
{
namespace
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;

    struct CapacitorPair { double boost, atten; };

    // Step 0 and any step outside 1 and 2 fall to the default pair; the two switch tables below
    // also map unknown steps to their default.
    CapacitorPair lowSectionCapacitors (int step) noexcept
    {
        switch (step)
        {
            case 1:  return { 4.7e-7, 3.3e-8 };
            case 2:  return { 2.2e-7, 1.5e-8 };
            default: return { 6.9e-7, 6.6e-8 };
        }
    }

    double highBoostFrequency (int step) noexcept
    {
        switch (step)
        {
            case 1:  return 4000.0;
            case 2:  return 5000.0;
            case 3:  return 6000.0;
            case 4:  return 8000.0;
            case 5:  return 10000.0;
            case 6:  return 16000.0;
            default: return 3000.0;
        }
    }

    struct ShelfSetting { double frequency, depthDb; };

    ShelfSetting highAttenSetting (int step) noexcept
    {
        switch (step)
        {
            case 1:  return { 15000.0, -12.0 };
            case 2:  return { 20000.0, -5.0 };
            default: return { 10000.0, -15.0 };
        }
    }

    // Below this an amount counts as off.
    constexpr double amountThreshold = 0.0025;
}

BrastowORQFilters::~BrastowORQFilters() = default;

// Channels are rebuilt from scratch, so every filter and pole starts from fresh state and needs a
// set call before it shapes anything.
void BrastowORQFilters::prepare (double newSampleRate, int newNumChannels)
{
    const juce::SpinLock::ScopedLockType lock (sectionLock);
    MTZEffect::prepare (newSampleRate, newNumChannels);
    kernels = &DspKernels::active();
    channels.clear();

    for (int i = 0; i < newNumChannels; ++i)
        channels.add (new FilterChannel());
}

// With no channels left, processChannel returns at once and every set method returns early until
// the next prepare.
void BrastowORQFilters::reset()
{
    const juce::SpinLock::ScopedLockType lock (sectionLock);
    channels.clear();
}

double BrastowORQFilters::getLowBoostGain() const noexcept
{
    const juce::SpinLock::ScopedLockType lock (lowBoostLock);
    return lowBoostGain;
}

// The capacitor lookup and constants sit outside the lock; only the writes into the channels need
// it.
void BrastowORQFilters::setLowSection (int loFreq, double boost, double atten)
{
    const auto capacitors = lowSectionCapacitors (loFreq);
    const juce::SpinLock::ScopedLockType lock (sectionLock);

    if (channels.isEmpty())
        return;

    const double g28 = juce::Decibels::decibelsToGain (28.0);
    const double maxFrequency = maxFrequencyRatio * sampleRate;

    const double R = boost * 10000.0;
    double poleA = 1.0, poleB = 0.0;   // passes the input unchanged

    // Worked example, step 0 (C = 6.9e-7) and boost 0.5 (R = 5000): both terms come to about 46.1
    // Hz, so fc is about 92.3 Hz. poleA + poleB is always 1, and boost at or below the threshold
    // leaves the pole as a plain pass.
    if (boost > amountThreshold)
    {
        const double fc = std::min (1.0 / (R * twoPi * capacitors.boost) + 1.0 / (capacitors.boost * 31415.926535897932),
                                    maxFrequency);
        const double t = std::exp (-twoPi * fc / sampleRate);
        poleA = 1.0 - t;
        poleB = t;
    }

    // Rp is R in parallel with 20 kOhm; R = 0 gives Rp = 0 and so zero gain. For R = 5000, Rp =
    // 4000 and the gain is about 25.1 * 4000 / 15000 * 0.5, roughly 3.35, then divided by 1.4 when
    // atten is 1.
    const double Rp = R > 0.0 ? 1.0 / (1.0 / R + 5e-5) : 0.0;
    double gain = g28 * Rp / (Rp + 11000.0) * 0.5;
    if (atten > 0.0)
        gain /= atten * 0.4 + 1.0;

    for (auto* state : channels)
    {
        // The gain above is divided for any atten above zero, while the shelf itself only turns on
        // above the threshold.
        if (atten > amountThreshold)
        {
            const double f = std::min ((2.0 * atten + 2.0) / ((atten * 100000.0 + 4000.0) * twoPi * capacitors.atten),
                                       maxFrequency);
            state->lowAtten.setCoefficients (makeLowShelfWithSlope (sampleRate, f, 0.45,
                                                                    (float) (6900.0 / (atten * 100000.0 + 6900.0))));
        }
        else
        {
            state->lowAtten.makeInactive();
        }
    }

    // The pole pair and gain go over under one lock, so processLanes never reads a new pole with
    // an old gain; the shelf was already handed over under its own filter lock.
    const juce::SpinLock::ScopedLockType handOver (lowBoostLock);

    for (auto* state : channels)
    {
        state->lowBoostPole.a = poleA;
        state->lowBoostPole.b = poleB;
    }

    lowBoostGain = gain;
}

void BrastowORQFilters::setHighBoost (int hiFreq, double boost, double q)
{
    const double f = highBoostFrequency (hiFreq);
    // For the default 3000 Hz step, g is about 0.994, so q = 0 gives about 12 dB of peak and a Q
    // of about 0.754; boost scales the linear gain from 1 (boost 0) up to that peak.
    const double g = 1.0 / (std::pow (f * 2.5e-5, 2.0) + 1.0);
    const double dB = (g * 0.85 * (1.0 - q) + 1.0) * 6.5;
    const double L = juce::Decibels::decibelsToGain (dB);

    const juce::SpinLock::ScopedLockType lock (sectionLock);

    if (channels.isEmpty())
        return;

    const auto coefficients = juce::IIRCoefficients::makePeakFilter (sampleRate,
                                                                     std::min (f, maxFrequencyRatio * sampleRate),
                                                                     (0.75 - q * 0.32) / g,
                                                                     (float) ((L - 1.0) * boost + 1.0));
    for (auto* state : channels)
        state->highBoost.setCoefficients (coefficients);
}

void BrastowORQFilters::setHighAtten (int hiAttenFreq, double atten)
{
    const auto setting = highAttenSetting (hiAttenFreq);
    const juce::SpinLock::ScopedLockType lock (sectionLock);

    if (channels.isEmpty())
        return;

    // The shelf gain is interpolated in linear terms: the default step's -15 dB (about 0.178) at
    // atten 0.5 gives about 0.589.
    const double G = juce::Decibels::decibelsToGain (setting.depthDb);
    const auto coefficients = makeHighShelfWithSlope (sampleRate,
                                                      std::min (setting.frequency, maxFrequencyRatio * sampleRate),
                                                      0.5, (float) ((G - 1.0) * atten + 1.0));
    for (auto* state : channels)
        state->highAtten.setCoefficients (coefficients);
}

struct BrastowORQFilters::Lane
{
    BrastowORQFilters* set;
    FilterChannel* state;
    float* data;
};

BrastowORQFilters::Lane BrastowORQFilters::makeLane (int channel) noexcept
{
    return { this, channels[channel], nullptr };   // null state outside the prepared channels
}

void BrastowORQFilters::processChannel (float* data, int numSamples, int channel)
{
    processChannel (data, numSamples, channel, {});
}

void BrastowORQFilters::processChannel (float* data, int numSamples, int channel, Gains gains)
{
    auto lane = makeLane (channel);
    jassert (lane.state != nullptr);
    if (lane.state == nullptr)
        return;

    lane.data = data;
    processLanes (&lane, 1, numSamples, gains);
}

// Both lanes may come from different sets, each keeping its own filters, pole and low boost gain.
void BrastowORQFilters::processChannelPair (BrastowORQFilters& firstSet, float* firstData, int firstChannel,
                                            BrastowORQFilters& secondSet, float* secondData, int secondChannel,
                                            int numSamples, Gains gains)
{
    Lane lanes[] = { firstSet.makeLane (firstChannel), secondSet.makeLane (secondChannel) };
    lanes[0].data = firstData;
    lanes[1].data = secondData;
    jassert (lanes[0].state != nullptr && lanes[1].state != nullptr && lanes[0].state != lanes[1].state);

    // When a lane has no state, or both name the same state, the valid lanes run one after another
    // instead, so a shared state is never advanced twice in one step.
    if (lanes[0].state != nullptr && lanes[1].state != nullptr && lanes[0].state != lanes[1].state)
        processLanes (lanes, 2, numSamples, gains);
    else
        for (auto& lane : lanes)
            if (lane.state != nullptr)
                processLanes (&lane, 1, numSamples, gains);
}

namespace
{
    // The filters' states are stored (and snapped to zero) after every piece
    // of this many samples, as the framework filters' loops did it.
    constexpr int pieceSize = 256;
}

// numLanes must be 1 or 2; the same gains apply to both lanes.
void BrastowORQFilters::processLanes (Lane* lanes, int numLanes, int numSamples, Gains gains) noexcept
{
    jassert (numLanes == 1 || numLanes == 2);

    for (int start = 0; start < numSamples; start += pieceSize)
    {
        const int n = std::min (pieceSize, numSamples - start);
        // Analog mode is read once per piece, so a change made during a block takes effect at the
        // next 256-sample boundary.
        const bool analog = lanes[0].set->isAnalogMode();

        // Splitting the piece into single-lane calls cannot recurse further, because a single lane
        // never reaches this branch.
        if (numLanes == 2 && lanes[1].set->isAnalogMode() != analog)
        {
            // The two sets disagree for a moment: each goes its own way.
            for (int l = 0; l < numLanes; ++l)
            {
                auto lane = lanes[l];
                lane.data += start;
                processLanes (&lane, 1, n, gains);
            }
            continue;
        }

        FilterSetPiece piece {};
        piece.numChannels = numLanes;
        piece.numSamples = n;
        piece.analog = analog;

        for (int l = 0; l < numLanes; ++l)
        {
            const auto& lane = lanes[l];
            piece.data[l] = lane.data + start;
            piece.inputScale[l] = gains.inputScale;
            piece.inputPad[l] = gains.inputPad;
            piece.outputScale[l] = gains.outputScale;

            // Each lane locks its own set's lowBoostLock, so a concurrent setLowSection is seen
            // either wholly or not at all for this piece.
            const juce::SpinLock::ScopedLockType handOver (lane.set->lowBoostLock);
            piece.poleInput[l] = lane.state->lowBoostPole.a;
            piece.poleFeedback[l] = lane.state->lowBoostPole.b;
            piece.gain[l] = (float) lane.set->lowBoostGain;
            piece.poleState[l] = lane.state->lowBoostPole.state;
        }

        {
            // Stage by stage, channel by channel, as the loops expect them.
            std::array<CascadeFilter*, LockedBiquadLanes::maxLanes> filters {};
            // With two lanes the six slots run highAtten 0, highAtten 1, highBoost 0, highBoost 1,
            // lowAtten 0, lowAtten 1; with one lane only the first three are filled and the rest
            // stay null.
            for (int l = 0; l < numLanes; ++l)
            {
                filters[(size_t) l] = &lanes[l].state->highAtten;
                filters[(size_t) (numLanes + l)] = &lanes[l].state->highBoost;
                filters[(size_t) (2 * numLanes + l)] = &lanes[l].state->lowAtten;
            }

            // The filters stay locked only until this block ends, that is, for this one piece; the
            // first lane's set chooses the kernel for both lanes.
            LockedBiquadLanes locked (filters);
            piece.filters = &locked.lanes();
            lanes[0].set->kernels->processFilterSetPiece (piece);
        }

        // The kernel advanced the pole state inside the piece, so it is copied back for the next
        // piece and the next block.
        for (int l = 0; l < numLanes; ++l)
            lanes[l].state->lowBoostPole.state = piece.poleState[l];
    }
}
} // namespace BrastowORQ
