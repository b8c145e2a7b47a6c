// Vector types for the per-sample loops, one struct per width and
// instruction set, all with the same small set of lane-wise operations, so
// that one loop template serves every instruction set.
//
// Included by each instruction set's kernel source file inside a namespace
// of its own (ORQ_KERNEL_NAMESPACE), so that what one file compiles for AVX2
// can never stand in for what another compiles for SSE2.

#include <immintrin.h>

#include <cstdint>

#ifndef ORQ_KERNEL_NAMESPACE
 #error "include this from an instruction set's kernel file"
#endif

namespace BrastowORQ::ORQ_KERNEL_NAMESPACE
{
/** Four float lanes in one SSE register. */
struct Lanes4
{
    using V = __m128;
    // The lane count; quad checks its template argument against it.
    static constexpr int width = 4;

    static V zero() noexcept                          { return _mm_setzero_ps(); }
    static V set1 (float x) noexcept                  { return _mm_set1_ps (x); }
    static V load (const float* p) noexcept           { return _mm_load_ps (p); }
    // An aligned load: p must be 16-byte aligned. The int32 bits are reinterpreted as floats
    // unchanged, so an all-ones lane stays all ones for select.
    static V loadMask (const int32_t* p) noexcept     { return _mm_castsi128_ps (_mm_load_si128 (reinterpret_cast<const __m128i*> (p))); }
    static void store (float* p, V x) noexcept        { _mm_store_ps (p, x); }

    static V add (V a, V b) noexcept                  { return _mm_add_ps (a, b); }
    static V sub (V a, V b) noexcept                  { return _mm_sub_ps (a, b); }
    static V mul (V a, V b) noexcept                  { return _mm_mul_ps (a, b); }
    static V div (V a, V b) noexcept                  { return _mm_div_ps (a, b); }
    static V less (V a, V b) noexcept                 { return _mm_cmplt_ps (a, b); }
    static V greater (V a, V b) noexcept              { return _mm_cmpgt_ps (a, b); }
    // A bitwise blend: lanes whose mask is all ones take a, the others take b. A mask lane must be
    // all ones or all zeros, as the comparisons and the active array give.
    static V select (V mask, V a, V b) noexcept       { return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b)); }

    /** The low lanes of a four-lane vector as this type's low lanes. */
    static V fromLow (__m128 x) noexcept              { return x; }

    /** Every lane moves up by k; the k lowest take `in`'s low lanes. */
    template <int k>
    static V shiftUp (V x, V in) noexcept
    {
        static_assert (k == 1 || k == 2);
        // With k == 1, the shuffle gives (x0, x0, x1, x2) and move_ss puts in0 into lane 0, giving
        // (in0, x0, x1, x2). With k == 2, movelh gives (in0, in1, x0, x1).
        if constexpr (k == 1)
            return _mm_move_ss (_mm_shuffle_ps (x, x, _MM_SHUFFLE (2, 1, 0, 0)), in);
        else
            return _mm_movelh_ps (in, x);
    }

    /** Lanes first .. first + 3 (past the top: anything) as a four-lane vector. */
    template <int first>
    static __m128 quad (V x) noexcept
    {
        static_assert (first >= 0 && first < width);
        // With first == 2, movehl brings lanes 2 and 3 down. Offsets 1 and 3 use a shuffle whose
        // upper lanes are filler; for example, first == 3 gives (x3, x0, x3, x3).
        if constexpr (first == 0)      return x;
        else if constexpr (first == 2) return _mm_movehl_ps (x, x);
        else                           return _mm_shuffle_ps (x, x, _MM_SHUFFLE (3, 3, (first + 1) & 3, first));
    }
};

/** Eight float lanes in a pair of SSE registers. */
struct Lanes8Pair
{
    // lo holds lanes 0..3 and hi holds lanes 4..7. Each operation works on the halves separately,
    // except shiftUp and quad, which cross between them.
    struct V { __m128 lo, hi; };
    static constexpr int width = 8;

    static V zero() noexcept                          { return { _mm_setzero_ps(), _mm_setzero_ps() }; }
    static V set1 (float x) noexcept                  { return { _mm_set1_ps (x), _mm_set1_ps (x) }; }
    // p and p + 4 must both be 16-byte aligned.
    static V load (const float* p) noexcept           { return { _mm_load_ps (p), _mm_load_ps (p + 4) }; }
    static V loadMask (const int32_t* p) noexcept     { return { Lanes4::loadMask (p), Lanes4::loadMask (p + 4) }; }
    static void store (float* p, V x) noexcept        { _mm_store_ps (p, x.lo); _mm_store_ps (p + 4, x.hi); }

    static V add (V a, V b) noexcept                  { return { _mm_add_ps (a.lo, b.lo), _mm_add_ps (a.hi, b.hi) }; }
    static V sub (V a, V b) noexcept                  { return { _mm_sub_ps (a.lo, b.lo), _mm_sub_ps (a.hi, b.hi) }; }
    static V mul (V a, V b) noexcept                  { return { _mm_mul_ps (a.lo, b.lo), _mm_mul_ps (a.hi, b.hi) }; }
    static V div (V a, V b) noexcept                  { return { _mm_div_ps (a.lo, b.lo), _mm_div_ps (a.hi, b.hi) }; }
    static V less (V a, V b) noexcept                 { return { _mm_cmplt_ps (a.lo, b.lo), _mm_cmplt_ps (a.hi, b.hi) }; }
    static V greater (V a, V b) noexcept              { return { _mm_cmpgt_ps (a.lo, b.lo), _mm_cmpgt_ps (a.hi, b.hi) }; }
    static V select (V mask, V a, V b) noexcept       { return { Lanes4::select (mask.lo, a.lo, b.lo), Lanes4::select (mask.hi, a.hi, b.hi) }; }

    // The high half is a defined zero, unlike the undefined upper lanes of Lanes8's cast.
    static V fromLow (__m128 x) noexcept              { return { x, _mm_setzero_ps() }; }

    template <int k>
    static V shiftUp (V x, V in) noexcept
    {
        static_assert (k == 1 || k == 2);
        // Lanes 3 and 4 meet here: the hi half shifts as in Lanes4, but its lane 0 takes lo's lane
        // 3, broadcast by the second shuffle, giving lanes 4..7 = (x3, x4, x5, x6).
        if constexpr (k == 1)
            return { Lanes4::shiftUp<1> (x.lo, in.lo),
                     _mm_move_ss (_mm_shuffle_ps (x.hi, x.hi, _MM_SHUFFLE (2, 1, 0, 0)),
                                  _mm_shuffle_ps (x.lo, x.lo, _MM_SHUFFLE (3, 3, 3, 3))) };
        else
            return { _mm_movelh_ps (in.lo, x.lo), _mm_shuffle_ps (x.lo, x.hi, _MM_SHUFFLE (1, 0, 3, 2)) };
    }

    template <int first>
    static __m128 quad (V x) noexcept
    {
        // Only offsets 0, 2 and 4 compile. Offset 2 uses the same cross-half shuffle as
        // shiftUp<2>, giving (x2, x3, x4, x5).
        static_assert (first == 0 || first == 2 || first == 4);
        if constexpr (first == 0)      return x.lo;
        else if constexpr (first == 2) return _mm_shuffle_ps (x.lo, x.hi, _MM_SHUFFLE (1, 0, 3, 2));
        else                           return x.hi;
    }
};

#if defined (__AVX2__)
/** Eight float lanes in one AVX register. */
struct Lanes8
{
    using V = __m256;
    static constexpr int width = 8;

    static V zero() noexcept                          { return _mm256_setzero_ps(); }
    static V set1 (float x) noexcept                  { return _mm256_set1_ps (x); }
    static V load (const float* p) noexcept           { return _mm256_load_ps (p); }
    static V loadMask (const int32_t* p) noexcept     { return _mm256_castsi256_ps (_mm256_load_si256 (reinterpret_cast<const __m256i*> (p))); }
    static void store (float* p, V x) noexcept        { _mm256_store_ps (p, x); }

    static V add (V a, V b) noexcept                  { return _mm256_add_ps (a, b); }
    static V sub (V a, V b) noexcept                  { return _mm256_sub_ps (a, b); }
    static V mul (V a, V b) noexcept                  { return _mm256_mul_ps (a, b); }
    static V div (V a, V b) noexcept                  { return _mm256_div_ps (a, b); }
    // Ordered compares: a NaN in either operand gives a zero lane, as _mm_cmplt_ps and
    // _mm_cmpgt_ps do.
    static V less (V a, V b) noexcept                 { return _mm256_cmp_ps (a, b, _CMP_LT_OS); }
    static V greater (V a, V b) noexcept              { return _mm256_cmp_ps (a, b, _CMP_GT_OS); }
    // blendv looks only at each mask lane's sign bit and takes a where it is set. With all-ones or
    // all-zero masks this matches Lanes4's and/andnot select.
    static V select (V mask, V a, V b) noexcept       { return _mm256_blendv_ps (b, a, mask); }

    // The cast leaves lanes 4..7 undefined.
    static V fromLow (__m128 x) noexcept              { return _mm256_castps128_ps256 (x); }

    template <int k>
    static V shiftUp (V x, V in) noexcept
    {
        static_assert (k == 1 || k == 2);
        // The permute sets lane j to x[j - k], and the low k lanes read x0 and x1 as filler. The
        // blend immediate (1 << k) - 1, that is 0b1 or 0b11, then takes the low k lanes from in.
        const __m256i up = k == 1 ? _mm256_setr_epi32 (0, 0, 1, 2, 3, 4, 5, 6) : _mm256_setr_epi32 (0, 1, 0, 1, 2, 3, 4, 5);
        return _mm256_blend_ps (_mm256_permutevar8x32_ps (x, up), in, (1 << k) - 1);
    }

    template <int first>
    static __m128 quad (V x) noexcept
    {
        static_assert (first >= 0 && first < width);
        // Offsets 0 and 4 take a half directly; other offsets permute lanes first..first+3 down.
        // Since permutevar uses only the low three bits of each index, indices past 7 wrap to the
        // low lanes.
        if constexpr (first == 0)      return _mm256_castps256_ps128 (x);
        else if constexpr (first == 4) return _mm256_extractf128_ps (x, 1);
        else return _mm256_castps256_ps128 (_mm256_permutevar8x32_ps (x, _mm256_setr_epi32 (first, first + 1, first + 2, first + 3,
                                                                                             0, 0, 0, 0)));
    }
};
#endif

/** One sample of one or two channels into the low lanes of a vector, and back. */
template <int numChannels>
inline __m128 loadChannels (float* const* data, int i) noexcept
{
    static_assert (numChannels == 1 || numChannels == 2);
    // _mm_load_ss reads one float into lane 0 and zeroes lanes 1..3, with no alignment needed.
    // With two channels, unpacklo gives (ch0, ch1, 0, 0).
    const __m128 first = _mm_load_ss (data[0] + i);
    if constexpr (numChannels == 1)
        return first;
    else
        return _mm_unpacklo_ps (first, _mm_load_ss (data[1] + i));
}

template <int numChannels>
inline void storeChannels (float* const* data, int i, __m128 x) noexcept
{
    static_assert (numChannels == 1 || numChannels == 2);
    // Channel 1's sample sits in lane 1 and is broadcast to lane 0 before its single-float store.
    _mm_store_ss (data[0] + i, x);
    if constexpr (numChannels == 2)
        _mm_store_ss (data[1] + i, _mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 1, 1, 1)));
}
} // namespace BrastowORQ::ORQ_KERNEL_NAMESPACE
