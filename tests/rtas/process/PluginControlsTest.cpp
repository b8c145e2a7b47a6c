/*
 * Tests the plug-in control classes (discrete, on/off, and continuous through a small linear
 * subclass) and ControlList, which owns and numbers them. Value texts and names are written into
 * '#'-filled buffers longer than asked, so a write past the length plus its terminator fails the
 * check. The tests cover how texts shrink to fit a width and how a name variant is chosen by
 * length from newline-separated names. They also cover how typed text becomes a control value, by
 * saturation or by an error, which keys a control accepts, and how the list owns its controls.
 */
#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CPluginControl_Continuous.h"
#include "formats/rtas/process/CPluginControl_OnOff.h"
#include "formats/rtas/process/ControlList.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "tests/rtas/RtasTestSupport.h"

#include <string>

using namespace rtas;
using rtas_test::thrownCode;

namespace
{
constexpr ControlValue kMin = kControlValueMinimum;
constexpr ControlValue kMax = kControlValueMaximum;
// Names run from longest to shortest, separated by newlines. GetName picks the longest that fits,
// and when none fits it cuts the last one.
const char* const kBypassName = "Master Bypass\nMastrByp\nMByp\nByp";

// Text of a control value through a buffer that shows any write past length + 1.
std::string valueText (const CPluginControl& control, int32_t length, ControlValue value)
{
    // The buffer is length + 8 bytes, so after the length characters and the terminator exactly 7
    // '#' must remain. With a negative length nothing is checked, and the untouched 8 '#' come
    // back whole because find returns npos.
    std::string buffer (size_t (std::max (length, 0)) + 8, '#');
    control.GetValueText (buffer.data(), length, value);
    if (length >= 0)
    {
        EXPECT_EQ (buffer.substr (size_t (length) + 1), std::string (7, '#')) << "written past the buffer";
    }
    return buffer.substr (0, buffer.find ('\0'));
}

std::string name (const CPluginControl& control, int32_t maximumLength)
{
    std::string buffer (size_t (std::max (maximumLength, 0)) + 8, '#');
    control.GetName (buffer.data(), maximumLength);
    return buffer.substr (0, buffer.find ('\0'));
}

// A linear real taper over the control's range.
class LinearControl : public CPluginControl_Continuous
{
public:
    using CPluginControl_Continuous::CPluginControl_Continuous;
    using CPluginControl_Continuous::SetUnitsText;

    // Zero steps. RealToValue and ValueToReal use the linear helpers over the control's own
    // minimum and maximum.
    int32_t GetNumSteps() const override { return 0; }
    ControlValue RealToValue (double real) const override { return RealToControlValue (real, GetMinimum(), GetMaximum()); }
    double ValueToReal (ControlValue value) const override { return ControlValueToReal (value, GetMinimum(), GetMaximum()); }
};

// Unit records pairing a prefix with its scale. The controls below get the first and last records,
// so 15000 shows as "15.00 kHz" while 500 stays in plain units.
const CPluginControl_Continuous::UnitsRecord kHertz[] = { { "", 1.0 }, { "k", 1000.0 } };
} // namespace

TEST (DiscreteControl, StepsTextsAndDefaults)
{
    // The arguments are the id, the names, minimum -10, maximum 10, default 3 and flag 7. The step
    // count includes both ends: 10 - (-10) + 1 = 21.
    CPluginControl_Discrete control (orq::fourCC ("Gain"), "Gain\nGn", -10, 10, 3, 7);
    EXPECT_EQ (control.GetID(), orq::fourCC ("Gain"));
    EXPECT_EQ (control.GetNumSteps(), 21);
    EXPECT_EQ (control.GetFlag(), 7);
    EXPECT_FALSE (control.IsContinuous());
    EXPECT_EQ (control.GetCodeA() | control.GetCodeB(), 0);
    EXPECT_EQ (control.GetValue(), IntegerToControlValue (3, -10, 10)); // starts at its default
    EXPECT_EQ (control.GetCurrentInteger(), 3);

    struct Text { int32_t length; ControlValue value; const char* text; };
    // A width of 3 just fits "-10". At 2 the text gives way to "*", and a width of 0 leaves only
    // the terminator.
    const Text texts[] = {
        { 10, kMin, "-10" },
        { 3, kMin, "-10" },
        { 2, kMin, "*" },
        { 0, kMin, "" },
        { 8, kMax, "10" },
        { -1, kMax, "########" },  // a negative length writes nothing
    };
    for (const auto& t : texts)
        EXPECT_EQ (valueText (control, t.length, t.value), t.text) << t.length;

    struct Parse { const char* text; int32_t integer; };
    // Parsing skips leading blanks and trailing units, reads a sign, gives 0 for text with no
    // digits, and holds the result to -10..10.
    const Parse parses[] = {
        { "7", 7 }, { "  -4dB", -4 }, { "+2", 2 }, { "abc", 0 }, { "", 0 }, { "99", 10 },
        { "99999999999999999999", 10 },      // saturates, then held to the range
        { "-99999999999999999999", -10 },
    };
    for (const auto& p : parses)
        EXPECT_EQ (control.ConvertTextToValue (p.text), IntegerToControlValue (p.integer, -10, 10)) << p.text;

    control.SetDefaultValue (kMax);
    EXPECT_EQ (control.GetDefaultValue(), kMax);

    for (int32_t key : std::initializer_list<int32_t> { '0', '9', 8, 28, 29, '+', '-', '.', ':', '|' })
        EXPECT_TRUE (control.IsValidKey (key)) << key;
    for (int32_t key : std::initializer_list<int32_t> { 'a', 'O', ' ', 0, 300 })
        EXPECT_FALSE (control.IsValidKey (key)) << key;
}

TEST (DiscreteControl, ParsedIntegersSaturateOverTheWholeRange)
{
    // Over the whole 32-bit range, the parsed integer saturates at INT32_MAX or INT32_MIN. The
    // step count, which by the rule above would be 2^32, is held at INT32_MAX.
    CPluginControl_Discrete control (0, "", INT32_MIN, INT32_MAX, 0, 0);
    EXPECT_EQ (control.ConvertTextToValue ("99999999999"), kMax);
    EXPECT_EQ (control.ConvertTextToValue ("-2147483649"), kMin);
    EXPECT_EQ (control.GetNumSteps(), INT32_MAX);
}

TEST (OnOffControl, StatesTextsAndKeys)
{
    // A default of 1 starts the control on, at kMax. The names are the four bypass variants.
    CPluginControl_OnOff bypass (orq::fourCC ("bypa"), kBypassName, 1, 1);
    EXPECT_EQ (bypass.GetValue(), kMax);
    EXPECT_EQ (bypass.GetNumSteps(), 2);

    struct Text { int32_t length; ControlValue value; const char* text; };
    // The built-in texts are "On" and "Off", cut to the width. A width of 1 switches them to "1"
    // and "0".
    const Text texts[] = {
        { 8, kMax, "On" }, { 8, kMin, "Off" }, { 2, kMin, "Of" }, { 1, kMax, "1" }, { 1, kMin, "0" }, { 0, kMax, "" },
    };
    for (const auto& t : texts)
        EXPECT_EQ (valueText (bypass, t.length, t.value), t.text) << t.length;

    struct Parse { const char* text; ControlValue value; };
    // Only "on", in any case, gives kMax. Any other text, including "onn" and a null pointer,
    // gives kMin.
    const Parse parses[] = { { "on", kMax }, { "ON", kMax }, { "OFF", kMin }, { "x", kMin }, { "onn", kMin }, { nullptr, kMin } };
    for (const auto& p : parses)
        EXPECT_EQ (bypass.ConvertTextToValue (p.text), p.value) << (p.text ? p.text : "null");

    for (int32_t key : std::initializer_list<int32_t> { 'O', 'n', 'o', '5', 8 })
        EXPECT_TRUE (bypass.IsValidKey (key)) << key;
    for (int32_t key : std::initializer_list<int32_t> { 'f', 'F', 'N' })
        EXPECT_FALSE (bypass.IsValidKey (key)) << key;

    struct Name { int32_t maximum; const char* name; };
    const Name names[] = { { 31, "Master Bypass" }, { 8, "MastrByp" }, { 4, "MByp" }, { 3, "Byp" }, { 2, "By" }, { 0, "" } };
    for (const auto& n : names)
        EXPECT_EQ (name (bypass, n.maximum), n.name) << n.maximum;
    // A negative maximum length writes nothing, so the buffer keeps its eight '#'.
    EXPECT_EQ (name (bypass, -1), "########");
}

TEST (OnOffControl, OwnTextsAreKeptWithinTheirBuffers)
{
    const std::string longText (400, 'y');
    // Own on and off texts replace "On" and "Off". With a default of 0 the control starts at kMin.
    CPluginControl_OnOff control (0, "", 0, 0, longText.c_str(), "Nay");
    EXPECT_EQ (control.GetValue(), kMin);
    // A 400-character text is kept to 254 characters even with room for 300. Parsing compares
    // against the kept text without regard to case.
    EXPECT_EQ (valueText (control, 300, kMax), std::string (254, 'y'));
    EXPECT_EQ (valueText (control, 300, kMin), "Nay");
    EXPECT_EQ (control.ConvertTextToValue (std::string (254, 'Y').c_str()), kMax);

    // Own texts are taken only as a pair. With the off text null, the built-in "On" is used.
    CPluginControl_OnOff onlyOne (0, "", 0, 0, "Yes", nullptr); // both or neither
    EXPECT_EQ (valueText (onlyOne, 8, kMax), "On");
}

TEST (ContinuousControl, ValueTextsFitTheirWidth)
{
    // The arguments are the id, the names, minimum, maximum, the default as a real, the flag, and
    // the first and last unit records. The default goes through the same linear mapping.
    LinearControl plain (orq::fourCC ("Freq"), "Frequency\nFreq", -1, 1, 0.25, 3, nullptr, nullptr);
    plain.SetPrecision (2);
    EXPECT_TRUE (plain.IsContinuous());
    EXPECT_EQ (plain.GetFlag(), 3);
    EXPECT_EQ (plain.GetDefaultValue(), RealToControlValue (0.25, -1, 1));

    LinearControl hertz (orq::fourCC ("Freq"), "Frequency", 0, 20000, 1000, 0, &kHertz[0], &kHertz[1]);
    hertz.SetUnitsText ("Hz");
    hertz.SetPrecision (2);

    struct Case { const LinearControl* control; double real; int32_t width; const char* text; };
    // Narrower widths shrink -0.6 first by decimals (-0.60, -0.6, -1) and then to "*". For 15000,
    // width 7 keeps "15.00k" and width 4 drops the decimals to "15k". The prefix stays even beside
    // "*".
    const Case cases[] = {
        { &plain, 4e-5, 10, "0.00" },
        { &plain, -4e-3, 10, "0.00" },      // no minus sign for what shows as zero
        { &plain, -0.6, 10, "-0.60" },
        { &plain, -0.6, 4, "-0.6" },        // fewer digits to fit
        { &plain, -0.6, 3, "-1" },
        { &plain, -0.6, 1, "*" },
        { &plain, -0.6, 0, "" },
        { &hertz, 15000, 10, "15.00 kHz" },
        { &hertz, 15000, 8, "15.00kHz" },   // the blank goes first, then the units
        { &hertz, 15000, 7, "15.00k" },
        { &hertz, 15000, 4, "15k" },
        { &hertz, 15000, 2, "*k" },
        { &hertz, 500, 10, "500.00 Hz" },
        { &hertz, 0, 10, "0.00 Hz" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (valueText (*c.control, c.width, c.control->RealToValue (c.real)), c.text) << c.real << " in " << c.width;

    plain.SetPrecision (1000000); // never loops through a million digits
    // With a huge precision the digits are still limited by the width, so 6 characters give
    // "0.5000". A negative precision shows no decimals, so 0.6 rounds to "1".
    EXPECT_EQ (valueText (plain, 6, plain.RealToValue (0.5)), "0.5000");
    plain.SetPrecision (-3);
    EXPECT_EQ (valueText (plain, 6, plain.RealToValue (0.6)), "1");
}

TEST (ContinuousControl, TextsReadWithScalesAndUnits)
{
    LinearControl hertz (0, "", 0, 20000, 0, 0, &kHertz[0], &kHertz[1]);
    hertz.SetUnitsText ("Hz");
    struct Parse { const char* text; double real; };
    // A scale prefix multiplies the number whether or not the units follow it, and exponent
    // notation is read.
    const Parse parses[] = { { "1.5 kHz", 1500 }, { "1.5 k", 1500 }, { " 250", 250 }, { "250 Hz", 250 }, { "3e3", 3000 } };
    for (const auto& p : parses)
        EXPECT_EQ (hertz.ConvertTextToValue (p.text), hertz.RealToValue (p.real)) << p.text;

    // Text that is not a number followed by an optional known prefix and optional units throws
    // kErrUnexpected. The cases are: no digits, an unknown prefix, a blank between prefix and
    // units, and leading junk.
    for (const char* unreadable : { "", "kHz", "1 MHz", "1 k Hz", "x1" })
        EXPECT_EQ (thrownCode ([&] { hertz.ConvertTextToValue (unreadable); }), kErrUnexpected) << unreadable;

    LinearControl plain (0, "", 0, 10, 0, 0, nullptr, nullptr);
    EXPECT_EQ (plain.ConvertTextToValue ("2.5"), plain.RealToValue (2.5));
    // Without unit records or units text, any suffix is refused.
    EXPECT_EQ (thrownCode ([&] { plain.ConvertTextToValue ("2.5 dB"); }), kErrUnexpected);

    // The prefix and unit letters count as valid keys here. ':' is refused, although the discrete
    // control accepts it.
    for (int32_t key : std::initializer_list<int32_t> { '3', '.', 'k', 'H', 'z', '+', 29 })
        EXPECT_TRUE (hertz.IsValidKey (key)) << key;
    for (int32_t key : std::initializer_list<int32_t> { 'q', ':', 0, 1000 })
        EXPECT_FALSE (hertz.IsValidKey (key)) << key;
}

TEST (ControlList, NumbersFromOneAndOwnsItsControls)
{
    int deleted = 0;
    struct Counted : CPluginControl_OnOff
    {
        // An on/off control whose destructor bumps a shared counter, to show that the list deletes
        // what it holds.
        explicit Counted (int& count) : CPluginControl_OnOff (0, "", 0, 0), deletions (count) {}
        ~Counted() override { ++deletions; }
        int& deletions;
    };

    {
        ControlList list;
        EXPECT_EQ (thrownCode ([&] { list.Add (nullptr); }), kErrNullPointer);
        list.Add (new Counted (deleted));
        list.Add (new Counted (deleted));
        EXPECT_EQ (list.Count(), 2);
        // Controls are numbered from 1 to Count(). 0, Count() + 1 and negative indexes are not
        // contained, and Get throws kErrNoView for them.
        for (int32_t index : { 0, 3, -1, INT32_MIN })
        {
            EXPECT_FALSE (list.Contains (index));
            EXPECT_EQ (thrownCode ([&] { list.Get (index); }), kErrNoView) << index;
        }
        EXPECT_NO_THROW (list.Get (2));
    }
    // Leaving the scope destroyed the list, which deleted both controls.
    EXPECT_EQ (deleted, 2);
}
