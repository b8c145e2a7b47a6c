/*
 * Maps the 30 host parameters to and from a ParameterBlock. An X-macro table gives each set
 * field's ID, name, default and step count, a per-set suffix adds "M" or "S", and three switch
 * rows follow. Indices 0..26 are set fields (set = index / 9, field = index % 9) and 27..29 are
 * the switches; any other index gives an empty string or zero. getNormalised and setField convert
 * between normalised and stored values: step fields round to integers, padGain goes through
 * decibels, and the other fields pass through.
 */
#include "ParameterTable.h"

#include <cmath>

namespace BrastowORQ::ParameterTable
{
namespace
{
    // field, id, display name, default (normalised), positions (0: continuous)
    #define ORQ_PARAMETER_SET_FIELDS(X) \
        X (hiAttenFreq, "HiAttenFreq", "Hi atten. freq.", 0.5f, 3) \
        X (hiAtten,     "HiAtten",     "Hi attenuation",  0.0f, 0) \
        X (hiBoost,     "HiBoost",     "Hi boost",        0.0f, 0) \
        X (hiFreq,      "HiFreq",      "Hi frequency",    0.5f, 7) \
        X (hiQ,         "HiQ",         "Hi Q",            0.5f, 0) \
        X (loBoost,     "LoBoost",     "Lo boost",        0.0f, 0) \
        X (loFreq,      "LoFreq",      "Lo frequency",    0.5f, 3) \
        X (loAtten,     "LoAtten",     "Lo attenuation",  0.0f, 0) \
        X (padGain,     "Pad",         "Pad",             1.0f, 0)

    // One row of the table: a set field's (the set adds its suffixes) or a switch's.
    struct Row { const char* id; const char* name; float defaultValue; int numSteps; };

    // One row per set field, in the order ParameterIndex::Field lists them. The static_assert
    // catches a wrong count, but not a wrong order.
    constexpr Row fieldInfo[] = {
        #define ORQ_FIELD_INFO(field, id, name, def, steps) { id, name, def, steps },
        ORQ_PARAMETER_SET_FIELDS (ORQ_FIELD_INFO)
        #undef ORQ_FIELD_INFO
    };
    static_assert (std::size (fieldInfo) == ParameterIndex::numFieldsPerSet);

    struct SetSuffix { const char* id; const char* name; };
    // Set 0 adds nothing, so the IDs run like "HiQ", "HiQM", "HiQS".
    constexpr SetSuffix setSuffixes[] = { { "", "" }, { "M", " mid" }, { "S", " side" } };

    // These rows serve indices 27, 28 and 29 in that order, read as switchInfo[index - 27].
    constexpr Row switchInfo[] = {
        { "ActiveChannel", "Active channel", 0.0f, 3 },
        { "Analog",        "Analog",         1.0f, 2 },
        { "On",            "On",             1.0f, 2 },
    };

    constexpr int setOf (int index) noexcept    { return index / ParameterIndex::numFieldsPerSet; }
    constexpr ParameterIndex::Field fieldOf (int index) noexcept
    {
        // For example, index 22 is set 2 (side), field 4 (hiQ).
        return ParameterIndex::Field (index % ParameterIndex::numFieldsPerSet);
    }
    constexpr bool isSetField (int index) noexcept   { return index >= 0 && index < ParameterIndex::activeChannel; }

    // The table row a parameter's default and positions come from; null
    // outside 0..29.
    const Row* rowOf (int index) noexcept
    {
        if (isSetField (index))
            return &fieldInfo[fieldOf (index)];
        if (ParameterIndex::isValid (index))
            return &switchInfo[index - ParameterIndex::activeChannel];
        return nullptr;
    }
}

float sanitise (float v) noexcept
{
    // NaN maps to 0 before the clamp, because jlimit's comparisons are all false for NaN and would
    // return it unchanged.
    if (std::isnan (v))
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, v);
}

int32_t step (float v, int maxStep) noexcept
{
    // Rounds half up by adding 0.5 and truncating. For example, 0.5 * 2 = 1.0 becomes 1.5 and then
    // 1, and 0.75 * 6 = 4.5 becomes 5.0 and then 5.
    const float scaled = v * (float) maxStep;
    return (int32_t) ((double) scaled + 0.5);
}

double padFromNormalised (float v) noexcept
{
    // Normalised 0..1 maps linearly onto -20..0 dB: 0 gives 0.1, 0.5 gives about 0.316, and 1
    // gives 1.0. The gain is 0 only for v at or below -4.
    const double dB = (1.0 - (double) v) * -20.0;
    return dB > -100.0 ? std::pow (10.0, dB * 0.05) : 0.0;
}

float padToNormalised (double gain) noexcept
{
    // The inverse of padFromNormalised: 0.1 gives -20 dB and then 0, and 1.0 gives 0 dB and then
    // 1. A gain of 0 hits the -100 dB floor and gives -4, with no clamp.
    const double dB = juce::Decibels::gainToDecibels (gain, -100.0);
    return (float) (1.0 - dB / -20.0);
}

juce::String getID (int index)
{
    if (isSetField (index))
        return juce::String (fieldInfo[fieldOf (index)].id) + setSuffixes[setOf (index)].id;
    if (ParameterIndex::isValid (index))
        return switchInfo[index - ParameterIndex::activeChannel].id;
    return {};
}

juce::String getName (int index)
{
    // The side set's low frequency keeps the main set's name.
    if (index == ParameterIndex::of (ParameterBlock::sideSet, ParameterIndex::loFreq))
        return fieldInfo[ParameterIndex::loFreq].name;
    if (isSetField (index))
        return juce::String (fieldInfo[fieldOf (index)].name) + setSuffixes[setOf (index)].name;
    if (ParameterIndex::isValid (index))
        return switchInfo[index - ParameterIndex::activeChannel].name;
    return {};
}

float getDefault (int index) noexcept
{
    // All three sets share one row per field, so they report the same default and step count.
    const auto* row = rowOf (index);
    return row != nullptr ? row->defaultValue : 0.0f;
}

int getNumSteps (int index) noexcept
{
    const auto* row = rowOf (index);
    return row != nullptr ? row->numSteps : 0;
}

float getNormalised (const ParameterBlock& block, int index) noexcept
{
    using namespace ParameterIndex;

    if (isSetField (index))
    {
        const auto& set = block.sets[setOf (index)];
        switch (fieldOf (index))
        {
            // Step fields divide by their top step, so a hiAttenFreq of 2 gives 1.0 and a hiFreq
            // of 3 gives 0.5.
            case hiAttenFreq: return (float) set.hiAttenFreq.get() * 0.5f;
            case hiAtten:     return (float) set.hiAtten.get();
            case hiBoost:     return (float) set.hiBoost.get();
            case hiFreq:      return (float) set.hiFreq.get() / 6.0f;
            case hiQ:         return (float) set.hiQ.get();
            case loBoost:     return (float) set.loBoost.get();
            case loFreq:      return (float) set.loFreq.get() * 0.5f;
            case loAtten:     return (float) set.loAtten.get();
            // padGain is stored as a linear gain, so it is converted back; a gain of about 0.955
            // gives about 0.98.
            case padGain:     return padToNormalised (set.padGain);
            // Never a real field; it falls through to return 0.
            case numFieldsPerSet: break;
        }
        return 0.0f;
    }

    switch (index)
    {
        // activeChannel values 0, 1 and 2 give 0, 0.5 and 1.
        case activeChannel: return (float) block.activeChannel.get() * 0.5f;
        case analog:        return block.analog.get() ? 1.0f : 0.0f;
        case on:            return block.on.get() ? 1.0f : 0.0f;
        default:            return 0.0f;
    }
}

void setField (ParameterSet& set, ParameterIndex::Field field, float v) noexcept
{
    using namespace ParameterIndex;

    switch (field)
    {
        // For input in 0..1, step gives 0..2 here and 0..6 for hiFreq; the value is stored without
        // a clamp.
        case hiAttenFreq: set.hiAttenFreq = step (v, 2); break;
        case hiAtten:     set.hiAtten = (double) v; break;
        case hiBoost:     set.hiBoost = (double) v; break;
        case hiFreq:      set.hiFreq = step (v, 6); break;
        case hiQ:         set.hiQ = (double) v; break;
        case loBoost:     set.loBoost = (double) v; break;
        case loFreq:      set.loFreq = step (v, 2); break;
        case loAtten:     set.loAtten = (double) v; break;
        // The stored gain is linear, and getNormalised reverses it through padToNormalised.
        case padGain:     set.padGain = padFromNormalised (v); break;
        case numFieldsPerSet: break;
    }
}
} // namespace BrastowORQ::ParameterTable
