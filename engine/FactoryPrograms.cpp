/*
 * Fills the factory program tables. Every slot is first reset to an empty name and a default
 * block. Nine programs then write the main set, and program 7 writes only the side set, with the
 * side selected for editing. Slot 0 keeps the default block under the name "Default".
 */
#include "FactoryPrograms.h"

#include "ParameterTable.h"

namespace BrastowORQ::FactoryPrograms
{
namespace
{
    // The stored values are single-precision constants widened to double.
    struct SetValues
    {
        // The step fields hiAttenFreq, hiFreq and loFreq are integer steps, padGain is already a
        // linear gain, and the rest are normalised values.
        int32_t hiAttenFreq; float hiAtten, hiBoost; int32_t hiFreq; float hiQ, loBoost;
        int32_t loFreq; float loAtten; double padGain;
    };

    // Assigns each RelaxedAtomic field on its own; the float values widen to double without
    // change.
    void assign (ParameterSet& set, const SetValues& v)
    {
        set.hiAttenFreq = v.hiAttenFreq;
        set.hiAtten     = (double) v.hiAtten;
        set.hiBoost     = (double) v.hiBoost;
        set.hiFreq      = v.hiFreq;
        set.hiQ         = (double) v.hiQ;
        set.loBoost     = (double) v.loBoost;
        set.loFreq      = v.loFreq;
        set.loAtten     = (double) v.loAtten;
        set.padGain     = v.padGain;
    }
}

void write (juce::String (&names)[numPrograms], ParameterBlock (&blocks)[numPrograms])
{
    using ParameterTable::padFromNormalised;

    for (int i = 0; i < numPrograms; ++i)
    {
        names[i] = {};
        blocks[i] = ParameterBlock();
    }

    // Normalised 0.98 gives (1 - 0.98) * -20 = -0.4 dB, about 0.955 linear, which programs 5 and 6
    // share.
    const double drumBusPad = padFromNormalised (0.98f);
    // Programs 2 and 3 use exactly these values.
    const SetValues brightOverheads { 1, 0.636f, 0.643f, 3, 1.0f, 0.2679707f, 1, 0.07f, 1.0 };

    struct MainSetProgram { int number; const char* name; SetValues main; };
    const MainSetProgram mainSetPrograms[] = {
        { 1, "BASS- Guitar",             { 1, 1.0f, 1.0f, 0, 0.268f, 0.524f, 1, 0.022f, padFromNormalised (0.876f) } },
        { 2, "DRUMS- Bright Overheads",  brightOverheads },
        { 3, "DRUMS- Kick Rock",         brightOverheads },
        { 4, "DRUMS- Snare Deep",        { 1, 0.671875f, 0.8015117f, 3, 0.772f, 1.0f, 1, 0.6658438f, 1.0 } },
        { 5, "MIX- Drum Bus",            { 0, 0.212f, 0.592f, 1, 0.8328281f, 0.17550005f, 1, 0.068f, drumBusPad } },
        { 6, "MIX- Master Bus Enhancer", { 1, 0.212f, 0.592f, 1, 0.8328281f, 0.17550005f, 0, 0.068f, drumBusPad } },
        { 8, "VOCALS- Airy Lead",        { 2, 0.12890625f, 1.0f, 6, 0.34040624f, 0.018f, 1, 0.0f, 1.0 } },
        { 9, "VOCALS- Female",           { 1, 0.28304687f, 0.41349995f, 4, 0.90000004f, 0.108f, 1, 0.08528906f, 1.0 } },
        { 10, "VOCALS- Male",            { 1, 0.572f, 0.439f, 3, 1.0f, 0.126f, 1, 0.058f, 1.0 } },
    };

    names[0] = "Default";

    for (const auto& program : mainSetPrograms)
    {
        names[program.number] = program.name;
        assign (blocks[program.number].sets[ParameterBlock::mainSet], program.main);
    }

    // The stereo spread works on the side signal alone.
    names[7] = "MIX- Stereo High Spread";
    // Value 2 selects editing of the side set, which is the only set this program changes from the
    // default.
    blocks[7].activeChannel = 2;
    assign (blocks[7].sets[ParameterBlock::sideSet],
            { 1, 0.064140625f, 0.388f, 5, 0.7806406f, 0.01025390625f, 0, 0.0f, 1.0 });
}
} // namespace BrastowORQ::FactoryPrograms
