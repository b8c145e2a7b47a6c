/*
 * Checks a 30-parameter processor end to end: the table of IDs, names and defaults, how normalised
 * values become stored steps, gains and switches, the 11 factory programs, and the settings
 * document saved as XML inside the framework's binary envelope and read back. The tables at the
 * top hold the expected values, and the helpers flatten a set into an array, build an envelope
 * with any stated length, and snapshot every parameter. Most tests build a prepared processor with
 * one or two inputs, drive it through setParameter, setCurrentProgram or restoreState, then
 * compare currentParameters or a before-snapshot.
 */
#include "EngineTestSupport.h"

#include "engine/ParameterTable.h"
#include "engine/SettingsDocument.h"
#include "engine/XmlSafety.h"

#include <gtest/gtest.h>

#include <array>

using namespace BrastowORQ;

namespace
{
// One expected parameter: its index, the ID that also names its attribute in the settings
// document, its display name and its normalised default.
struct ParameterRow { int index; const char* id; const char* name; float defaultValue; };

// Three blocks of nine (main, mid, side) are followed by the three global switches. Within each
// block the order matches the field order of SetValues and valuesOf, so a field's row is set * 9 +
// field, for example side HiFreq at 2 * 9 + 3 = 21.
const ParameterRow parameterTable[] = {
    { 0, "HiAttenFreq", "Hi atten. freq.", 0.5f },       { 1, "HiAtten", "Hi attenuation", 0.0f },
    { 2, "HiBoost", "Hi boost", 0.0f },                   { 3, "HiFreq", "Hi frequency", 0.5f },
    { 4, "HiQ", "Hi Q", 0.5f },                           { 5, "LoBoost", "Lo boost", 0.0f },
    { 6, "LoFreq", "Lo frequency", 0.5f },                { 7, "LoAtten", "Lo attenuation", 0.0f },
    { 8, "Pad", "Pad", 1.0f },
    { 9, "HiAttenFreqM", "Hi atten. freq. mid", 0.5f },   { 10, "HiAttenM", "Hi attenuation mid", 0.0f },
    { 11, "HiBoostM", "Hi boost mid", 0.0f },             { 12, "HiFreqM", "Hi frequency mid", 0.5f },
    { 13, "HiQM", "Hi Q mid", 0.5f },                     { 14, "LoBoostM", "Lo boost mid", 0.0f },
    { 15, "LoFreqM", "Lo frequency mid", 0.5f },          { 16, "LoAttenM", "Lo attenuation mid", 0.0f },
    { 17, "PadM", "Pad mid", 1.0f },
    { 18, "HiAttenFreqS", "Hi atten. freq. side", 0.5f }, { 19, "HiAttenS", "Hi attenuation side", 0.0f },
    { 20, "HiBoostS", "Hi boost side", 0.0f },            { 21, "HiFreqS", "Hi frequency side", 0.5f },
    { 22, "HiQS", "Hi Q side", 0.5f },                    { 23, "LoBoostS", "Lo boost side", 0.0f },
    { 24, "LoFreqS", "Lo frequency", 0.5f },              { 25, "LoAttenS", "Lo attenuation side", 0.0f },
    { 26, "PadS", "Pad side", 1.0f },
    { 27, "ActiveChannel", "Active channel", 0.0f },      { 28, "Analog", "Analog", 1.0f },
    { 29, "On", "On", 1.0f },
};

// One set's nine values as the factory table writes them: steps, then
// single-precision amounts widened to double, and the pad's linear gain.
struct SetValues
{
    // The step fields are the stored integers, not normalised values, so a program row states them
    // exactly as the processor keeps them.
    int32_t hiAttenFreq; float hiAtten, hiBoost; int32_t hiFreq; float hiQ, loBoost; int32_t loFreq; float loAtten;
    double padGain;
};

// These match the normalised defaults under the step rules tested below: 0.5 gives HiAttenFreq
// round(0.5 * 2) = 1, HiFreq round(0.5 * 6) = 3, LoFreq 1, and Pad 1.0 gives gain 1.0.
constexpr SetValues defaultSet { 1, 0.0f, 0.0f, 3, 0.5f, 0.0f, 1, 0.0f, 1.0 };

// No mid set is listed, because the mid set of every program is checked against defaultSet.
struct ProgramRow { const char* name; SetValues main; int32_t activeChannel; SetValues side; };

// Rows are in program index order, so a row's position is the index passed to setCurrentProgram
// and the name getProgramName must return.
const ProgramRow programTable[] = {
    { "Default",                  defaultSet, 0, defaultSet },
    { "BASS- Guitar",             { 1, 1.0f, 1.0f, 0, 0.268f, 0.524f, 1, 0.022f, 0.7516228717364432 }, 0, defaultSet },
    { "DRUMS- Bright Overheads",  { 1, 0.636f, 0.643f, 3, 1.0f, 0.2679707f, 1, 0.07f, 1.0 }, 0, defaultSet },
    { "DRUMS- Kick Rock",         { 1, 0.636f, 0.643f, 3, 1.0f, 0.2679707f, 1, 0.07f, 1.0 }, 0, defaultSet },
    { "DRUMS- Snare Deep",        { 1, 0.671875f, 0.8015117f, 3, 0.772f, 1.0f, 1, 0.6658438f, 1.0 }, 0, defaultSet },
    { "MIX- Drum Bus",            { 0, 0.212f, 0.592f, 1, 0.8328281f, 0.17550005f, 1, 0.068f, 0.9549926279631119 }, 0, defaultSet },
    { "MIX- Master Bus Enhancer", { 1, 0.212f, 0.592f, 1, 0.8328281f, 0.17550005f, 0, 0.068f, 0.9549926279631119 }, 0, defaultSet },
    { "MIX- Stereo High Spread",  defaultSet, 2, { 1, 0.064140625f, 0.388f, 5, 0.7806406f, 0.01025390625f, 0, 0.0f, 1.0 } },
    { "VOCALS- Airy Lead",        { 2, 0.12890625f, 1.0f, 6, 0.34040624f, 0.018f, 1, 0.0f, 1.0 }, 0, defaultSet },
    { "VOCALS- Female",           { 1, 0.28304687f, 0.41349995f, 4, 0.90000004f, 0.108f, 1, 0.08528906f, 1.0 }, 0, defaultSet },
    { "VOCALS- Male",             { 1, 0.572f, 0.439f, 3, 1.0f, 0.126f, 1, 0.058f, 1.0 }, 0, defaultSet },
};

// Widens the three step fields to double so one loop can compare all nine values of a table set
// with a live set.
std::array<double, 9> valuesOf (const SetValues& v)
{
    return { (double) v.hiAttenFreq, v.hiAtten, v.hiBoost, (double) v.hiFreq, v.hiQ, v.loBoost, (double) v.loFreq,
             v.loAtten, v.padGain };
}

// Same field order as the overload above, so the indexes of the two arrays line up.
std::array<double, 9> valuesOf (const ParameterSet& s)
{
    return { (double) s.hiAttenFreq, s.hiAtten, s.hiBoost, (double) s.hiFreq, s.hiQ, s.loBoost, (double) s.loFreq,
             s.loAtten, s.padGain };
}

// `text` in the framework's settings envelope, announcing `statedLength`
// bytes of text (its own length unless given).
juce::MemoryBlock envelope (const juce::String& text, int statedLength = -1)
{
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream out (bytes, false);
    // Mark, stated length, UTF-8 text, then a zero byte. A stated length shorter or longer than
    // the text lets a test announce bytes that are not there.
    out.writeInt (0x21324356);
    out.writeInt (statedLength < 0 ? (int) text.getNumBytesAsUTF8() : statedLength);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    // The terminating zero is not counted in the stated length.
    out.writeByte (0);
    return bytes;
}

// Snapshot of every normalised value, used to show that a refused restore changed nothing.
std::vector<float> parameterValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (int i = 0; i < processor.getNumParameters(); ++i)
        values.push_back (processor.getParameter (i));
    return values;
}
} // namespace

// Uses an unprepared processor, so the values checked are those of a freshly constructed one.
TEST (Parameters, TableOfIdsNamesDefaultsAndFreshValues)
{
    BrastowOrqAudioProcessor processor;
    ASSERT_EQ (processor.getNumParameters(), 30);

    for (const auto& row : parameterTable)
    {
        SCOPED_TRACE (row.id);
        EXPECT_EQ (processor.getParameterID (row.index), row.id);
        EXPECT_EQ (processor.getParameterName (row.index), row.name);
        EXPECT_FLOAT_EQ (processor.getParameterDefaultValue (row.index), row.defaultValue);
        // A fresh value must equal the default to 1e-6, so construction applies the defaults
        // through the same conversion that getParameter reads back.
        EXPECT_NEAR (processor.getParameter (row.index), row.defaultValue, 1e-6);
        // No parameter supplies display text.
        EXPECT_EQ (processor.getParameterText (row.index), "");
    }

    // Indexes just below, just above and far beyond 0..29 all report empty names and zero values
    // rather than reading past the table.
    for (int outside : { -1, 30, 1000 })
    {
        EXPECT_EQ (processor.getParameterID (outside), "");
        EXPECT_EQ (processor.getParameterName (outside), "");
        EXPECT_EQ (processor.getParameter (outside), 0.0f);
        EXPECT_EQ (processor.getParameterDefaultValue (outside), 0.0f);
        processor.setParameter (outside, 1.0f);   // ignored
    }
}

TEST (Parameters, StepsPadAndSwitchConversions)
{
    auto processor = test::makePreparedProcessor (2);
    auto& main = processor->currentParameters.sets[0];

    struct StepCase { int index; float v; int32_t expected; };
    for (auto c : { StepCase { 0, 0.25f, 1 }, { 0, 0.2499f, 0 }, { 0, 1.0f, 2 }, { 3, 1.0f, 6 },
                    { 3, 0.5f, 3 }, { 3, 0.08f, 0 }, { 3, 0.09f, 1 }, { 6, 0.75f, 2 } })
    {
        processor->setParameter (c.index, c.v);
        // Picks the field that belongs to the parameter index under test: 0 HiAttenFreq, 3 HiFreq,
        // and otherwise 6 LoFreq.
        const int32_t stored = c.index == 0 ? main.hiAttenFreq : c.index == 3 ? main.hiFreq : main.loFreq;
        EXPECT_EQ (stored, c.expected) << "index " << c.index << " v " << c.v;
    }

    // The pad follows gain = 10^(v - 1): 0 gives 0.1, 1 gives 1.0, and 0.5 gives 10^-0.5, about
    // 0.316. Reading the value back inverts the gain to the same normalised value.
    processor->setParameter (8, 0.0f);
    EXPECT_NEAR (main.padGain, 0.1, 1e-12);
    EXPECT_NEAR (processor->getParameter (8), 0.0f, 1e-6);
    processor->setParameter (8, 1.0f);
    EXPECT_DOUBLE_EQ (main.padGain, 1.0);
    processor->setParameter (8, 0.5f);
    EXPECT_NEAR (main.padGain, std::pow (10.0, -0.5), 1e-12);
    EXPECT_NEAR (processor->getParameter (8), 0.5f, 1e-6);

    processor->setParameter (28, 0.0f);
    EXPECT_FALSE (processor->currentParameters.analog);
    // The analog switch reaches the filters of sets 1 and 2 as well as the stored flag.
    EXPECT_FALSE (processor->getFilters (1).isAnalogMode());
    processor->setParameter (28, 0.5f);    // the test is >= 0.5
    EXPECT_TRUE (processor->currentParameters.analog);
    EXPECT_TRUE (processor->getFilters (2).isAnalogMode());
    processor->setParameter (29, 0.49f);
    EXPECT_FALSE (processor->currentParameters.on);

    // ActiveChannel has three steps, so 1.0 stores 2, and step 2 reads back as exactly 1.0.
    processor->setParameter (27, 1.0f);
    EXPECT_EQ (processor->currentParameters.activeChannel, 2);
    EXPECT_FLOAT_EQ (processor->getParameter (27), 1.0f);
}

// Values outside 0..1 are limited first: 5 and +infinity act as 1, -3 acts as 0, and NaN also acts
// as 0. So a three-step parameter stores 2 or 0, and an amount stores exactly 1.0 or 0.0.
TEST (Parameters, ValuesFromOutsideAreLimitedToTheNormalisedRange)
{
    auto processor = test::makePreparedProcessor (2);
    auto& block = processor->currentParameters;

    struct Case { float v; int32_t step2; double amount; };
    for (auto c : { Case { 5.0f, 2, 1.0 }, { -3.0f, 0, 0.0 }, { std::nanf (""), 0, 0.0 },
                    { std::numeric_limits<float>::infinity(), 2, 1.0 } })
    {
        processor->setParameter (27, c.v);
        processor->setParameter (0, c.v);
        processor->setParameter (1, c.v);
        processor->setParameter (8, c.v);
        EXPECT_EQ (block.activeChannel, c.step2);
        EXPECT_EQ (block.sets[0].hiAttenFreq, c.step2);
        EXPECT_EQ (block.sets[0].hiAtten, c.amount);
        // Whatever comes in, the pad gain stays between the gains for 0 (0.1) and 1 (1.0).
        EXPECT_GE (block.sets[0].padGain, 0.1 - 1e-12);
        EXPECT_LE (block.sets[0].padGain, 1.0);
    }
}

TEST (Parameters, OneInputKeepsStereoOnlyStateOff)
{
    // A processor prepared for a single input.
    auto processor = test::makePreparedProcessor (1);
    processor->setParameter (27, 1.0f);
    // With one input the active channel stays 0 even when asked for step 2.
    EXPECT_EQ (processor->currentParameters.activeChannel, 0);

    // The mid set is stored but its filters are not designed.
    const auto midPeak = [&] { return processor->getFilters (1).getChannelState (0)->highBoost.getCoefficients(); };
    // The mid set's coefficients are copied before the change, so the raw bytes can be compared
    // afterwards.
    const auto before = midPeak();
    processor->setParameter (11, 1.0f);
    EXPECT_EQ (processor->currentParameters.sets[1].hiBoost, 1.0);
    // memcmp of the whole coefficient array: any change in the mid filter's design would show up
    // here.
    EXPECT_EQ (std::memcmp (before.coefficients, midPeak().coefficients, sizeof (before.coefficients)), 0);

    // The main set is designed whatever the channel count.
    const auto mainPeak = processor->getFilters (0).getChannelState (0)->highBoost.getCoefficients();
    processor->setParameter (2, 1.0f);
    EXPECT_NE (std::memcmp (mainPeak.coefficients,
                            processor->getFilters (0).getChannelState (0)->highBoost.getCoefficients().coefficients,
                            sizeof (mainPeak.coefficients)), 0);

    // Program 7 stores active channel 2 in its table, but loading it with one input still leaves
    // 0.
    processor->setCurrentProgram (7);
    EXPECT_EQ (processor->currentParameters.activeChannel, 0);
}

// Program names come in table order. Indexes outside 0..10 give an empty name, and program 0 is
// current at start.
TEST (Programs, NamesValuesAndSelection)
{
    auto processor = test::makePreparedProcessor (2);
    const char* names[] = { "Default", "BASS- Guitar", "DRUMS- Bright Overheads", "DRUMS- Kick Rock",
                            "DRUMS- Snare Deep", "MIX- Drum Bus", "MIX- Master Bus Enhancer",
                            "MIX- Stereo High Spread", "VOCALS- Airy Lead", "VOCALS- Female", "VOCALS- Male" };
    ASSERT_EQ (processor->getNumPrograms(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (processor->getProgramName (i), names[i]);
    EXPECT_EQ (processor->getProgramName (11), "");
    EXPECT_EQ (processor->getProgramName (-1), "");
    EXPECT_EQ (processor->getCurrentProgram(), 0);

    // Program 1 spot values, as stored single-precision constants.
    processor->setCurrentProgram (1);
    const auto& main = processor->currentParameters.sets[0];
    // Exact equality holds because each stored amount is the single-precision constant widened to
    // double, not a double literal.
    EXPECT_EQ (main.hiQ, (double) 0.268f);
    EXPECT_EQ (main.loAtten, (double) 0.022f);
    EXPECT_NEAR (main.padGain, 0.7516228717364432, 1e-15);
    EXPECT_EQ (main.hiFreq, 0);

    processor->setCurrentProgram (5);
    EXPECT_NEAR (processor->currentParameters.sets[0].padGain, 0.9549926279631119, 1e-15);
    EXPECT_EQ (processor->currentParameters.sets[0].hiAttenFreq, 0);

    processor->setCurrentProgram (9);
    // 0.90000004f is above 0.9f, which proves the stored value is that exact float and not a
    // rounded 0.9.
    EXPECT_EQ (processor->currentParameters.sets[0].hiQ, (double) 0.90000004f);
    EXPECT_GT ((float) processor->currentParameters.sets[0].hiQ, 0.9f);

    // Programs 2 and 3 are the same values.
    std::vector<float> two, three;
    // Reads all 30 normalised values after each of the two programs whose table rows are
    // identical.
    processor->setCurrentProgram (2);
    for (int i = 0; i < 30; ++i) two.push_back (processor->getParameter (i));
    processor->setCurrentProgram (3);
    for (int i = 0; i < 30; ++i) three.push_back (processor->getParameter (i));
    EXPECT_EQ (two, three);

    // Program 7 is the only one that changes the side set and active channel, and its main set
    // stays at the defaults.
    processor->setCurrentProgram (7);
    EXPECT_EQ (processor->currentParameters.activeChannel, 2);
    EXPECT_EQ (processor->currentParameters.sets[2].hiFreq, 5);
    EXPECT_EQ (processor->currentParameters.sets[2].loBoost, 0.01025390625);
    EXPECT_EQ (processor->currentParameters.sets[0].hiBoost, 0.0);

    // Program numbers are clamped rather than refused: 42 selects 10 and -1 selects 0, each
    // loading that program's values.
    processor->setCurrentProgram (42);
    EXPECT_EQ (processor->getCurrentProgram(), 10);
    EXPECT_EQ (processor->currentParameters.sets[0].hiAtten, (double) 0.572f);
    processor->setCurrentProgram (-1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->currentParameters.sets[0].hiAtten, 0.0);

    // Nothing holds a program change off: a quick succession all lands.
    for (int n : { 4, 8, 4, 8 })
    {
        // Programs 4 and 8 differ in HiFreq (3 and 6), so each switch is visible at once.
        processor->setCurrentProgram (n);
        EXPECT_EQ (processor->currentParameters.sets[0].hiFreq, n == 4 ? 3 : 6);
    }
}

// The mid set is checked against defaultSet, and the analog and on switches must be set after
// every program.
TEST (Programs, EveryProgramHoldsItsTableValues)
{
    // Each program after a different one, so nothing is left over from the last.
    auto processor = test::makePreparedProcessor (2);
    const auto& block = processor->currentParameters;

    for (int n = 0; n < 11; ++n)
    {
        const auto& row = programTable[n];
        SCOPED_TRACE (row.name);
        // (n + 7) % 11 is never n, since 7 is not a multiple of 11. For example n = 4 first loads
        // 0 and then 4, so a value left over from the earlier program would fail.
        processor->setCurrentProgram ((n + 7) % 11);
        processor->setCurrentProgram (n);
        EXPECT_EQ (processor->getProgramName (n), row.name);

        const SetValues* expectedSets[] = { &row.main, &defaultSet, &row.side };
        for (int set = 0; set < 3; ++set)
        {
            const auto expected = valuesOf (*expectedSets[set]), actual = valuesOf (block.sets[set]);
            // Within 1e-15, steps and widened floats must match exactly. The failure message names
            // the parameter through set * 9 + field.
            for (int field = 0; field < 9; ++field)
                EXPECT_NEAR (actual[(size_t) field], expected[(size_t) field], 1e-15)
                    << parameterTable[set * 9 + field].id;
        }

        // Only program 7 stores a nonzero active channel; its table row gives 2.
        EXPECT_EQ (block.activeChannel, row.activeChannel);
        EXPECT_TRUE (block.analog);
        EXPECT_TRUE (block.on);
    }
}

// Checks the tag, a Version attribute first, then one attribute per parameter in index order, 31
// in all.
TEST (SettingsDocument, AttributesInIndexOrder)
{
    BrastowOrqAudioProcessor processor;
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MTZORQ310SETTINGS");
    // Exactly 31 attributes, so the document holds nothing beyond Version and the 30 IDs.
    ASSERT_EQ (xml->getNumAttributes(), 31);
    EXPECT_EQ (xml->getAttributeName (0), "Version");
    EXPECT_EQ (xml->getAttributeValue (0), "1.0.2");

    for (int i = 0; i < 30; ++i)
        EXPECT_EQ (xml->getAttributeName (i + 1), parameterTable[i].id);

    // Attributes hold normalised values, not stored steps or gains: HiAttenFreq is 0.5, not its
    // step 1.
    EXPECT_EQ (xml->getDoubleAttribute ("HiAttenFreq"), 0.5);
    EXPECT_EQ (xml->getDoubleAttribute ("Pad"), 1.0);
    EXPECT_EQ (xml->getDoubleAttribute ("Analog"), 1.0);
}

TEST (SettingsDocument, RoundTripRestoresEveryValue)
{
    auto source = test::makePreparedProcessor (2);
    source->setCurrentProgram (7);
    // (i * 37) % 100 / 100 spreads distinct values over the three sets, for example i = 1 gives
    // 0.37 and i = 3 gives 0.11. Parameters 27 and 29 keep program 7's values, and 28 is turned
    // off.
    for (int i = 0; i < 27; ++i)
        source->setParameter (i, (float) ((i * 37) % 100) / 100.0f);
    source->setParameter (28, 0.0f);

    juce::MemoryBlock state;
    source->getStateInformation (state);

    auto restored = test::makePreparedProcessor (2);
    // Restores into a second prepared processor that starts from program 0, so each matching value
    // comes from the document.
    restored->setStateInformation (state.getData(), (int) state.getSize());

    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR (restored->getParameter (i), source->getParameter (i), 1e-6) << "parameter " << i;
}

// Fresh takes every damaged or foreign input in turn and must still report all defaults. Then the
// processor at program 4 reloads its own document and must report its earlier values.
TEST (SettingsDocument, ForeignOrDamagedBytesChangeNothing)
{
    auto processor = test::makePreparedProcessor (2);
    processor->setCurrentProgram (4);
    std::vector<float> before;
    for (int i = 0; i < 30; ++i) before.push_back (processor->getParameter (i));

    juce::MemoryBlock good;
    processor->getStateInformation (good);

    juce::MemoryBlock otherTag;
    // A well-formed envelope whose root element has a different name.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SOMETHINGELSE"), otherTag);

    juce::MemoryBlock partial;   // a document that names only some values, one of them not a number
    {
        juce::XmlElement xml ("MTZORQ310SETTINGS");
        xml.setAttribute ("HiBoost", "not a number");
        xml.setAttribute ("Unknown", 0.25);
        juce::AudioProcessor::copyXmlToBinary (xml, partial);
    }

    // A stored document that declares a self-referring entity: the parser
    // would recurse until the stack runs out.
    const auto entities = envelope ("<!DOCTYPE MTZORQ310SETTINGS [<!entity a \"&a;\">]>"
                                    "<MTZORQ310SETTINGS Version=\"1.0.2\" Pad=\"0\">&a;</MTZORQ310SETTINGS>");

    // A short byte string that is not a document the processor wrote.
    const char garbage[] = "\x43\x56\x32\x21\xff\xff\xff\x7f<MTZ";
    // Null data, zero length, only the eight header bytes, half the good document, then the four
    // crafted inputs.
    std::vector<std::pair<const void*, int>> inputs = {
        { nullptr, 0 }, { good.getData(), 0 }, { good.getData(), 8 },
        { good.getData(), (int) good.getSize() / 2 }, { garbage, (int) sizeof (garbage) },
        { otherTag.getData(), (int) otherTag.getSize() }, { partial.getData(), (int) partial.getSize() },
        { entities.getData(), (int) entities.getSize() },
    };

    auto fresh = test::makePreparedProcessor (2);
    for (auto [data, size] : inputs)
        fresh->setStateInformation (data, size);

    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR (fresh->getParameter (i), fresh->getParameterDefaultValue (i), 1e-6) << "parameter " << i;

    // Shows that the good bytes are still accepted after the refused inputs, and that they restore
    // program 4's values.
    processor->setStateInformation (good.getData(), (int) good.getSize());
    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR (processor->getParameter (i), before[(size_t) i], 1e-6);
}

TEST (SettingsDocument, RefusesWhatIsNotItsOwnDocument)
{
    // Every refused document carries values that would change the target if
    // any were taken; the settings' own document with them is the control.
    const auto withValues = [] (juce::XmlElement& xml)
    {
        // The five attributes are set to values that differ from program 4 for all but
        // ActiveChannel. For example HiBoost 1.0, Pad 0 and both switches 0.
        xml.setAttribute ("Version", "1.0.2");
        for (const char* id : { "HiBoost", "Pad", "ActiveChannel", "Analog", "On" })
            xml.setAttribute (id, juce::String (id) == "HiBoost" ? 1.0 : 0.0);
    };
    const auto envelope = [] (const juce::XmlElement& xml)
    {
        juce::MemoryBlock bytes;
        juce::AudioProcessor::copyXmlToBinary (xml, bytes);
        return bytes;
    };

    juce::XmlElement own ("MTZORQ310SETTINGS"), otherRoot ("SOMETHINGELSE"), wrapped ("PLUGINSTATE");
    withValues (own);
    withValues (otherRoot);
    withValues (*wrapped.createNewChildElement ("MTZORQ310SETTINGS"));

    const auto ownBytes = envelope (own);
    juce::MemoryBlock otherMagic = ownBytes;
    // Flipping the low bit of the first byte changes only the envelope's mark and leaves the text
    // intact.
    otherMagic[0] = (char) (otherMagic[0] ^ 1);
    const auto text = own.toString();
    // The XML text with its terminating zero but no mark or length ahead of it.
    juce::MemoryBlock bare (text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);

    struct Case { const char* name; juce::MemoryBlock bytes; bool accepted; };
    // Only the processor's own document is accepted. Another root, its element nested inside
    // another, a wrong mark, bare text and an empty block are all refused.
    const Case cases[] = {
        { "its own document", ownBytes, true },
        { "another root element", envelope (otherRoot), false },
        { "its element inside another", envelope (wrapped), false },
        { "another envelope mark", otherMagic, false },
        { "the text without its envelope", bare, false },
        { "nothing", {}, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = test::makePreparedProcessor (2);
        processor->setCurrentProgram (4);
        std::vector<float> before;
        for (int i = 0; i < 30; ++i)
            before.push_back (processor->getParameter (i));

        // restoreState reports acceptance. Acceptance must match the case, and a refusal must
        // leave every value as it was.
        EXPECT_EQ (processor->restoreState (c.bytes.getData(), (int) c.bytes.getSize()), c.accepted);

        int changed = 0;
        for (int i = 0; i < 30; ++i)
            changed += processor->getParameter (i) != before[(size_t) i] ? 1 : 0;
        EXPECT_EQ (changed, c.accepted ? 4 : 0);   // HiBoost, Pad, Analog and On (ActiveChannel is 0 already)
    }
}

// The document's text is read as UTF-8 up to its terminating zero: text that
// is not UTF-8, or has no zero within the data, is refused before any of it
// is parsed; well-formed characters beyond ASCII are read.
TEST (SettingsDocument, TextThatIsNotUtf8OrNotTerminatedIsRefused)
{
    // The Pad value 0.25 is the sign of acceptance. A refused document leaves Pad at its default
    // of 1.0, as the check at the end of the loop expects.
    const std::string good = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MTZORQ310SETTINGS Version=\"1.0.2\" Pad=\"0.25\"/>";
    // This envelope states the text's byte count without the zero, and it can leave the zero out
    // to test a document with no terminator.
    const auto envelope = [] (const std::string& text, bool terminated)
    {
        juce::MemoryBlock bytes;
        juce::MemoryOutputStream out (bytes, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) text.size());
        out.write (text.data(), text.size());
        if (terminated)
            out.writeByte (0);
        // Flushes so that the block holds exactly the bytes written when it is copied out.
        out.flush();
        return bytes;
    };
    // Inserts bytes just before the first occurrence of mark. The mark 2" first occurs at the end
    // of Version="1.0.2", so the multi-byte case goes into Version and leaves Pad readable as
    // 0.25.
    const auto withAt = [&good] (const std::string& mark, const std::string& bytes)
    {
        auto text = good;
        return text.insert (text.find (mark), bytes);
    };

    struct Case { const char* name; std::string text; bool terminated; bool taken; };
    // The mark 25" places the byte between "0." and "25", and the mark 0.25 places it before the
    // Pad value. Each inserted sequence is the kind the case's name states.
    const Case cases[] = {
        { "well formed", good, true, true },
        { "two, three and four bytes in a value", withAt ("2\"", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), true, true },
        { "a lone lead byte at the end", good + "\xC3", true, false },
        { "a lead byte inside a value", withAt ("25\"", "\xE2"), true, false },
        { "a lead byte before the closing mark", withAt ("/>", "\xF0"), true, false },
        { "a sequence cut short", withAt ("0.25", "\xE2\x82"), true, false },
        { "a continuation byte alone", withAt ("0.25", "\x80"), true, false },
        { "an overlong form", withAt ("0.25", "\xC0\xAF"), true, false },
        { "a surrogate", withAt ("0.25", "\xED\xA0\x80"), true, false },
        { "beyond U+10FFFF", withAt ("0.25", "\xF4\x90\x80\x80"), true, false },
        { "no terminating zero", good, false, false },
        { "a lead byte at the end and no zero", good + "\xF0", false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = test::makePreparedProcessor (2);
        const auto bytes = envelope (c.text, c.terminated);
        EXPECT_EQ (processor->restoreState (bytes.getData(), (int) bytes.getSize()), c.taken);
        // Pad, parameter 8, is read back as 0.25 when the document is taken and as its default of
        // 1.0 when it is refused.
        EXPECT_NEAR (processor->getParameter (8), c.taken ? 0.25f : 1.0f, 1e-6);
    }
}

// The source's document is cut at every byte and at every character. Misnamed or unclosed roots
// are tried too, and each must be refused with the target untouched. Two whole variants must still
// be read.
TEST (SettingsDocument, ADocumentCutShortOrMisnamedIsRefusedAndChangesNothing)
{
    auto source = test::makePreparedProcessor (2);
    source->setCurrentProgram (7);
    source->setParameter (28, 0.0f);
    juce::MemoryBlock good;
    source->getStateInformation (good);
    // Skips the eight header bytes and drops the trailing zero, leaving just the XML text.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (good.getData()) + 8, (int) good.getSize() - 9);
    ASSERT_TRUE (text.endsWith ("/>"));

    auto target = test::makePreparedProcessor (2);
    target->setCurrentProgram (4);
    const auto before = parameterValues (*target);
    // Because nothing is applied on refusal, one snapshot serves for every call. An accepted input
    // would also change the snapshot and fail every later check.
    const auto refuses = [&] (const void* data, int size)
    {
        const bool applied = target->restoreState (data, size);
        return ! applied && parameterValues (*target) == before;
    };

    // Every cut of the bytes (the envelope then announces more than is there).
    for (int size = 1; size < (int) good.getSize() - 1; ++size)
        EXPECT_TRUE (refuses (good.getData(), size)) << size << " of " << good.getSize() << " bytes";

    // Every cut of the text inside an envelope that agrees with it.
    for (int length = 1; length < text.length(); ++length)
    {
        // Here the stated length matches the shortened text, so only the XML itself is incomplete.
        const auto cut = envelope (text.substring (0, length));
        EXPECT_TRUE (refuses (cut.getData(), (int) cut.getSize())) << text.substring (0, length);
    }

    // A root element named otherwise than exactly, or an element not closed.
    for (const char* damaged : { "<mtzorq310settings Pad=\"0.5\"/>", "<MTZORQ310Settings Pad=\"0.5\"/>",
                                 "<MTZORQ310SETTINGS Pad=\"0.5\">", "<MTZORQ310SETTINGS Pad=\"0.5\"><X/>",
                                 "<MTZORQ310SETTINGS Pad=\"0.5\" ", "<MTZORQ310SETTINGS Pad=" })
    {
        // Covers a lower-case name, a mixed-case name, a start tag with no end, an unknown child
        // with no end, and attributes cut off at two points.
        const auto bytes = envelope (damaged);
        EXPECT_TRUE (refuses (bytes.getData(), (int) bytes.getSize())) << damaged;
    }

    // Whole documents in other forms are still read: a closing tag, space
    // after the element.
    for (const char* whole : { "<MTZORQ310SETTINGS Pad=\"0.5\"></MTZORQ310SETTINGS>",
                               "<MTZORQ310SETTINGS Pad=\"0.5\"/>\n " })
    {
        // A fresh target starts with Pad at 1.0, so reading 0.5 shows the document was applied.
        const auto bytes = envelope (whole);
        auto fresh = test::makePreparedProcessor (2);
        EXPECT_TRUE (fresh->restoreState (bytes.getData(), (int) bytes.getSize())) << whole;
        EXPECT_NEAR (fresh->getParameter (8), 0.5f, 1e-6);
    }
}

// A value that cannot be read as a number leaves only its own parameter as it was, and the rest of
// the document still applies.
TEST (SettingsDocument, ADamagedNumberLeavesItsParameterAndRestoresTheRest)
{
    auto source = test::makePreparedProcessor (2);
    source->setCurrentProgram (7);
    source->setParameter (28, 0.0f);
    juce::MemoryBlock state;
    source->getStateInformation (state);
    const auto document = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (document, nullptr);

    // Strings that are not numbers or that overflow a double. The empty string and a lone space
    // count as damaged too.
    const char* const damaged[] = { ".", "-", "e", "+", "--1", "1-", "0.5.5", "1e999", "-1e999", "0x1", "", " " };
    // One switch, the main pad and a mid amount, so the rule is checked across kinds of parameter.
    const int parameters[] = { 29 /* On */, 8 /* Pad */, 11 /* HiBoostM */ };

    for (const char* text : damaged)
        for (int damagedIndex : parameters)
        {
            SCOPED_TRACE (juce::String (parameterTable[damagedIndex].id) + "=\"" + text + "\"");
            auto xml = *document;
            xml.setAttribute (parameterTable[damagedIndex].id, text);
            juce::MemoryBlock bytes;
            juce::AudioProcessor::copyXmlToBinary (xml, bytes);

            auto target = test::makePreparedProcessor (2);
            target->setCurrentProgram (4);
            // Pad and HiBoostM are set to 0.6, which differs from what program 7 stores, so a kept
            // value can be told apart from one read from the document.
            target->setParameter (8, 0.6f);
            target->setParameter (11, 0.6f);
            // The damaged parameter must still report this value after the restore.
            const float kept = target->getParameter (damagedIndex);
            target->setStateInformation (bytes.getData(), (int) bytes.getSize());

            for (int i = 0; i < 30; ++i)
                EXPECT_NEAR (target->getParameter (i), i == damagedIndex ? kept : source->getParameter (i), 1e-6)
                    << "parameter " << i;
        }

    // Numbers in every form a document may hold are still read.
    struct Written { const char* text; float value; };
    // Leading and trailing spaces, a plus sign, an exponent and negative zero are all read. 7 is
    // read and limited to 1.
    for (auto [text, value] : { Written { "0.25", 0.25f }, Written { " +0.5 ", 0.5f }, Written { "2.5e-1", 0.25f },
                                Written { "1", 1.0f }, Written { "-0", 0.0f }, Written { "7", 1.0f } })
    {
        auto xml = *document;
        xml.setAttribute ("HiAtten", text);
        juce::MemoryBlock bytes;
        juce::AudioProcessor::copyXmlToBinary (xml, bytes);
        auto target = test::makePreparedProcessor (2);
        target->setStateInformation (bytes.getData(), (int) bytes.getSize());
        EXPECT_FLOAT_EQ (target->getParameter (1), value) << text;
    }
}

// Every document the plug-in writes, from every program, is plain XML and is
// taken again.
TEST (SettingsDocument, EveryDocumentThePluginWritesIsTakenAgain)
{
    // Each of the 11 programs writes its document, which must pass the plain-XML check and be
    // accepted by restoreState.
    auto processor = test::makePreparedProcessor (2);
    for (int program = 0; program < processor->getNumPrograms(); ++program)
    {
        processor->setCurrentProgram (program);
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        const auto* bytes = static_cast<const char*> (state.getData());
        // The stated text length is read little-endian from bytes 4 to 7, after the mark.
        const auto length = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
        // The data must be longer than header plus text, leaving room for the terminating zero.
        ASSERT_LT (length + 8, state.getSize());
        // isPlainXml checks the text against settingsGrammar, so every document the processor
        // writes stays inside that grammar.
        EXPECT_TRUE (isPlainXml (bytes + 8, length, settingsGrammar)) << program;
        EXPECT_TRUE (processor->restoreState (state.getData(), (int) state.getSize())) << program;
    }
}
