#pragma once

#include "RelaxedAtomic.h"

#include <cstdint>

namespace BrastowORQ
{
/** The nine equaliser values of one parameter set, in parameter order. */
struct ParameterSet
{
    RelaxedAtomic<int32_t> hiAttenFreq { 1 };   // step 0..2: 10, 15, 20 kHz
    RelaxedAtomic<double>  hiAtten     { 0.0 };
    RelaxedAtomic<double>  hiBoost     { 0.0 };
    RelaxedAtomic<int32_t> hiFreq      { 3 };   // step 0..6: 3, 4, 5, 6, 8, 10, 16 kHz
    RelaxedAtomic<double>  hiQ         { 0.5 };
    RelaxedAtomic<double>  loBoost     { 0.0 };
    RelaxedAtomic<int32_t> loFreq      { 1 };   // step 0..2: capacitor pairs
    RelaxedAtomic<double>  loAtten     { 0.0 };
    RelaxedAtomic<double>  padGain     { 1.0 }; // linear, 0.1 (-20 dB) .. 1
};

/** Everything that parameters and programs carry. */
struct ParameterBlock
{
    enum SetIndex { mainSet = 0, midSet = 1, sideSet = 2, numSets = 3 };

    ParameterSet sets[numSets];
    RelaxedAtomic<int32_t> activeChannel { 0 }; // 0 stereo, 1 mid/side editing mid, 2 editing side
    RelaxedAtomic<bool> analog { true };
    RelaxedAtomic<bool> on { true };
    RelaxedAtomic<double> inputScale { 7.65 };  // internal headroom; never changed
};

/** Host parameter numbering: set * 9 + field, then the three switches. */
namespace ParameterIndex
{
    enum Field
    {
        hiAttenFreq = 0, hiAtten, hiBoost, hiFreq, hiQ, loBoost, loFreq, loAtten, padGain,
        numFieldsPerSet
    };

    enum : int
    {
        activeChannel = ParameterBlock::numSets * numFieldsPerSet, // 27
        analog,                                                    // 28
        on,                                                        // 29
        numParameters                                              // 30
    };

    constexpr int of (int set, Field field) noexcept   { return set * numFieldsPerSet + field; }
    constexpr bool isValid (int index) noexcept         { return index >= 0 && index < numParameters; }
}
} // namespace BrastowORQ
