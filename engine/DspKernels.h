#pragma once

#include <cstdint>

namespace BrastowORQ
{
/** The per-sample loops of the filter sets and the hum, built once for SSE2
    and once for AVX2 (each in a source file of its own, compiled for that
    instruction set); DspKernels::active() picks one set for the processor.

    Everything here is plain data: the loops never see a framework object or
    a lock.  The callers hold the filters' spin locks around a call and store
    the states back afterwards (see BiquadBank). */

/** Up to eight biquads side by side, one per lane, in the framework filter's
    normalised form (c0 .. c4 = b0, b1, b2, a1, a2). */
struct alignas (32) BiquadLaneData
{
    static constexpr int maxLanes = 8;

    float coefficient[5][maxLanes];
    float state1[maxLanes];
    float state2[maxLanes];
    int32_t active[maxLanes];   // all bits set where the lane's filter is active
    bool anyInactive;           // a used lane whose filter is inactive (passes its input through)
};

/** One piece (at most 256 samples) of one or two channels through a filter
    set: the high attenuation, the high boost (or its saturated difference in
    analog mode), then the low boost pole with its gain in parallel with the
    low attenuation.  The filters sit in lanes stage by stage, channel by
    channel: lane = stage * numChannels + channel. */
struct FilterSetPiece
{
    float* data[2];
    int numChannels;   // 1 or 2
    int numSamples;
    bool analog;
    BiquadLaneData* filters;

    // Gains around the filters, a channel in each lane: the input is
    // multiplied by inputScale, then by inputPad, the output by outputScale
    // (a gain of 1 leaves every sample as it is).
    alignas (16) float inputScale[4];
    alignas (16) float inputPad[4];
    alignas (16) float outputScale[4];

    // The low boost, a channel in each lane.
    alignas (16) double poleInput[2];
    alignas (16) double poleFeedback[2];
    alignas (16) double poleState[2];
    alignas (16) float gain[4];
};

struct DspKernels
{
    const char* name;

    void (*processFilterSetPiece) (FilterSetPiece&) noexcept;

    /** Five biquads in series (lane k runs the k-th), in place over one
        channel of `numSamples` samples. */
    void (*processCascadeOfFive) (BiquadLaneData&, float* data, int numSamples) noexcept;

    /** The set for this processor: AVX2 where the processor has it, SSE2
        otherwise, chosen on the first call. */
    static const DspKernels& active() noexcept;

    /** The SSE2 set, and the AVX2 set where this build and this processor
        have one (else null). */
    static const DspKernels& sse2() noexcept;
    static const DspKernels* avx2() noexcept;

    /** For tests and benchmarks: makes active() answer the SSE2 set (or again
        the detected one); filter sets and hums take effect at their next prepare. */
    static void forceSse2 (bool shouldForce) noexcept;
};
} // namespace BrastowORQ
