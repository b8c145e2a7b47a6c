/*
 * Checks the helpers that turn 32-bit control values into integers and into linear, logarithmic
 * and segmented reals and back, along with step quantizing, host-computed ratios and
 * four-character codes. Most tests are tables of inputs and expected results run through one
 * function, and each failure message names the row's inputs. The segment expectations assume the
 * control range spans 4294967295 steps starting at -2147483648, as the trunc expression in one row
 * spells out. Only the ratio test needs the host fixture, because it reads the toolbox call
 * recorder.
 */
#include "formats/rtas/process/ControlValueScaling.h"
#include "tests/rtas/RtasTestSupport.h"

#include <cmath>
#include <limits>

using namespace rtas;

namespace
{
constexpr ControlValue kMin = kControlValueMinimum;
constexpr ControlValue kMax = kControlValueMaximum;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Fixture for the one test that inspects toolbox(); the other tests are plain TESTs and need no
// host.
class ControlValueScaling : public rtas_test::WithHost
{
};
} // namespace

TEST (ControlValueIntegers, MapBothWaysAcrossTheFullRange)
{
    // Each row maps a control value into an integer range. The last row gives the ends high to low
    // and still lands on an end: kMax in 10..0 gives 0.
    struct ToInteger { ControlValue value; int32_t minimum, maximum, integer; };
    const ToInteger toInteger[] = {
        { kMin, 0, 10, 0 },
        { kMax, 0, 10, 10 },
        { 0, 0, 1, 1 },                 // 0 lies just above the middle
        { -1, 0, 1, 0 },
        { kMin, -10, 10, -10 },
        { kMax, INT32_MIN, INT32_MAX, INT32_MAX },
        { kMin, INT32_MIN, INT32_MAX, INT32_MIN },
        { 0, 5, 5, 5 },
        { kMax, 10, 0, 0 },             // the ends in the other order
    };
    for (const auto& c : toInteger)
        EXPECT_EQ (ControlValueToInteger (c.value, c.minimum, c.maximum), c.integer)
            << c.value << " in " << c.minimum << ".." << c.maximum;

    // The reverse mapping saturates an integer outside the range at kMin or kMax. The middle of
    // 0..2, integer 1, comes out as control value 0.
    struct ToValue { int32_t integer, minimum, maximum; ControlValue value; };
    const ToValue toValue[] = {
        { 0, 0, 1, kMin },
        { 1, 0, 1, kMax },
        { 1, 0, 2, 0 },
        { 5, 0, 2, kMax },              // held to the range
        { -3, 0, 2, kMin },
        { 7, 7, 7, kMin },              // a range of one integer never divides by zero
        { INT32_MAX, INT32_MIN, INT32_MAX, kMax },
        { INT32_MIN, INT32_MIN, INT32_MAX, kMin },
        { 0, 10, 0, kMax },             // the ends in the other order: held between them
    };
    for (const auto& c : toValue)
        EXPECT_EQ (IntegerToControlValue (c.integer, c.minimum, c.maximum), c.value)
            << c.integer << " in " << c.minimum << ".." << c.maximum;

    // A round trip over all 21 integers of -10..10 shows the two mappings undo each other at every
    // step.
    for (int32_t step = -10; step <= 10; ++step)
        EXPECT_EQ (ControlValueToInteger (IntegerToControlValue (step, -10, 10), -10, 10), step);
}

TEST (ControlValueReals, LinearAndLogarithmicWithEmptyAndNonFiniteRanges)
{
    // Rows feed RealToControlValue. A NaN in x or in a bound, an infinite bound, or an empty range
    // gives kMin. An infinite x is clamped to the end it points towards.
    struct Case { double x, minimum, maximum; ControlValue value; };
    const Case cases[] = {
        { 20, 20, 20000, kMin },
        { 20000, 20, 20000, kMax },
        { 1e9, 20, 20000, kMax },
        { 0.5, 0, 1, 0 },
        { 0, 1, 0, kMax },              // ends in either order
        { 3, 3, 3, kMin },              // empty range
        { kNaN, 0, 1, kMin },
        { 0.5, kNaN, 1, kMin },
        { 0.5, 0, inf, kMin },
        { inf, 0, 1, kMax },
        { -inf, 0, 1, kMin },
    };
    for (const auto& c : cases)
        EXPECT_EQ (RealToControlValue (c.x, c.minimum, c.maximum), c.value) << c.x << " in " << c.minimum << ".." << c.maximum;

    EXPECT_DOUBLE_EQ (ControlValueToReal (kMin, -1, 3), -1);
    EXPECT_DOUBLE_EQ (ControlValueToReal (kMax, -1, 3), 3);
    // sqrt (20 * 20000) is about 632.46, and a logarithmic taper puts it at the centre of the
    // control range.
    EXPECT_NEAR (ControlValueToRealLog (0, 20, 20000), std::sqrt (20.0 * 20000.0), 1e-3); // geometric middle
    EXPECT_NEAR (ControlValueToRealLog (kMax, 20, 20000), 20000, 1e-9);
    EXPECT_GE (ControlValueToRealLog (kMin, 20, 20000), 20);
    EXPECT_DOUBLE_EQ (ControlValueToRealLog (kMin, 0, 1), 1);  // ln of 0 counts as 0; held to the range
    EXPECT_EQ (RealToControlValueLog (20, 20, 20000), kMin);
    // The reverse of the check above: the geometric middle maps back to within one step of control
    // value 0.
    EXPECT_NEAR (RealToControlValueLog (std::sqrt (20.0 * 20000.0), 20, 20000), 0, 1);
    // An empty range and a NaN input both give kMin.
    EXPECT_EQ (RealToControlValueLog (5, 1, 1), kMin);
    EXPECT_EQ (RealToControlValueLog (kNaN, 1, 10), kMin);
}

TEST (ControlValueSegments, MapWithinTheirSegmentsAndHoldBadWeights)
{
    // The three breakpoints make two segments, 0..10 and 10..100. Each weight is the share of the
    // control range given to its segment, so halves put 10 at the centre.
    const double breakpoints[] = { 0, 10, 100 };
    const double halves[] = { 0.5, 0.5 };
    struct Case { double x; const double* weights; ControlValue value; };
    const double heavy[] = { 3, 3 }, bad[] = { kNaN, 0.5 }, empty[] = { 0, 1 };
    // Worked row: 55 is halfway through the second segment, so it sits at 0.5 + 0.5 * 0.5 = 0.75
    // of the range, which the trunc expression turns into a control value.
    const Case cases[] = {
        { 10, halves, 0 },               // the middle of the range
        { 100, halves, kMax },           // no segment holds the last breakpoint
        { -5, halves, kMin },            // held to the first breakpoint
        { 55, halves, ControlValue (std::trunc (0.75 * 4294967295.0 - 2147483648.0)) },
        { 50, heavy, kMax },             // weights beyond the range are held to it
        { 5, bad, kMin },                // never converts NaN
        { 5, empty, kMin },
    };
    for (const auto& c : cases)
        EXPECT_EQ (RealToControlValueBySegments (c.x, breakpoints, c.weights, 2), c.value) << c.x;

    EXPECT_DOUBLE_EQ (ControlValueToRealBySegments (kMin, breakpoints, halves, 2), 0);
    EXPECT_NEAR (ControlValueToRealBySegments (0, breakpoints, halves, 2), 10, 1e-6);
    // 1073741824 lies three quarters of the way up the control range. With halves that is halfway
    // through 10..100, which is 55.
    EXPECT_NEAR (ControlValueToRealBySegments (1073741824, breakpoints, halves, 2), 55, 1e-6);
    EXPECT_DOUBLE_EQ (ControlValueToRealBySegments (kMin, breakpoints, empty, 2), 10);   // a weight of 0 is skipped
    EXPECT_DOUBLE_EQ (ControlValueToRealBySegments (0, breakpoints, bad, 2), 2147483647.0);
    // With a count of 0, or with no breakpoint array, there is no segment to place x in, and the
    // result is kMax.
    EXPECT_EQ (RealToControlValueBySegments (5, breakpoints, halves, 0), kMax);
    EXPECT_EQ (RealToControlValueBySegments (5, nullptr, halves, 2), kMax);
}

TEST (ControlValueSegments, QuantizeToTheStepOfItsSegment)
{
    // Each segment has its own step: 0.5 within 0..10 and 5 within 10..100.
    const double breakpoints[] = { 0, 10, 100 };
    const double steps[] = { 0.5, 5 };
    const double zeroStep[] = { 0, 5 };
    struct Case { double x; const double* steps; double quantized; };
    // 3.3 lies in the first segment and snaps to the nearest multiple of 0.5, which is 3.5. 42
    // lies in the second segment and snaps to 40.
    const Case cases[] = {
        { 3.3, steps, 3.5 },
        { 42, steps, 40 },
        { 100, steps, 100 },    // beyond every segment: the last step
        { 123, steps, 125 },
        { -7.7, steps, -5 },    // below every segment too
        { 3.3, zeroStep, 3.3 }, // never divides by a zero step
    };
    for (const auto& c : cases)
    {
        // QuantizeToStep rewrites its argument through the pointer, so each row works on a copy of
        // the table's value.
        double x = c.x;
        QuantizeToStep (&x, breakpoints, c.steps, 2);
        EXPECT_DOUBLE_EQ (x, c.quantized) << c.x;
    }
}

TEST_F (ControlValueScaling, HostRealsComeFromTheToolboxAndRoundSafely)
{
    // Each row gives a numerator and a denominator. The expected result is their ratio rounded:
    // 5/2 goes to 3 and -5/2 to -2, infinities saturate, and NaN gives 0.
    struct Case { int32_t a, b; int32_t rounded; };
    const Case cases[] = {
        { 5, 2, 3 },
        { -5, 2, -2 },
        { 7, 1, 7 },
        { 1, 0, INT32_MAX },    // infinite
        { -1, 0, INT32_MIN },
        { 0, 0, 0 },            // NaN
    };
    for (const auto& c : cases)
        EXPECT_EQ (RoundHostReal (c.a, c.b), c.rounded) << c.a << "/" << c.b;

    EXPECT_DOUBLE_EQ (HostReal (5, 2), 2.5);
    // The ratio comes from the toolbox: the last recorded RealOfTwoNumbers call carried 5 and 2 as
    // its arguments.
    EXPECT_EQ (toolbox().recorder.callsTo ("RealOfTwoNumbers").back().arguments, (std::vector<int64_t> { 5, 2 }));
}

TEST (FourCharCodes, TextOrderBecomesMostSignificantFirst)
{
    // The characters of "Knob" packed in reading order, with the first character in the lowest
    // byte.
    const uint32_t asRead = uint32_t ('K') | uint32_t ('n') << 8 | uint32_t ('o') << 16 | uint32_t ('b') << 24;
    EXPECT_EQ (FourCharCodeFromText (asRead), orq::fourCC ("Knob"));
    // Applying the conversion twice restores the word, so the conversion is its own inverse.
    EXPECT_EQ (FourCharCodeFromText (FourCharCodeFromText (0x12345678u)), 0x12345678u);
}
