#include "BrastowORQTransfo.h"

#include "BiquadLanes.h"

#include "ShelfDesigns.h"
#include "SoftClip.h"

#include <cmath>

namespace BrastowORQ
{
namespace
{
    // Smoothing coefficient of a one-pole follower with the given time constant.
    double followerCoefficient (double sampleRate, double seconds) noexcept
    {
        return 1.0 - std::exp (-1.0 / (sampleRate * seconds));
    }

    const float outputGain = (float) std::pow (10.0, 0.02);   // +0.4 dB
}

BrastowORQTransfo::~BrastowORQTransfo() = default;

void BrastowORQTransfo::prepare (double newSampleRate, int newNumChannels)
{
    MTZEffect::prepare (newSampleRate, newNumChannels);
    coreAttack = followerCoefficient (sampleRate, 0.005);
    channels.clear();

    const auto quiet = makeLowShelfWithSlope (sampleRate, 18.0, 1.0, (float) std::pow (10.0, -0.15));
    const auto loud = makeLowShelfWithSlope (sampleRate, 18.0, 1.0, 1.0f);
    const auto high = makeHighShelfWithSlope (sampleRate, 0.45 * sampleRate, 0.1,
                                              (float) juce::Decibels::decibelsToGain (std::pow (sampleRate / 50000.0, 2.0)));

    for (int i = 0; i < newNumChannels; ++i)
    {
        auto* state = new TransfoChannel();

        for (int k = 0; k < 5; ++k)
        {
            state->shelfBase[k] = quiet.coefficients[k];
            state->shelfDelta[k] = (double) loud.coefficients[k] - (double) quiet.coefficients[k];
        }

        state->levelAttack = followerCoefficient (sampleRate, 0.005);
        state->levelRelease = 1.0 - state->levelAttack;
        state->highShelf.setCoefficients (high);
        state->integLeak = followerCoefficient (sampleRate, 0.0025);
        state->diffLeak = state->integLeak;
        channels.add (state);
    }

    coreScale = 100.0 / sampleRate;
    fluxScale = 500.0 / sampleRate;
}

void BrastowORQTransfo::processChannel (float* data, int numSamples, int channel)
{
    auto* state = channels[channel];   // null outside the prepared channels
    jassert (state != nullptr);
    if (state == nullptr)
        return;

    auto& s = *state;

    // The morphed low shelf runs in this loop on its own coefficients and
    // state, exactly as processSingleSampleRaw would after setCoefficients;
    // the last design goes to the filter once, at the end of the block.
    float shelf[5];
    for (int k = 0; k < 5; ++k)
        shelf[k] = s.lowShelf.getCoefficientArray()[k];

    float shelfState1 = s.lowShelf.getState1(), shelfState2 = s.lowShelf.getState2();
    bool morphed = false;

    BiquadLanes highShelf ({ &s.highShelf, nullptr, nullptr, nullptr });
    const __m128 gain = _mm_set_ss (outputGain);

    for (int i = 0; i < numSamples; ++i)
    {
        // Level-dependent low shelf: louder signals flatten the low cut.
        const float in = data[i];
        s.levelEnv = (double) std::abs (in) * s.levelAttack + s.levelEnv * s.levelRelease;
        const double t = softClip (5.0 * s.levelEnv);

        if (! (t == s.lastMorph))
        {
            for (int k = 0; k < 5; ++k)
                shelf[k] = (float) (s.shelfBase[k] + t * s.shelfDelta[k]);
            s.lastMorph = t;
            morphed = true;
        }

        float shelved = shelf[0] * in + shelfState1;
        JUCE_SNAP_TO_ZERO (shelved);
        shelfState1 = shelf[1] * in - shelf[3] * shelved + shelfState2;
        shelfState2 = shelf[2] * in - shelf[4] * shelved;
        const double x = shelved;

        // Core: integrate, saturate by a level-dependent amount, differentiate.
        const double d = (1.0 - s.integLeak) * s.integ + x;
        s.coreEnv = std::abs (d * fluxScale + x) * coreAttack + (1.0 - coreAttack) * s.coreEnv;
        const double g = coreScale / (s.coreEnv > 0.001 ? s.coreEnv : 0.001);
        const double z = 1.4 * d - 0.4 * softClip (g * d) / g;
        const float core = (float) (z - (1.0 - s.diffLeak) * s.lastCore);
        s.lastCore = z;
        s.integ = d;

        // The fixed high shelf and the output gain, in the same loop.
        _mm_store_ss (data + i, _mm_mul_ss (highShelf.process (_mm_set_ss (core)), gain));
    }

    if (morphed)
    {
        juce::IIRCoefficients design;
        std::copy (shelf, shelf + 5, design.coefficients);
        s.lowShelf.setCoefficients (design);
    }

    s.lowShelf.storeState (shelfState1, shelfState2);
}
} // namespace BrastowORQ
