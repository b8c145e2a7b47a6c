// The filter sets' and the hum's per-sample loops, written once over the
// vector types of LaneVectors.h and compiled once per instruction set (see
// Sse2Kernels.cpp and Avx2Kernels.cpp).
//
// Every lane does exactly the float operations of juce::IIRFilter's
// processSamples in the same order (no fused multiply-add):
//     out = c0 in + s1;  s1 = c1 in - c3 out + s2;  s2 = c2 in - c4 out.
//
// The filters of a cascade run as a wavefront: the lanes of one vector hold
// the cascade's stages, and in each step a stage takes what the stage before
// it made in an earlier step.  So each filter still runs its own samples in
// order, every stage of every channel advances in one vector operation, and
// a step waits only for one biquad's recurrence.  Only the first and last
// few steps of a piece have stages with nothing to do; those keep their state.

#include "DspKernels.h"
#include "LaneVectors.h"

#include <algorithm>

namespace BrastowORQ::ORQ_KERNEL_NAMESPACE
{
/** The coefficients and states of BiquadLaneData's lanes in registers. */
template <typename L>
struct BiquadVector
{
    using V = typename L::V;

    V coefficient[5];
    V state1, state2;
    V active;

    explicit BiquadVector (const BiquadLaneData& lanes) noexcept
    {
        for (int k = 0; k < 5; ++k)
            coefficient[k] = L::load (lanes.coefficient[k]);

        state1 = L::load (lanes.state1);
        state2 = L::load (lanes.state2);
        active = L::loadMask (lanes.active);
    }

    void storeStates (BiquadLaneData& lanes) const noexcept
    {
        L::store (lanes.state1, state1);
        L::store (lanes.state2, state2);
    }

    /** One sample of every lane; with passInactive, a lane whose filter is
        inactive hands its input on unchanged. */
    template <bool passInactive>
    V process (V in) noexcept
    {
        const V out = L::add (L::mul (coefficient[0], in), state1);
        state1 = L::add (L::sub (L::mul (coefficient[1], in), L::mul (coefficient[3], out)), state2);
        state2 = L::sub (L::mul (coefficient[2], in), L::mul (coefficient[4], out));
        return passInactive ? L::select (active, out, in) : out;
    }

    /** One sample of the lanes set in `advance`; the others keep their state. */
    V process (V in, V advance) noexcept
    {
        const V previous1 = state1, previous2 = state2;
        const V out = process<true> (in);
        state1 = L::select (advance, state1, previous1);
        state2 = L::select (advance, state2, previous2);
        return out;
    }
};

/** A mask of the lanes whose stage has a sample to work on in `step`: stage
    s of a wavefront works on sample step - delay[s]. */
template <typename L>
typename L::V busyLanes (const int* laneDelay, int step, int numSamples) noexcept
{
    alignas (32) int32_t mask[L::width];
    for (int lane = 0; lane < L::width; ++lane)
    {
        const int sample = step - laneDelay[lane];
        mask[lane] = sample >= 0 && sample < numSamples ? -1 : 0;
    }
    return L::loadMask (mask);
}

/** softClip on every lane, with the scalar form's operations. */
template <typename L>
typename L::V softClip (typename L::V x) noexcept
{
    const auto x2 = L::mul (x, x);
    const auto shaped = L::div (L::mul (x, L::add (L::set1 (27.0f), x2)), L::add (L::set1 (27.0f), L::mul (L::set1 (9.0f), x2)));
    return L::select (L::less (x, L::set1 (-3.0f)), L::set1 (-1.0f),
                      L::select (L::greater (x, L::set1 (3.0f)), L::set1 (1.0f), shaped));
}

/** The filter set, channel by channel in the lanes of each stage: lanes
    [0, C) the high attenuation, [C, 2C) the high boost, [2C, 3C) the low
    attenuation; the low boost pole runs beside the low attenuation on the
    same input.

    In analog mode the high boost's difference signal is saturated on its way
    to the low section; that takes a division, so the saturated sample joins
    the low section `saturationDelay` steps later, long enough for the
    division never to hold up a step. */
template <typename L, int C, bool analog, bool passInactive>
void processFilterSetPiece (FilterSetPiece& piece) noexcept
{
    using V = typename L::V;
    static_assert (3 * C <= L::width);

    constexpr int saturationDelay = analog ? 3 : 1;
    constexpr int lag = 1 + saturationDelay;   // steps from a sample's input to its output
    constexpr int lowLane = 2 * C;

    const int n = piece.numSamples;
    float* const* data = piece.data;

    int laneDelay[L::width];
    alignas (32) int32_t lowMask[L::width];
    for (int lane = 0; lane < L::width; ++lane)
    {
        const int stage = lane / C;
        laneDelay[lane] = stage == 0 ? 0 : (stage == 1 ? 1 : (stage == 2 ? lag : n + lag));
        lowMask[lane] = stage == 2 ? -1 : 0;
    }
    const V lowLanes = L::loadMask (lowMask);

    BiquadVector<L> filters (*piece.filters);
    const __m128d poleInput = _mm_load_pd (piece.poleInput), poleFeedback = _mm_load_pd (piece.poleFeedback);
    __m128d pole = _mm_load_pd (piece.poleState);
    const __m128 gain = _mm_load_ps (piece.gain);
    const __m128 inputScale = _mm_load_ps (piece.inputScale), inputPad = _mm_load_ps (piece.inputPad);
    const __m128 outputScale = _mm_load_ps (piece.outputScale);

    const V offset = L::set1 (0.01f), dry = L::set1 (0.9f), wet = L::set1 (0.1f);
    V out = L::zero();
    V saturated[saturationDelay];
    for (auto& s : saturated)
        s = L::zero();

    const auto step = [&] (int s, auto allBusy)
    {
        const __m128 input = allBusy || s < n ? _mm_mul_ps (_mm_mul_ps (loadChannels<C> (data, s), inputScale), inputPad)
                                              : _mm_setzero_ps();
        V in = L::template shiftUp<C> (out, L::fromLow (input));

        if constexpr (analog)
            in = L::select (lowLanes, saturated[0], in);

        if constexpr (decltype (allBusy)::value)
            out = filters.template process<passInactive> (in);
        else
            out = filters.process (in, busyLanes<L> (laneDelay, s, n));

        if constexpr (analog)
        {
            // Only the boost's difference signal saturates, gently and with a small offset.
            V t = L::sub (out, in);
            t = L::add (L::mul (L::sub (softClip<L> (L::add (t, offset)), offset), wet), L::mul (t, dry));

            for (int d = 0; d + 1 < saturationDelay; ++d)
                saturated[d] = saturated[d + 1];
            saturated[saturationDelay - 1] = L::template shiftUp<C> (L::add (in, t), L::zero());
        }

        if (s >= lag)
        {
            pole = _mm_add_pd (_mm_mul_pd (_mm_cvtps_pd (L::template quad<lowLane> (in)), poleInput),
                               _mm_mul_pd (pole, poleFeedback));
            const __m128 boost = _mm_mul_ps (_mm_cvtpd_ps (pole), gain);
            storeChannels<C> (data, s - lag, _mm_mul_ps (_mm_add_ps (L::template quad<lowLane> (out), boost), outputScale));
        }
    };

    using Busy = std::true_type;
    using Partly = std::false_type;

    int s = 0;
    for (; s < lag; ++s)
        step (s, Partly());
    for (; s < n; ++s)
        step (s, Busy());
    for (; s < n + lag; ++s)
        step (s, Partly());

    filters.storeStates (*piece.filters);
    _mm_store_pd (piece.poleState, pole);
}

template <typename L>
void processFilterSetPiece (FilterSetPiece& piece) noexcept
{
    using Runner = void (*) (FilterSetPiece&) noexcept;

    // By analog mode and whether an inactive filter must pass its lane through.
    constexpr Runner mono[2][2] = { { processFilterSetPiece<Lanes4, 1, false, false>, processFilterSetPiece<Lanes4, 1, false, true> },
                                    { processFilterSetPiece<Lanes4, 1, true, false>, processFilterSetPiece<Lanes4, 1, true, true> } };
    constexpr Runner stereo[2][2] = { { processFilterSetPiece<L, 2, false, false>, processFilterSetPiece<L, 2, false, true> },
                                      { processFilterSetPiece<L, 2, true, false>, processFilterSetPiece<L, 2, true, true> } };

    const auto& runners = piece.numChannels == 2 ? stereo : mono;
    runners[piece.analog ? 1 : 0][piece.filters->anyInactive ? 1 : 0] (piece);
}

/** Five biquads in series over one channel, in place, stage k in lane k. */
template <typename L>
void processCascadeOfFive (BiquadLaneData& lanes, float* data, int n) noexcept
{
    using V = typename L::V;
    constexpr int numStages = 5, lastLane = numStages - 1;
    static_assert (numStages <= L::width);

    int laneDelay[L::width];
    for (int lane = 0; lane < L::width; ++lane)
        laneDelay[lane] = lane < numStages ? lane : n + numStages;

    BiquadVector<L> filters (lanes);
    V out = L::zero();

    const auto step = [&] (int s, auto allBusy)
    {
        const V in = L::template shiftUp<1> (out, L::fromLow (allBusy || s < n ? _mm_load_ss (data + s) : _mm_setzero_ps()));

        if constexpr (decltype (allBusy)::value)
            out = filters.template process<false> (in);
        else
            out = filters.process (in, busyLanes<L> (laneDelay, s, n));

        if (s >= lastLane)
            _mm_store_ss (data + s - lastLane, L::template quad<lastLane> (out));
    };

    int s = 0;
    for (; s < lastLane; ++s)
        step (s, std::false_type());
    for (; s < n; ++s)
        step (s, std::true_type());
    for (; s < n + lastLane; ++s)
        step (s, std::false_type());

    filters.storeStates (lanes);
}
} // namespace BrastowORQ::ORQ_KERNEL_NAMESPACE
