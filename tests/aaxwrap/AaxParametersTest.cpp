// The processor's 30 parameters and the master bypass as an AAX host sees
// them through the built library: identity, values the host sets, values
// its automation plays, and the texts it asks for.

#include "AaxWrapTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>

// The reference processor is read and set through AudioProcessor's index-based parameter calls,
// which JUCE declares deprecated; the warning stays silenced up to the file's last line.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace orq::aaxwrap::test;

namespace
{
// Adds a separate processor as the reference for names, defaults and values, and a way to pick the
// host's recorded calls by operation name.
class AaxParameters : public RunningEffectTest
{
protected:
    std::vector<HostCall> callsNamed (const std::string& operation) const
    {
        std::vector<HostCall> found;
        for (auto& call : hosted->host.operationCalls())
            if (call.operation == operation)
                found.push_back (call);
        return found;
    }

    BrastowORQ::BrastowOrqAudioProcessor reference;
};
} // namespace

// Identifiers are the decimal indices 0, 1, ... in order, each name, default, current value and
// automatable flag matching the reference; the master bypass follows as one extra parameter with
// two steps.
TEST_F (AaxParameters, TheProcessorsParametersThenTheBypass)
{
    int32_t count = 0;
    ASSERT_EQ (effect().GetParameterCount (&count), AAX_SUCCESS);
    ASSERT_EQ (count, numProcessorParameters + 1);

    for (int32_t i = 0; i < numProcessorParameters; ++i)
    {
        AaxHostString id, name;
        ASSERT_EQ (effect().LookUpParameterIdentifier (i, &id), AAX_SUCCESS);
        EXPECT_EQ (id.str(), std::to_string (i));
        EXPECT_EQ (effect().QueryParameterName (id.Get(), &name), AAX_SUCCESS);
        EXPECT_EQ (name.str(), reference.getParameterName (i).toStdString()) << i;

        double defaultValue = -1.0;
        EXPECT_EQ (effect().QueryParameterDefault (id.Get(), &defaultValue), AAX_SUCCESS);
        EXPECT_EQ (defaultValue, reference.getParameterDefaultValue (i)) << i;
        EXPECT_EQ (hosted->value (id.str()), reference.getParameter (i)) << i;

        AAX_CBoolean automatable = 0;
        EXPECT_EQ (effect().QueryParameterAutomatable (id.Get(), &automatable), AAX_SUCCESS);
        EXPECT_EQ (automatable, 1);
    }

    AaxHostString last, bypass, bypassName;
    EXPECT_EQ (effect().LookUpParameterIdentifier (numProcessorParameters, &last), AAX_SUCCESS);
    EXPECT_EQ (last.str(), bypassID);
    EXPECT_EQ (effect().GetBypassIdentifier (&bypass), AAX_SUCCESS);
    EXPECT_EQ (bypass.str(), bypassID);
    EXPECT_EQ (effect().QueryParameterName (bypassID, &bypassName), AAX_SUCCESS);
    EXPECT_EQ (bypassName.str(), "Master Bypass");

    int32_t steps = 0;
    EXPECT_EQ (effect().QueryParameterStepCount (bypassID, &steps), AAX_SUCCESS);
    EXPECT_EQ (steps, 2);
}

namespace
{
// A parameter index and the normalised value sent for it.
struct ValueCase
{
    int index;
    double value;
};

class AaxParameterValues : public AaxParameters, public ::testing::WithParamInterface<ValueCase>
{
};
} // namespace

// A value the host sets reaches the processor (which keeps it in its own
// units), goes to the host's automation as a request, and reads back as the
// processor has it.
TEST_P (AaxParameterValues, SetByTheHostReachesTheProcessor)
{
    // The reference is given a 2-in, 2-out layout at 44100 Hz with 1024-sample blocks and then the
    // same value, so its getParameter gives what the hosted processor should read back.
    const auto c = GetParam();
    const auto id = std::to_string (c.index);
    orq::wrapper::setMainBuses (reference, 2, 2, 44100.0, 1024);
    reference.setParameter (c.index, float (c.value));

    hosted->host.clearCalls();
    ASSERT_EQ (effect().AssignParameterNormalized (id.c_str(), c.value), AAX_SUCCESS);
    EXPECT_EQ (hosted->value (id), reference.getParameter (c.index));

    // Assigning also posts exactly one value request to the host, whose first argument is the
    // identifier in quotes, e.g. "8" for index 8.
    const auto requests = callsNamed ("PostValueRequest");
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].arguments.at (0), "\"" + id + "\"");
}

// The same values played by the host's automation (applied without a request).
TEST_P (AaxParameterValues, AutomatedByTheHostReachesTheProcessor)
{
    const auto c = GetParam();
    const auto id = std::to_string (c.index);
    orq::wrapper::setMainBuses (reference, 2, 2, 44100.0, 1024);
    reference.setParameter (c.index, float (c.value));

    // Applying must raise the change count by exactly one and post no value request, unlike
    // assigning.
    int32_t changesBefore = 0, changesAfter = 0;
    effect().GetChangeCount (&changesBefore);
    ASSERT_EQ (effect().ApplyParameterNormalized (id.c_str(), c.value), AAX_SUCCESS);
    effect().GetChangeCount (&changesAfter);

    EXPECT_EQ (hosted->value (id), reference.getParameter (c.index));
    EXPECT_EQ (changesAfter, changesBefore + 1);
    EXPECT_TRUE (callsNamed ("PostValueRequest").empty());
}

// 0.25 and 0.2499 on parameter 0, and the ends 0.0 and 1.0 on several parameters; the name suffix
// int(value * 10000) turns 0.25 into 2500 and keeps 0.2499 apart from it.
INSTANTIATE_TEST_SUITE_P (Values, AaxParameterValues,
    ::testing::Values (ValueCase { 0, 0.25 }, ValueCase { 0, 0.2499 }, ValueCase { 1, 0.8 }, ValueCase { 3, 1.0 },
                       ValueCase { 8, 0.0 }, ValueCase { 8, 0.6 }, ValueCase { 11, 0.33 }, ValueCase { 24, 1.0 },
                       ValueCase { 27, 1.0 }, ValueCase { 28, 0.5 }, ValueCase { 29, 0.0 }),
    [] (const ::testing::TestParamInfo<ValueCase>& info)
    {
        return "parameter" + std::to_string (info.param.index) + "_" + std::to_string (int (info.param.value * 10000));
    });

// The sweep ends back at 0.0 right after 1.0, so a jump across the whole range is also followed;
// each value reads back exactly as a float.
TEST_F (AaxParameters, AutomationFollowsTheHostsValues)
{
    // A sweep of the high boost as the host's automation plays it.
    for (double value : { 0.0, 0.1, 0.37, 0.5, 0.92, 1.0, 0.0 })
    {
        ASSERT_EQ (effect().ApplyParameterNormalized ("2", value), AAX_SUCCESS);
        EXPECT_EQ (hosted->value ("2"), float (value));
    }
}

// 0.9 + 0.3 = 1.2 reads back as 1.0, and 1.0 − 2.0 = −1.0 reads back as 0.0.
TEST_F (AaxParameters, OffsetsStayInsideTheRange)
{
    effect().AssignParameterNormalized ("1", 0.9);
    EXPECT_EQ (effect().OffsetParameterNormalized ("1", 0.3), AAX_SUCCESS);
    EXPECT_EQ (hosted->value ("1"), 1.0);
    EXPECT_EQ (effect().OffsetParameterNormalized ("1", -2.0), AAX_SUCCESS);
    EXPECT_EQ (hosted->value ("1"), 0.0);
}

// A value is formatted within eight characters (0.25 as "0.250"), a name cut to four ("Hi a"), the
// bypass at 1.0 as "on", and typed text parses back to the same number.
TEST_F (AaxParameters, TextsForTheHost)
{
    AaxHostString text, fitting, bypassText;
    EXPECT_EQ (effect().FormatParameterNormalized ("1", 0.25, &text, 8), AAX_SUCCESS);
    EXPECT_EQ (text.str(), "0.250");
    EXPECT_EQ (effect().QueryParameterNameFitting ("0", &fitting, 4), AAX_SUCCESS);
    EXPECT_EQ (fitting.str(), "Hi a");
    EXPECT_EQ (effect().FormatParameterNormalized (bypassID, 1.0, &bypassText, 8), AAX_SUCCESS);
    EXPECT_EQ (bypassText.str(), "on");

    double parsed = -1.0;
    AaxHostString typed ("0.75");
    EXPECT_EQ (effect().ParseParameterText ("4", &parsed, &typed), AAX_SUCCESS);
    EXPECT_EQ (parsed, 0.75);
}

// Only the exact decimal indices are known: "30", a negative, a leading zero, the empty string, a
// name and a trailing space are all refused by query, assign and apply, as is a null identifier.
TEST_F (AaxParameters, UnknownIdentifiersAreRefused)
{
    double value = 0.0;
    for (const char* id : { "30", "-1", "07", "", "Pad", "2 " })
    {
        EXPECT_EQ (effect().QueryParameterNormalized (id, &value), kAAXErrUnknownParameter) << id;
        EXPECT_EQ (effect().AssignParameterNormalized (id, 0.5), kAAXErrUnknownParameter) << id;
        EXPECT_EQ (effect().ApplyParameterNormalized (id, 0.5), kAAXErrUnknownParameter) << id;
    }
    EXPECT_EQ (effect().QueryParameterNormalized (nullptr, &value), kAAXErrUnknownParameter);
}

// Values below the range, above it and NaN are all accepted with success, yet the value read back
// stays within 0 to 1.
TEST_F (AaxParameters, ValuesOutsideTheRangeAreHeldByTheProcessor)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double value : { -3.0, 7.0, nan })
    {
        EXPECT_EQ (effect().ApplyParameterNormalized ("3", value), AAX_SUCCESS);
        const double held = hosted->value ("3");
        EXPECT_TRUE (held >= 0.0 && held <= 1.0) << value;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
