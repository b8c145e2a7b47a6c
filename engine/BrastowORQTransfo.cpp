#include "BrastowORQTransfo.h"

#include "BiquadLanes.h"

#include "ShelfDesigns.h"
#include "SoftClip.h"

#include <algorithm>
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

    // The top shelf's gain, (rate / 50000)^2 dB, grows with the rate only up
    // to 96 kHz (+3.69 dB): above, it would lift the ultrasonic band by tens
    // of decibels (+59 dB at 384 kHz).
    constexpr double highShelfGainMaxRate = 96000.0;
}

BrastowORQTransfo::~BrastowORQTransfo() = default;

void BrastowORQTransfo::prepare (double newSampleRate, int newNumChannels)
{
    MTZEffect::prepare (newSampleRate, newNumChannels);
    coreAttack = followerCoefficient (sampleRate, 0.005);
    channels.clear();

    const auto quiet = makeLowShelfWithSlope (sampleRate, 18.0, 1.0, (float) std::pow (10.0, -0.15));
    const auto loud = makeLowShelfWithSlope (sampleRate, 18.0, 1.0, 1.0f);
    const double highGainDb = std::pow (std::min (sampleRate, highShelfGainMaxRate) / 50000.0, 2.0);
    const auto high = makeHighShelfWithSlope (sampleRate, 0.45 * sampleRate, 0.1,
                                              (float) juce::Decibels::decibelsToGain (highGainDb));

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

    processLanes<1> (&state, &data, numSamples);
}

void BrastowORQTransfo::processChannelPair (float* first, float* second, int numSamples)
{
    jassert (channels.size() >= 2);
    if (channels.size() < 2)
        return;

    TransfoChannel* states[] = { channels.getUnchecked (0), channels.getUnchecked (1) };
    float* data[] = { first, second };
    processLanes<2> (states, data, numSamples);
}

namespace
{
    // Per-lane values of the channels' states, two doubles to a vector.
    template <int numLanes, typename Field>
    __m128d gather (BrastowORQTransfo::TransfoChannel* const* states, Field field) noexcept
    {
        return _mm_set_pd (numLanes == 2 ? states[1]->*field : 0.0, states[0]->*field);
    }

    template <int numLanes, typename Field>
    void scatter (BrastowORQTransfo::TransfoChannel* const* states, Field field, __m128d values) noexcept
    {
        alignas (16) double lanes[2];
        _mm_store_pd (lanes, values);
        for (int l = 0; l < numLanes; ++l)
            states[l]->*field = lanes[l];
    }

}

/*  Every channel in a lane of its own, a sample at a time, with the scalar
    forms' operations in the same order: the morphed low shelf runs in the
    loop on its own coefficients and state, exactly as processSingleSampleRaw
    would after setCoefficients (its last design goes to the filter once, at
    the end), and the fixed high shelf and the output gain run in the same
    loop instead of over the block afterwards. */
template <int numLanes>
void BrastowORQTransfo::processLanes (TransfoChannel* const* states, float* const* data, int numSamples) noexcept
{
    using Channel = TransfoChannel;
    const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    const __m128d absMaskD = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffffLL));
    const __m128 snapLimit = _mm_set1_ps (1.0e-8f), minusSnapLimit = _mm_set1_ps (-1.0e-8f);

    const __m128d levelAttack = gather<numLanes> (states, &Channel::levelAttack);
    const __m128d levelRelease = gather<numLanes> (states, &Channel::levelRelease);
    const __m128d integKeep = _mm_sub_pd (_mm_set1_pd (1.0), gather<numLanes> (states, &Channel::integLeak));
    const __m128d diffKeep = _mm_sub_pd (_mm_set1_pd (1.0), gather<numLanes> (states, &Channel::diffLeak));
    const __m128d attack = _mm_set1_pd (coreAttack), keep = _mm_set1_pd (1.0 - coreAttack);
    const __m128d flux = _mm_set1_pd (fluxScale), scale = _mm_set1_pd (coreScale);

    __m128d levelEnv = gather<numLanes> (states, &Channel::levelEnv);
    __m128d lastMorph = gather<numLanes> (states, &Channel::lastMorph);
    __m128d coreEnv = gather<numLanes> (states, &Channel::coreEnv);
    __m128d integ = gather<numLanes> (states, &Channel::integ);
    __m128d lastCore = gather<numLanes> (states, &Channel::lastCore);

    __m128d base[5], delta[5];
    __m128 shelf[5];
    alignas (16) float shelfState[2][4] {};

    for (int k = 0; k < 5; ++k)
    {
        base[k] = _mm_set_pd (numLanes == 2 ? states[1]->shelfBase[k] : 0.0, states[0]->shelfBase[k]);
        delta[k] = _mm_set_pd (numLanes == 2 ? states[1]->shelfDelta[k] : 0.0, states[0]->shelfDelta[k]);
        shelf[k] = _mm_setr_ps (states[0]->lowShelf.getCoefficientArray()[k],
                                numLanes == 2 ? states[1]->lowShelf.getCoefficientArray()[k] : 0.0f, 0.0f, 0.0f);
    }

    for (int l = 0; l < numLanes; ++l)
    {
        shelfState[0][l] = states[l]->lowShelf.getState1();
        shelfState[1][l] = states[l]->lowShelf.getState2();
    }

    __m128 shelf1 = _mm_load_ps (shelfState[0]), shelf2 = _mm_load_ps (shelfState[1]);
    __m128d morphed = _mm_setzero_pd();

    BiquadLanes highShelf ({ &states[0]->highShelf, numLanes == 2 ? &states[1]->highShelf : nullptr, nullptr, nullptr });
    jassert (! highShelf.hasInactiveLane());   // prepare designs it
    const __m128 gain = _mm_set1_ps (outputGain);

    // In pieces, each in loops short enough for the samples to overlap: the
    // level and the morph, the recurrences of the shelf and the core, the
    // saturation (three divisions a sample, no recurrence), and the
    // differentiator with the high shelf and the gain.  The shelf and core of
    // one piece run in the same loop as the high shelf of the piece before:
    // the two recurrences are independent, so they overlap.
    constexpr int pieceSize = 64;
    struct Piece
    {
        int start = 0, length = 0;
        __m128d morph[pieceSize], integrated[pieceSize], envelope[pieceSize], saturated[pieceSize];
    };
    Piece pieces[2];

    // Level-dependent low shelf: louder signals flatten the low cut.
    const auto followLevel = [&] (Piece& piece)
    {
        for (int i = 0; i < piece.length; ++i)
        {
            const __m128 in = loadLanes<numLanes> (data, piece.start + i);
            levelEnv = _mm_add_pd (_mm_mul_pd (_mm_cvtps_pd (_mm_and_ps (in, absMask)), levelAttack),
                                   _mm_mul_pd (levelEnv, levelRelease));
            const __m128d t = softClipLanes (_mm_mul_pd (_mm_set1_pd (5.0), levelEnv));
            morphed = _mm_or_pd (morphed, _mm_cmpneq_pd (t, lastMorph));
            lastMorph = t;
            piece.morph[i] = t;
        }
    };

    const auto shelveAndIntegrate = [&] (Piece& piece, int i)
    {
        // The design of an unchanged morph value is the one in force (the
        // value is never -0 and a NaN never equals itself), so designing on
        // every sample gives the same coefficients as designing on changes.
        const __m128d t = piece.morph[i];
        for (int k = 0; k < 5; ++k)
            shelf[k] = _mm_cvtpd_ps (_mm_add_pd (base[k], _mm_mul_pd (t, delta[k])));

        const __m128 in = loadLanes<numLanes> (data, piece.start + i);
        __m128 shelved = _mm_add_ps (_mm_mul_ps (shelf[0], in), shelf1);
        shelved = _mm_and_ps (shelved, _mm_or_ps (_mm_cmplt_ps (shelved, minusSnapLimit), _mm_cmpgt_ps (shelved, snapLimit)));
        shelf1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (shelf[1], in), _mm_mul_ps (shelf[3], shelved)), shelf2);
        shelf2 = _mm_sub_ps (_mm_mul_ps (shelf[2], in), _mm_mul_ps (shelf[4], shelved));
        const __m128d x = _mm_cvtps_pd (shelved);

        // Core: integrate, and follow the level that sets the saturation.
        integ = _mm_add_pd (_mm_mul_pd (integKeep, integ), x);
        coreEnv = _mm_add_pd (_mm_mul_pd (_mm_and_pd (_mm_add_pd (_mm_mul_pd (integ, flux), x), absMaskD), attack),
                              _mm_mul_pd (keep, coreEnv));
        piece.integrated[i] = integ;
        piece.envelope[i] = coreEnv;
    };

    // Saturate by a level-dependent amount.  One channel's samples go two
    // to a vector, so that every lane of the divisions does work.
    const auto saturate = [&] (__m128d d, __m128d envelope) noexcept
    {
        const __m128d g = _mm_div_pd (scale, _mm_max_pd (envelope, _mm_set1_pd (0.001)));   // a NaN envelope counts as 0.001
        return _mm_sub_pd (_mm_mul_pd (_mm_set1_pd (1.4), d),
                           _mm_div_pd (_mm_mul_pd (_mm_set1_pd (0.4), softClipLanes (_mm_mul_pd (g, d))), g));
    };

    const auto saturatePiece = [&] (Piece& piece)
    {
        int i = 0;
        if constexpr (numLanes == 1)
        {
            for (; i + 2 <= piece.length; i += 2)
            {
                const __m128d z = saturate (_mm_unpacklo_pd (piece.integrated[i], piece.integrated[i + 1]),
                                            _mm_unpacklo_pd (piece.envelope[i], piece.envelope[i + 1]));
                piece.saturated[i] = z;
                piece.saturated[i + 1] = _mm_unpackhi_pd (z, z);
            }
        }

        for (; i < piece.length; ++i)
            piece.saturated[i] = saturate (piece.integrated[i], piece.envelope[i]);
    };

    // Differentiate, then the fixed high shelf and the output gain.
    auto shelfStep = highShelf.get();
    const auto differentiateAndShelve = [&] (const Piece& piece, int i)
    {
        const __m128d z = piece.saturated[i];
        const __m128 core = _mm_cvtpd_ps (_mm_sub_pd (z, _mm_mul_pd (diffKeep, lastCore)));
        lastCore = z;
        storeLanes<numLanes> (data, piece.start + i, _mm_mul_ps (shelfStep.process<false> (core), gain));
    };

    const auto startPiece = [&] (Piece& piece, int start)
    {
        piece.start = start;
        piece.length = std::min (pieceSize, numSamples - start);
        followLevel (piece);
    };

    if (numSamples > 0)
    {
        startPiece (pieces[0], 0);
        for (int i = 0; i < pieces[0].length; ++i)
            shelveAndIntegrate (pieces[0], i);
        saturatePiece (pieces[0]);
    }

    for (int p = 0; numSamples > 0; ++p)
    {
        auto& current = pieces[p & 1];
        auto& next = pieces[(p + 1) & 1];
        const int nextStart = current.start + current.length;
        const bool hasNext = nextStart < numSamples;

        next.length = 0;
        if (hasNext)
            startPiece (next, nextStart);

        int i = 0;
        for (; i < next.length; ++i)
        {
            shelveAndIntegrate (next, i);
            differentiateAndShelve (current, i);
        }
        for (; i < current.length; ++i)
            differentiateAndShelve (current, i);

        if (! hasNext)
            break;

        saturatePiece (next);
    }

    highShelf.set (shelfStep);

    scatter<numLanes> (states, &Channel::levelEnv, levelEnv);
    scatter<numLanes> (states, &Channel::lastMorph, lastMorph);
    scatter<numLanes> (states, &Channel::coreEnv, coreEnv);
    scatter<numLanes> (states, &Channel::integ, integ);
    scatter<numLanes> (states, &Channel::lastCore, lastCore);

    alignas (16) float coefficients[5][4];
    for (int k = 0; k < 5; ++k)
        _mm_store_ps (coefficients[k], shelf[k]);
    _mm_store_ps (shelfState[0], shelf1);
    _mm_store_ps (shelfState[1], shelf2);
    const int morphedLanes = _mm_movemask_pd (morphed);

    for (int l = 0; l < numLanes; ++l)
    {
        if ((morphedLanes & (1 << l)) != 0)
        {
            juce::IIRCoefficients design;
            for (int k = 0; k < 5; ++k)
                design.coefficients[k] = coefficients[k][l];
            states[l]->lowShelf.setCoefficients (design);
        }

        states[l]->lowShelf.storeState (shelfState[0][l], shelfState[1][l]);
    }
}
} // namespace BrastowORQ
