// Parameters, tapers and displays: conversions as tables, and the request,
// apply and report paths against the host stand-in's automation delegate.
#include "formats/aax/AAX_CBinaryDisplayDelegate.h"
#include "formats/aax/AAX_CBinaryTaperDelegate.h"
#include "formats/aax/AAX_CLinearTaperDelegate.h"
#include "formats/aax/AAX_CNumberDisplayDelegate.h"
#include "formats/aax/AAX_CParameter.h"
#include "formats/aax/AAX_VAutomationDelegate.h"
#include "hosts/aax/AaxHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace orq::aaxhost;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Stands for a host or taper value that is not a number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using FloatParameter = AAX_CParameter<float>;
using BoolParameter = AAX_CParameter<bool>;

// Builds a float parameter with a linear taper from minimum to maximum and a three-decimal number
// display. Its identifier defaults to "7" and its name is "Frequency".
std::unique_ptr<FloatParameter> makeFloat (const char* id = "7", float defaultValue = 0.5f, float minimum = 0.0f,
                                           float maximum = 1.0f)
{
    return std::make_unique<FloatParameter> (id, "Frequency", defaultValue,
                                             AAX_CLinearTaperDelegate<float, 0> (minimum, maximum),
                                             AAX_CNumberDisplayDelegate<float, 3, 0>(), true);
}

// Builds the bypass parameter. Its display shows "bypass" for false and "on" for true.
std::unique_ptr<BoolParameter> makeBypass()
{
    return std::make_unique<BoolParameter> ("MasterBypassID", "Master Bypass", false, AAX_CBinaryTaperDelegate<bool>(),
                                            AAX_CBinaryDisplayDelegate<bool> ("bypass", "on"), true);
}

// "Operation(arguments)" for each automation call the host saw.
std::vector<std::string> automationCalls (const AaxHost& host)
{
    // Formats each recorded call as its operation name followed by its arguments in parentheses.
    // For example, operation PostValueRequest with arguments "\"7\"" and "0.75" gives
    // PostValueRequest("7",0.75).
    std::vector<std::string> calls;
    for (auto& call : host.operationCalls())
    {
        std::string text = call.operation + "(";
        for (size_t i = 0; i < call.arguments.size(); ++i)
            text += (i > 0 ? "," : "") + call.arguments[i];
        calls.push_back (text + ")");
    }
    return calls;
}
} // namespace

struct LinearTaperCase
{
    float minimum, maximum;
    double normalized;
    // Each case gives ToReal(normalized) and ToNormalized(real), so one row checks both
    // directions.
    float real;            // ToReal (normalized)
    double backToNormalized;   // ToNormalized (real)
};

class AaxLinearTaper : public ::testing::TestWithParam<LinearTaperCase>
{
};

TEST_P (AaxLinearTaper, MapsBothWays)
{
    const auto& c = GetParam();
    AAX_CLinearTaperDelegate<float, 0> taper (c.minimum, c.maximum);
    // A value is mapped to real with ToReal, and the expected real value is mapped back with
    // ToNormalized.
    EXPECT_FLOAT_EQ (taper.ToReal (c.normalized), c.real);
    EXPECT_DOUBLE_EQ (taper.ToNormalized (c.real), c.backToNormalized);
}

INSTANTIATE_TEST_SUITE_P (Table, AaxLinearTaper, ::testing::Values (
    LinearTaperCase { 0.0f, 1.0f, 0.25, 0.25f, 0.25 },
    LinearTaperCase { -20.0f, 0.0f, 0.5, -10.0f, 0.5 },
    LinearTaperCase { 20.0f, 20000.0f, 1.0, 20000.0f, 1.0 },
    LinearTaperCase { 0.0f, 1.0f, 1.5, 1.0f, 1.0 },          // clamped above
    LinearTaperCase { 0.0f, 1.0f, -3.0, 0.0f, 0.0 },         // clamped below
    LinearTaperCase { 0.0f, 1.0f, 1e300, 1.0f, 1.0 },        // far out: no float overflow
    LinearTaperCase { 0.0f, 1.0f, -kInfinity, 0.0f, 0.0 },
    LinearTaperCase { -1.0f, 1.0f, kNaN, -1.0f, 0.0 },       // NaN counts as 0
    LinearTaperCase { 2.0f, 2.0f, 0.7, 2.0f, 0.0 }));        // no range

TEST (AaxLinearTaper, ConstrainLetsNaNPassAndNormalizesItToZero)
{
    AAX_CLinearTaperDelegate<float, 0> taper (0.0f, 10.0f);
    // Constrain clamps values outside the range but lets NaN through as it is.
    EXPECT_TRUE (std::isnan (taper.Constrain (std::nanf (""))));
    EXPECT_EQ (taper.ToNormalized (std::nanf ("")), 0.0);
    EXPECT_EQ (taper.Constrain (12.0f), 10.0f);
    EXPECT_EQ (taper.Constrain (-1.0f), 0.0f);
}

TEST (AaxBinaryTaper, TrueExactlyAboveZero)
{
    AAX_CBinaryTaperDelegate<bool> taper;
    EXPECT_FALSE (taper.ToReal (0.0));
    EXPECT_TRUE (taper.ToReal (1e-9));
    EXPECT_FALSE (taper.ToReal (-1.0));
    // NaN fails the above-zero test, so it reads as false.
    EXPECT_FALSE (taper.ToReal (kNaN));
    EXPECT_EQ (taper.ToNormalized (true), 1.0);
    EXPECT_EQ (taper.ToNormalized (false), 0.0);
    EXPECT_TRUE (taper.GetMaximum());
    EXPECT_FALSE (taper.GetMinimum());
}

struct NumberTextCase
{
    float value;
    int32_t maxLength;
    const char* text;
};

class AaxNumberDisplay : public ::testing::TestWithParam<NumberTextCase>
{
};

// The text is always overwritten, even when the limit leaves it empty.
TEST_P (AaxNumberDisplay, WritesThreeDecimalsCutToTheLimit)
{
    const auto& c = GetParam();
    AAX_CNumberDisplayDelegate<float, 3, 0> display;
    AAX_CString text ("left over");
    EXPECT_TRUE (display.ValueToTextLimited (c.value, c.maxLength, text));
    EXPECT_STREQ (text.Get(), c.text);
}

INSTANTIATE_TEST_SUITE_P (Table, AaxNumberDisplay, ::testing::Values (
    NumberTextCase { 0.5f, 100, "0.500" },
    NumberTextCase { 0.5f, 5, "0.500" },
    NumberTextCase { 0.5f, 4, "0.50" },
    NumberTextCase { 12.5f, 3, "12" },     // the point left at the end goes
    NumberTextCase { 12.5f, 2, "12" },
    NumberTextCase { -0.25f, 2, "-0" },
    NumberTextCase { 0.5f, 0, "" },
    NumberTextCase { 0.5f, -7, "" }));

TEST (AaxNumberDisplay, ParsesLeadingNumbersOnly)
{
    AAX_CNumberDisplayDelegate<float, 3, 0> display;
    float value = -1.0f;
    // Only the leading number is parsed, and anything after it is ignored.
    EXPECT_TRUE (display.TextToValue ("1.5dB", value));
    EXPECT_EQ (value, 1.5f);
    // With no leading number the call answers false and still writes 0.
    EXPECT_FALSE (display.TextToValue ("dB", value));
    EXPECT_EQ (value, 0.0f);
    EXPECT_TRUE (display.TextToValue ("1e300", value));   // beyond float: infinity, not undefined
    EXPECT_TRUE (std::isinf (value));
}

struct BinaryTextCase
{
    bool value;
    int32_t maxLength;
    const char* text;
};

class AaxBinaryDisplayShortened : public ::testing::TestWithParam<BinaryTextCase>
{
};

// Pairs for 4 and 2 characters: the last pair that fits, else the first pair.
TEST_P (AaxBinaryDisplayShortened, PicksTheLastPairThatFits)
{
    const auto& c = GetParam();
    AAX_CBinaryDisplayDelegate<bool> display ("bypassed", "active");
    display.AddShortenedStrings (4, "byp", "act");
    display.AddShortenedStrings (2, "b", "a");
    AAX_CString text;
    EXPECT_TRUE (display.ValueToTextLimited (c.value, c.maxLength, text));
    EXPECT_STREQ (text.Get(), c.text);
}

INSTANTIATE_TEST_SUITE_P (Table, AaxBinaryDisplayShortened, ::testing::Values (
    BinaryTextCase { false, 8, "bypassed" },
    BinaryTextCase { true, 8, "active" },
    BinaryTextCase { false, 7, "b" },      // searched from the last pair: 2 <= 7
    BinaryTextCase { true, 2, "a" },
    BinaryTextCase { true, 1, "act" }));   // none fits: the first pair

TEST (AaxBinaryDisplay, TwoTextsExactly)
{
    AAX_CBinaryDisplayDelegate<bool> display ("bypass", "on");
    AAX_CString text;
    display.ValueToText (true, text);
    EXPECT_STREQ (text.Get(), "on");
    // With no shortened pairs, the full text is written even though it is longer than the limit.
    display.ValueToTextLimited (false, 1, text);   // no pairs: the full text
    EXPECT_STREQ (text.Get(), "bypass");

    bool value = true;
    EXPECT_TRUE (display.TextToValue ("bypass", value));
    EXPECT_FALSE (value);
    EXPECT_TRUE (display.TextToValue ("on", value));
    EXPECT_TRUE (value);
    // Matching is exact and case-sensitive. A failed match answers false and still writes false.
    EXPECT_FALSE (display.TextToValue ("Bypass", value));
    EXPECT_FALSE (value);

    // The copy keeps both texts.
    std::unique_ptr<AAX_IDisplayDelegate<bool>> copy (display.Duplicate());
    copy->ValueToText (false, text);
    EXPECT_STREQ (text.Get(), "bypass");
}

TEST (AaxParameter, ConstructionGivesKindOneAnd128Steps)
{
    auto parameter = makeFloat ("a much longer identifier than thirty-one bytes");
    // The identifier is cut to its first 31 characters.
    EXPECT_STREQ (parameter->GetIdentifier(), "a much longer identifier than t");
    EXPECT_EQ (parameter->GetKind(), 1);
    EXPECT_EQ (parameter->GetOrientation(), 0);
    // A new parameter has kind 1, orientation 0 and 128 steps.
    EXPECT_EQ (parameter->GetStepCount(), 128);
    parameter->AssignKind (0);
    EXPECT_EQ (parameter->GetStepCount(), 128);   // kind after the fact changes nothing
    parameter->AssignStepCount (5);
    EXPECT_EQ (parameter->GetStepCount(), 5);
    EXPECT_EQ (parameter->GetNormalized(), 0.5);
    EXPECT_EQ (parameter->GetDefaultNormalized(), 0.5);
}

struct ShortNameCase
{
    int32_t maxLength;
    const char* expected;
};

class AaxParameterShortName : public ::testing::TestWithParam<ShortNameCase>
{
};

TEST_P (AaxParameterShortName, LongestThatFitsElseShortest)
{
    // Short names are kept by length, so adding "Fq" replaces "Fr", which has the same length.
    // GetShortName picks the longest candidate that fits, counting the full name, and falls back
    // to the shortest when none fits. For example, a limit of 3 gives "Fq", and a limit of 1 also
    // gives "Fq".
    auto parameter = makeFloat();   // name "Frequency", 9 characters
    parameter->AddShortName ("Freq");
    parameter->AddShortName ("Frequenc");
    parameter->AddShortName ("Fr");
    parameter->AddShortName ("Fq");   // same length as "Fr": replaces it
    EXPECT_STREQ (parameter->GetShortName (GetParam().maxLength).Get(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (Table, AaxParameterShortName, ::testing::Values (
    ShortNameCase { 100, "Frequency" },
    ShortNameCase { 9, "Frequency" },
    ShortNameCase { 8, "Frequenc" },
    ShortNameCase { 5, "Freq" },
    ShortNameCase { 3, "Fq" },
    ShortNameCase { 1, "Fq" },
    ShortNameCase { -1, "Fq" }));

TEST (AaxParameterShortName, NoShortNamesGivesTheName)
{
    auto parameter = makeFloat();
    // With no short names, the full name is returned even though it is longer than the limit.
    EXPECT_STREQ (parameter->GetShortName (2).Get(), "Frequency");
    parameter->AddShortName ("F");
    parameter->ClearShortNames();
    EXPECT_STREQ (parameter->GetShortName (2).Get(), "Frequency");
}

struct StepCase
{
    int32_t steps;
    double normalized;
    int32_t index;
};

class AaxParameterStepIndex : public ::testing::TestWithParam<StepCase>
{
};

TEST_P (AaxParameterStepIndex, RoundsToTheNearestStep)
{
    auto parameter = makeFloat();
    parameter->AssignStepCount (GetParam().steps);
    parameter->AssignNormalized (GetParam().normalized);
    // The index is normalized * (steps - 1), rounded to the nearest whole number. For example,
    // with 3 steps, 0.26 gives 0.52, which rounds to 1, and 0.24 gives 0.48, which rounds to 0.
    EXPECT_EQ (parameter->GetStepIndex(), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P (Table, AaxParameterStepIndex, ::testing::Values (
    StepCase { 2, 0.0, 0 }, StepCase { 2, 0.49, 0 }, StepCase { 2, 0.5, 1 }, StepCase { 2, 1.0, 1 },
    StepCase { 3, 0.24, 0 }, StepCase { 3, 0.26, 1 }, StepCase { 3, 0.76, 2 },
    StepCase { 1, 0.9, 0 }, StepCase { 0, 0.9, 0 }, StepCase { -5, 0.9, 0 },
    StepCase { 0x7fffffff, 1.0, 0x7ffffffe }));

TEST (AaxParameterStepIndex, AssignsTheStepsPosition)
{
    auto parameter = makeFloat();
    parameter->AssignStepCount (5);
    // The position is index / (steps - 1), so index 3 of 5 steps is 3 / 4 = 0.75. Indexes outside
    // the range are clamped, and with 1 step every index gives 0.
    parameter->AssignStepIndex (3);
    EXPECT_DOUBLE_EQ (parameter->GetNormalized(), 0.75);
    parameter->AssignStepIndex (9);
    EXPECT_DOUBLE_EQ (parameter->GetNormalized(), 1.0);
    parameter->AssignStepIndex (-2);
    EXPECT_DOUBLE_EQ (parameter->GetNormalized(), 0.0);
    parameter->AssignStepCount (1);
    parameter->AssignStepIndex (1);
    EXPECT_DOUBLE_EQ (parameter->GetNormalized(), 0.0);
}

// A taper that answers NaN for every value: the step index must still be an index.
TEST (AaxParameterStepIndex, NaNFromATaperCountsAsZero)
{
    struct NaNTaper : AAX_CLinearTaperDelegate<float, 0>
    {
        NaNTaper* Duplicate() const override { return new NaNTaper (*this); }
        double ToNormalized (float) const override { return kNaN; }
    };
    auto parameter = makeFloat();
    // No automation delegate is attached, so attaching this taper involves no host.
    parameter->AttachTaper (NaNTaper(), true);
    parameter->AssignStepCount (4);
    // The NaN from the taper is treated as 0, so the index is 0 rather than undefined.
    EXPECT_EQ (parameter->GetStepIndex(), 0);
}

TEST (AaxParameter, ReadsAndWritesOnlyItsOwnType)
{
    auto number = makeFloat();
    auto bypass = makeBypass();
    float f = 0;
    bool b = true;
    int32_t i = 5;
    double d = 2.0;
    AAX_CString text ("untouched");

    EXPECT_TRUE (number->ReadFloat (f));
    EXPECT_EQ (f, 0.5f);
    // Every call here answers false, so || evaluates all four. The checks below show that none of
    // them wrote to its output.
    EXPECT_FALSE (number->ReadBool (b) || number->ReadInt32 (i) || number->ReadDouble (d) || number->ReadText (text));
    EXPECT_TRUE (b);
    EXPECT_EQ (i, 5);
    EXPECT_EQ (d, 2.0);
    EXPECT_STREQ (text.Get(), "untouched");

    EXPECT_TRUE (bypass->ReadBool (b));
    EXPECT_FALSE (b);
    EXPECT_FALSE (bypass->ReadFloat (f));

    EXPECT_TRUE (number->WriteFloat (0.25f));
    // The same applies to writes: only WriteFloat suits a float parameter, and the refused writes
    // leave the value unchanged.
    EXPECT_FALSE (number->WriteBool (true) || number->WriteInt32 (1) || number->WriteDouble (1.0) || number->WriteText (text));
    EXPECT_EQ (number->GetNormalized(), 0.25);
    EXPECT_TRUE (bypass->WriteBool (true));
    EXPECT_FALSE (bypass->WriteFloat (0.0f));
    EXPECT_EQ (bypass->GetNormalized(), 1.0);
}

TEST (AaxParameter, ParsesAndFormatsThroughTaperAndDisplay)
{
    auto parameter = makeFloat ("3", 5.0f, 0.0f, 10.0f);
    double normalized = -1.0;
    EXPECT_TRUE (parameter->ParseNormalized ("2.5", normalized));
    EXPECT_DOUBLE_EQ (normalized, 0.25);
    // "12" is above the maximum, so normalized receives the constrained 1.0 and the call still
    // answers false.
    EXPECT_FALSE (parameter->ParseNormalized ("12", normalized));   // above the maximum: written, refused
    EXPECT_DOUBLE_EQ (normalized, 1.0);
    normalized = -1.0;
    EXPECT_FALSE (parameter->ParseNormalized ("loud", normalized));
    // Text with no number leaves the output untouched.
    EXPECT_EQ (normalized, -1.0);

    AAX_CString text;
    // 0.75 of the range 0 to 10 is 7.5. Its text "7.500" cut to four characters is "7.50".
    EXPECT_TRUE (parameter->FormatNormalizedLimited (0.75, 4, text));
    EXPECT_STREQ (text.Get(), "7.50");
    EXPECT_TRUE (parameter->FormatNormalized (0.75, text));
    EXPECT_STREQ (text.Get(), "7.500");
    EXPECT_TRUE (parameter->GetValueText (text));
    EXPECT_STREQ (text.Get(), "5.000");
    EXPECT_TRUE (parameter->GetValueTextLimited (3, text));
    EXPECT_STREQ (text.Get(), "5.0");
    EXPECT_TRUE (parameter->GetValueTextLimited (2, text));
    EXPECT_STREQ (text.Get(), "5");

    // "4" becomes 4 / 10 = 0.4. Text that does not parse leaves the value as it was.
    EXPECT_TRUE (parameter->AssignFromText ("4"));
    EXPECT_DOUBLE_EQ (parameter->GetNormalized(), 0.4);
    EXPECT_FALSE (parameter->AssignFromText ("x"));
    EXPECT_DOUBLE_EQ (parameter->GetNormalized(), 0.4);

    // The default is constrained to the normalized range, so 3.0 becomes 1.0.
    parameter->AssignDefaultNormalized (3.0);   // constrained
    EXPECT_EQ (parameter->GetDefaultNormalized(), 1.0);
    parameter->ResetToDefault();
    EXPECT_EQ (parameter->GetNormalized(), 1.0);
}

class AaxParameterWithHost : public ::testing::Test
{
protected:
    AaxHost host;
    std::unique_ptr<AAX_VAutomationDelegate> automation = std::make_unique<AAX_VAutomationDelegate> (host.root());

    void TearDown() override
    {
        // The delegate is destroyed before the audit, so whatever it sends to the host on
        // destruction is already recorded when finishAndAudit checks the calls.
        automation.reset();
        EXPECT_THAT (host.finishAndAudit(), IsEmpty());
    }
};

TEST_F (AaxParameterWithHost, RegistersAndUnregistersWithTheHost)
{
    {
        auto parameter = makeFloat();
        // Each attach registers with the new delegate after unregistering from the previous one.
        // Passing null only unregisters, and destroying the parameter unregisters again. All three
        // delegates record to the same host, giving three register/unregister pairs.
        parameter->AttachAutomationDelegate (automation.get());
        AAX_VAutomationDelegate other (host.root());
        parameter->AttachAutomationDelegate (&other);
        parameter->AttachAutomationDelegate (nullptr);
        parameter->AttachAutomationDelegate (automation.get());
    }
    EXPECT_THAT (automationCalls (host), ElementsAre ("RegisterParameter(\"7\")", "UnregisterParameter(\"7\")",
                                                      "RegisterParameter(\"7\")", "UnregisterParameter(\"7\")",
                                                      "RegisterParameter(\"7\")", "UnregisterParameter(\"7\")"));
}

// With a host, a change made on the plug-in side is only a request; the
// value moves when the host applies it.
TEST_F (AaxParameterWithHost, PluginSideChangesAreRequests)
{
    auto parameter = makeFloat();
    parameter->AttachAutomationDelegate (automation.get());
    host.clearCalls();

    // With a delegate attached, the change is sent to the host as a request wrapped in a gesture.
    // The value itself stays at 0.5.
    parameter->AssignNormalized (0.75);
    EXPECT_EQ (parameter->GetNormalized(), 0.5);
    EXPECT_THAT (automationCalls (host), ElementsAre ("PostGestureBegin(\"7\")", "PostValueRequest(\"7\",0.75)",
                                                      "PostGestureEnd(\"7\")"));
}

TEST_F (AaxParameterWithHost, ReportsAppliedValuesOncePerChange)
{
    // The default 0.25 was taken over at construction, which cleared the
    // pending report: applying the same value reports nothing.
    auto parameter = makeFloat ("7", 0.25f);
    parameter->AttachAutomationDelegate (automation.get());
    host.clearCalls();

    // Applying a value reports it only if it changed or a report is pending.
    parameter->ApplyNormalized (0.25);
    EXPECT_THAT (automationCalls (host), IsEmpty());

    parameter->ApplyNormalized (0.5);
    parameter->ApplyNormalized (0.5);
    EXPECT_THAT (automationCalls (host), ElementsAre ("PostValueReport(\"7\",0.5)"));

    // A new taper applies the kept position with a report pending, so even
    // an unchanged position is reported once more.
    host.clearCalls();
    // Passing false keeps the normalized position 0.5, so on the new 0 to 2 range the real value
    // becomes 1.0.
    parameter->AttachTaper (AAX_CLinearTaperDelegate<float, 0> (0.0f, 2.0f), false);
    parameter->ApplyNormalized (0.5);
    EXPECT_THAT (automationCalls (host), ElementsAre ("PostValueReport(\"7\",0.5)"));
    EXPECT_FLOAT_EQ (parameter->GetRealValue(), 1.0f);
}

TEST_F (AaxParameterWithHost, NaNFromTheHostAppliesAndReportsZero)
{
    auto parameter = makeFloat ("7", 0.5f, -1.0f, 1.0f);
    parameter->AttachAutomationDelegate (automation.get());
    host.clearCalls();
    // NaN is applied as normalized 0, which is the minimum real value, -1. It is reported as 0.
    parameter->ApplyNormalized (kNaN);
    EXPECT_EQ (parameter->GetRealValue(), -1.0f);
    EXPECT_THAT (automationCalls (host), ElementsAre ("PostValueReport(\"7\",0)"));
}

TEST_F (AaxParameterWithHost, KeepingTheRealValueAcrossATaperAsksTheHost)
{
    auto parameter = makeFloat ("7", 0.5f);
    parameter->AttachAutomationDelegate (automation.get());
    host.clearCalls();
    // Passing true keeps the real value 0.5. On the 0 to 2 range that is normalized 0.5 / 2 =
    // 0.25, which is sent to the host as a request.
    parameter->AttachTaper (AAX_CLinearTaperDelegate<float, 0> (0.0f, 2.0f), true);
    EXPECT_THAT (automationCalls (host), ElementsAre ("PostGestureBegin(\"7\")", "PostValueRequest(\"7\",0.25)",
                                                      "PostGestureEnd(\"7\")"));

    host.clearCalls();
    // A display of the parameter's own value type reports the current value once. A display for
    // bool does not match a float parameter, so it is ignored and reports nothing.
    parameter->AttachDisplay (AAX_CNumberDisplayDelegate<float, 3, 0>());
    parameter->AttachDisplay (AAX_CBinaryDisplayDelegate<bool> ("no", "yes"));   // another type: ignored
    EXPECT_THAT (automationCalls (host), ElementsAre ("PostValueReport(\"7\",0.25)"));
}
