#pragma once

#include "LockedBiquadLanes.h"

#include <emmintrin.h>

#include <array>

namespace BrastowORQ
{
/** Up to four CascadeFilters run side by side, one per SSE2 lane, a sample at
    a time, so that a chain of them overlaps its recurrences instead of
    running one filter over the whole block after another.

    Each lane does exactly the float operations of juce::IIRFilter's
    processSamples in the same order (no fused multiply-add): out = c0 in + s1;
    s1 = c1 in - c3 out + s2; s2 = c2 in - c4 out.  A lane whose filter is
    inactive, or that has no filter, passes its input through untouched.

    Lives for one block, holding the filters' spin locks (LockedBiquadLanes). */
class BiquadLanes
{
public:
    static constexpr int maxLanes = 4;

    explicit BiquadLanes (std::array<CascadeFilter*, maxLanes> laneFilters) noexcept
        : locked ({ laneFilters[0], laneFilters[1], laneFilters[2], laneFilters[3] })
    {
        const auto& lanes = locked.lanes();

        for (int k = 0; k < 5; ++k)
            step.coefficient[k] = _mm_load_ps (lanes.coefficient[k]);

        step.state1 = _mm_load_ps (lanes.state1);
        step.state2 = _mm_load_ps (lanes.state2);
        step.active = _mm_castsi128_ps (_mm_load_si128 (reinterpret_cast<const __m128i*> (lanes.active)));
    }

    ~BiquadLanes()
    {
        _mm_store_ps (locked.lanes().state1, step.state1);
        _mm_store_ps (locked.lanes().state2, step.state2);
    }

    /** The coefficients and state of every lane: per-sample loops take a copy
        (get), so that it stays in registers, and hand it back (set). */
    struct Step
    {
        __m128 coefficient[5];
        __m128 state1, state2;
        __m128 active;   // all bits set in the lanes whose filter is active

        /** One sample of every lane. */
        template <bool passInactiveLanes = true>
        __m128 process (__m128 in) noexcept
        {
            const __m128 out = _mm_add_ps (_mm_mul_ps (coefficient[0], in), state1);
            state1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (coefficient[1], in), _mm_mul_ps (coefficient[3], out)), state2);
            state2 = _mm_sub_ps (_mm_mul_ps (coefficient[2], in), _mm_mul_ps (coefficient[4], out));

            if constexpr (passInactiveLanes)
                return _mm_or_ps (_mm_and_ps (active, out), _mm_andnot_ps (active, in));
            else
                return out;
        }

        /** One sample of the lanes set in `advance`; the others keep their state. */
        __m128 process (__m128 in, __m128 advance) noexcept
        {
            const __m128 previous1 = state1, previous2 = state2;
            const __m128 out = process<false> (in);
            state1 = _mm_or_ps (_mm_and_ps (advance, state1), _mm_andnot_ps (advance, previous1));
            state2 = _mm_or_ps (_mm_and_ps (advance, state2), _mm_andnot_ps (advance, previous2));
            return out;
        }
    };

    Step get() const noexcept               { return step; }
    void set (const Step& s) noexcept       { step = s; }

    /** True when a lane's filter is inactive: then only process<true> passes
        that lane's input through (lanes without a filter never matter). */
    bool hasInactiveLane() noexcept         { return locked.lanes().anyInactive; }

private:
    LockedBiquadLanes locked;
    Step step;

    JUCE_DECLARE_NON_COPYABLE (BiquadLanes)
};

/** One sample of one or two channels into the low lanes of a vector, and back. */
template <int numLanes>
inline __m128 loadLanes (const float* const* data, int i) noexcept
{
    static_assert (numLanes == 1 || numLanes == 2);
    const __m128 first = _mm_load_ss (data[0] + i);
    return numLanes == 1 ? first : _mm_unpacklo_ps (first, _mm_load_ss (data[1] + i));
}

template <int numLanes>
inline void storeLanes (float* const* data, int i, __m128 x) noexcept
{
    static_assert (numLanes == 1 || numLanes == 2);
    _mm_store_ss (data[0] + i, x);
    if (numLanes == 2)
        _mm_store_ss (data[1] + i, _mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 1, 1, 1)));
}
} // namespace BrastowORQ
