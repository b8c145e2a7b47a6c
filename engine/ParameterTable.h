#pragma once

#include "ParameterModel.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace BrastowORQ
{
/** The host-facing description of the 30 parameters and the conversions
    between normalised host values (0..1) and the block's internal units. */
namespace ParameterTable
{
    /** Limits a normalised value from outside to 0..1; a value that is not a
        number becomes 0. */
    float sanitise (float normalised) noexcept;

    /** v * m in single precision, plus 0.5 in double, truncated toward zero. */
    int32_t step (float normalised, int maxStep) noexcept;

    /** Pad: normalised 0..1 maps to -20..0 dB. */
    double padFromNormalised (float normalised) noexcept;
    float padToNormalised (double gain) noexcept;

    juce::String getID (int index);
    juce::String getName (int index);
    float getDefault (int index) noexcept;

    /** The number of positions a stepped parameter holds (3 for a frequency
        selector of three, 2 for a switch); 0 for a continuous one and outside
        0..29.  A position's normalised value is its number / (positions - 1). */
    int getNumSteps (int index) noexcept;

    /** Reads parameter `index` of the block as a normalised value (0 outside 0..29). */
    float getNormalised (const ParameterBlock& block, int index) noexcept;

    /** Stores normalised value `v` (already sanitised) into the set's field. */
    void setField (ParameterSet& set, ParameterIndex::Field field, float v) noexcept;
}
} // namespace BrastowORQ
