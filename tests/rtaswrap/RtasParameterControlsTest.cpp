/*
 * Tests the mapping between normalised parameter values and the full int32 RTAS control range, and
 * the per-parameter controls built over the processor. The value tests cover exact ends, clamping
 * and exact round trips. The fixture tests check IDs, names, steps, default and current values,
 * value text and text entry for each parameter of a fresh processor.
 */
#include "engine/BrastowOrqAudioProcessor.h"
#include "formats/rtas/wrapper/JuceRtasParameterControl.h"
#include "formats/rtas/wrapper/RtasControlValue.h"
#include "hosts/HostProgramSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

// getParameter and setParameter are deprecated JUCE calls, so their warnings are silenced up to
// the matching end macro.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
using orq::wrapper::rtas::controlValueFromNormalised;
using orq::wrapper::rtas::JuceRtasParameterControl;
using orq::wrapper::rtas::normalisedFromControlValue;
namespace Index = BrastowORQ::ParameterIndex;

// The two ends of the control range: normalised 0 must map to lowest and 1 to highest exactly.
constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
constexpr int32_t highest = std::numeric_limits<int32_t>::max();

TEST (RtasControlValue, EndsAreExactAndOutsideValuesAreHeld)
{
    // Out-of-range inputs are clamped to the nearer end; NaN goes to the low end and infinity to
    // the high end.
    const struct { float normalised; int32_t value; } cases[] = {
        { 0.0f, lowest }, { 1.0f, highest }, { -0.5f, lowest }, { 7.0f, highest },
        { std::numeric_limits<float>::quiet_NaN(), lowest }, { std::numeric_limits<float>::infinity(), highest },
    };
    for (const auto& c : cases)
        EXPECT_EQ (controlValueFromNormalised (c.normalised), c.value) << c.normalised;

    EXPECT_EQ (normalisedFromControlValue (lowest), 0.0f);
    EXPECT_EQ (normalisedFromControlValue (highest), 1.0f);
}

TEST (RtasControlValue, ParameterValuesComeBackUnchanged)
{
    // Steps of the selectors and switches, defaults and factory-program values.
    for (const float v : { 0.0f, 1.0f / 6.0f, 0.25f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f, 1.0f,
                           0.268f, 0.90000004f, 0.05f, 0.999f })
        EXPECT_EQ (normalisedFromControlValue (controlValueFromNormalised (v)), v) << v;

    // The scale is monotonic across its whole range.
    EXPECT_LT (controlValueFromNormalised (0.4999f), controlValueFromNormalised (0.5f));
    // Control values on either side of zero must still keep their order after conversion.
    EXPECT_LT (normalisedFromControlValue (-100000), normalisedFromControlValue (100000));
}

struct Controls : ::testing::Test
{
    // Each test gets a newly constructed processor, so values start at the processor's own initial
    // state.
    BrastowORQ::BrastowOrqAudioProcessor processor;
};

TEST_F (Controls, EachParameterHasItsIdNamesStepsAndValues)
{
    // One parameter is moved off its initial value, so the GetValue check below also covers a
    // value that was set.
    processor.setParameter (Index::of (0, Index::hiBoost), 0.75f);

    std::set<uint32_t> ids;
    for (int i = 0; i < Index::numParameters; ++i)
    {
        SCOPED_TRACE (i);
        const JuceRtasParameterControl control (processor, i);

        // The ID reads "Pr" and then the index as two decimal digits, e.g. index 7 gives "Pr07"
        // and 23 gives "Pr23".
        EXPECT_EQ (orq::fourCCText (control.GetID()),
                   "Pr" + std::string (1, char ('0' + i / 10)) + char ('0' + i % 10));
        ids.insert (control.GetID());

        for (const int length : { 31, 12, 8, 4, 1 })
        {
            // Zeroed and one byte longer than the largest length, so the name is terminated even
            // when the control writes 31 characters.
            char name[32] {};
            control.GetName (name, length);
            // Called through juce::AudioProcessor so that the overload taking a length is the one
            // compared, at each truncation length.
            EXPECT_EQ (juce::String (name), static_cast<juce::AudioProcessor&> (processor).getParameterName (i, length)) << length;
        }

        EXPECT_EQ (control.GetValue(), controlValueFromNormalised (processor.getParameter (i)));
        EXPECT_EQ (control.GetDefaultValue(), controlValueFromNormalised (processor.getParameterDefaultValue (i)));
        EXPECT_EQ (control.GetFlag(), 1);
    }
    // Every ID must be distinct: the set holds one entry per parameter.
    EXPECT_EQ (ids.size(), size_t (Index::numParameters));
}

TEST_F (Controls, SelectorsAndSwitchesHaveTheirSteps)
{
    // Selectors report their step count (3 or 7), switches report 2, and continuous parameters
    // report the top of the int32 range.
    const struct { int index; int32_t steps; bool continuous; } cases[] = {
        { Index::of (0, Index::hiAttenFreq), 3, false }, { Index::of (0, Index::hiFreq), 7, false },
        { Index::of (1, Index::loFreq), 3, false },      { Index::of (2, Index::hiFreq), 7, false },
        { Index::activeChannel, 3, false },              { Index::analog, 2, false },
        { Index::on, 2, false },                         { Index::of (0, Index::hiBoost), highest, true },
        { Index::of (2, Index::padGain), highest, true },
    };
    for (const auto& c : cases)
    {
        const JuceRtasParameterControl control (processor, c.index);
        EXPECT_EQ (control.GetNumSteps(), c.steps) << c.index;
        EXPECT_EQ (control.IsContinuous(), c.continuous) << c.index;
    }
}

TEST_F (Controls, ValueTextsAndTextEntry)
{
    const JuceRtasParameterControl control (processor, Index::of (0, Index::hiQ));
    const struct { float normalised; int32_t length; const char* text; } cases[] = {
        { 0.25f, 8, "0.250" }, { 1.0f, 8, "1.000" }, { 0.0f, 3, "0.0" }, { 0.5f, 0, "" },
    };
    for (const auto& c : cases)
    {
        char text[16];
        // Filled with 'x' so that each check proves the control wrote its own terminator, even for
        // length 0.
        std::memset (text, 'x', sizeof (text));
        // The text has three decimals and is cut to the given length, e.g. "0.000" becomes "0.0"
        // at length 3.
        control.GetValueText (text, c.length, controlValueFromNormalised (c.normalised));
        EXPECT_STREQ (text, c.text) << c.normalised << " " << c.length;
    }

    EXPECT_EQ (control.ConvertTextToValue ("0.25"), controlValueFromNormalised (0.25f));
    EXPECT_EQ (control.ConvertTextToValue ("1"), highest);
    // Text that is not a number gives the low end of the range.
    EXPECT_EQ (control.ConvertTextToValue ("junk"), lowest);
    EXPECT_TRUE (control.IsValidKey ('7'));
    EXPECT_TRUE (control.IsValidKey ('.'));
    EXPECT_FALSE (control.IsValidKey ('x'));
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
