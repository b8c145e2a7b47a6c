/*
 * Checks the shelf designers, the soft clip and the BrastowORQFilters filter set, mostly by
 * reading the coefficients each setter leaves in a channel's filters and evaluating their
 * magnitude in closed form rather than running audio. The shelves are compared with an independent
 * cookbook evaluation and with a stability test on their denominators. Some tests do run samples
 * through processChannel: the low-attenuation threshold, the analog-mode offset, and block
 * splitting. A filter set must be prepared before its setters have any effect, and reset drops the
 * per-channel states again.
 */
#include "EngineTestSupport.h"

#include "engine/BrastowORQFilters.h"
#include "engine/ShelfDesigns.h"
#include "engine/SoftClip.h"

#include <gtest/gtest.h>

using namespace BrastowORQ;

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// The cookbook's shelves written in its alpha form, to a magnitude.  The
// coefficients are narrowed to single precision as the filters store them
// (at 18 Hz that alone moves the response by tenths of a dB).
double cookbookShelfDb (bool high, double sr, double f0, double S, double gain, double f)
{
    // gain is a linear factor and A its square root, so the shelf's full-band gain is A squared,
    // which equals gain; S is the slope, and S = 1 reduces the square root to sqrt(2).
    const double A = std::sqrt (gain);
    const double w0 = twoPi * f0 / sr;
    const double alpha = std::sin (w0) / 2.0 * std::sqrt ((A + 1.0 / A) * (1.0 / S - 1.0) + 2.0);
    const double c = std::cos (w0), k = 2.0 * std::sqrt (A) * alpha;
    // One set of expressions serves both shelves: sign is +1 for the low shelf and -1 for the high
    // shelf, which mirrors the cos(w0) terms.
    const double sign = high ? -1.0 : 1.0;

    const double b0 = A * ((A + 1) - sign * (A - 1) * c + k);
    const double b1 = sign * 2 * A * ((A - 1) - sign * (A + 1) * c);
    const double b2 = A * ((A + 1) - sign * (A - 1) * c - k);
    const double a0 = (A + 1) + sign * (A - 1) * c + k;
    const double a1 = -sign * 2 * ((A - 1) + sign * (A + 1) * c);
    const double a2 = (A + 1) + sign * (A - 1) * c - k;

    juce::IIRCoefficients narrowed;
    // Dividing by a0 gives the framework's normalised form, in which the leading denominator term
    // is 1 and is not stored.
    const double normalised[] = { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
    for (int k = 0; k < 5; ++k)
        narrowed.coefficients[k] = (float) normalised[k];
    return test::magnitudeDb (narrowed, f, sr);
}

// A second-order denominator 1 + a1 z^-1 + a2 z^-2 has both poles inside the unit circle exactly
// when |a2| < 1 and |a1| < 1 + a2.
bool isStable (const juce::IIRCoefficients& c)
{
    const double a1 = c.coefficients[3], a2 = c.coefficients[4];
    return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
}

juce::IIRCoefficients coefficientsOf (const juce::IIRFilter& filter)   { return filter.getCoefficients(); }
} // namespace

// Five designs at three rates, each probed at seven frequencies, must agree with the cookbook form
// to within 0.01 dB.
TEST (ShelfDesigns, MatchTheCookbookMagnitude)
{
    struct Design { double f0, slope; float gain; };
    const Design designs[] = { { 18.0, 1.0, 0.7079458f }, { 120.0, 0.45, 0.35f }, { 10000.0, 0.5, 0.1778f },
                               { 15000.0, 0.5, 0.25f }, { 400.0, 0.1, 2.0f } };

    for (double sr : { 44100.0, 48000.0, 96000.0 })
        for (const auto& d : designs)
            for (bool high : { false, true })
            {
                // The engine uses high shelves only near the top of the band, where
                // single precision holds; a high shelf at 18 Hz would not.
                if (high && d.f0 < 1000.0)
                    continue;

                const auto c = high ? makeHighShelfWithSlope (sr, d.f0, d.slope, d.gain)
                                    : makeLowShelfWithSlope (sr, d.f0, d.slope, d.gain);
                EXPECT_TRUE (isStable (c));

                for (double f : { 5.0, 50.0, 500.0, 2000.0, 8000.0, 16000.0, 20000.0 })
                    EXPECT_NEAR (test::magnitudeDb (c, f, sr),
                                 cookbookShelfDb (high, sr, d.f0, d.slope, (double) d.gain, f), 0.01)
                        << (high ? "high" : "low") << " shelf at " << d.f0 << " Hz, sr " << sr << ", f " << f;
            }

    // Frequencies below 2 Hz are designed at 2 Hz.
    const auto low = makeLowShelfWithSlope (44100, 0.5, 1.0, 0.5f);
    const auto atTwo = makeLowShelfWithSlope (44100, 2.0, 1.0, 0.5f);
    // memcmp compares bit patterns, so designing at 0.5 Hz must produce exactly the same floats as
    // designing at 2 Hz, not merely close ones.
    EXPECT_EQ (std::memcmp (low.coefficients, atTwo.coefficients, sizeof (low.coefficients)), 0);
}

TEST (SoftClip, ShapeAndLimits)
{
    // These points fix the curve: exactly -1 or +1 at and beyond magnitude 3, 28/36 at 1, and a
    // slope of one near zero (1e-4 comes back within 1e-12), for both the double and the float
    // overloads.
    EXPECT_EQ (softClip (-4.0), -1.0);
    EXPECT_EQ (softClip (4.0f), 1.0f);
    EXPECT_DOUBLE_EQ (softClip (3.0), 1.0);
    EXPECT_DOUBLE_EQ (softClip (1.0), 28.0 / 36.0);
    EXPECT_NEAR (softClip (1e-4), 1e-4, 1e-12);
}

TEST (Filters, HighSectionsAtTheirDesignPoints)
{
    BrastowORQFilters filters;
    filters.prepare (44100, 2);

    // Full boost, widest bandwidth: +6.5 dB at the centre frequency (hiFreq step 3 = 6 kHz, q = 1).
    filters.setHighBoost (3, 1.0, 1.0);
    // With bandwidth 1 the g-dependent term is multiplied by zero, so the expected peak is 6.5 dB
    // whatever g is; g is written out so the expression mirrors the full design formula. The
    // setter is checked on channel 1 here and on channel 0 below, so it updates every channel.
    const double g6k = 1.0 / (std::pow (6000 * 2.5e-5, 2.0) + 1.0);
    EXPECT_NEAR (test::magnitudeDb (coefficientsOf (filters.getChannelState (1)->highBoost), 6000, 44100),
                 (g6k * 0.85 * 0.0 + 1.0) * 6.5, 0.01);

    // Narrowest: about +12 dB at 3 kHz.
    filters.setHighBoost (0, 1.0, 0.0);
    EXPECT_NEAR (test::magnitudeDb (coefficientsOf (filters.getChannelState (0)->highBoost), 3000, 44100), 12.0, 0.1);

    // No boost is flat whatever the frequency and bandwidth.
    filters.setHighBoost (6, 0.0, 0.2);
    for (double f : { 100.0, 3000.0, 16000.0 })
        EXPECT_NEAR (test::magnitudeDb (coefficientsOf (filters.getChannelState (0)->highBoost), f, 44100), 0.0, 1e-4);

    // -5 dB shelf at 20 kHz on both channels.
    filters.setHighAtten (2, 1.0);
    // The expected shelf comes from the same designer at 20 kHz, slope 0.5 and -5 dB; the bitwise
    // comparison on both channels requires the filter set to make exactly this call.
    const auto expected = makeHighShelfWithSlope (44100, 20000, 0.5, (float) juce::Decibels::decibelsToGain (-5.0));
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (std::memcmp (coefficientsOf (filters.getChannelState (c)->highAtten).coefficients,
                                expected.coefficients, sizeof (expected.coefficients)), 0);

    // No attenuation is flat.
    filters.setHighAtten (0, 0.0);
    EXPECT_NEAR (test::magnitudeDb (coefficientsOf (filters.getChannelState (0)->highAtten), 15000, 44100), 0.0, 1e-4);
}

TEST (Filters, LowSectionThresholdsPoleAndGain)
{
    BrastowORQFilters filters;
    filters.prepare (44100, 1);

    // Re-reads the pole on each call, since each setLowSection call replaces it.
    const auto pole = [&] { return filters.getChannelState (0)->lowBoostPole; };

    filters.setLowSection (0, 1.0, 0.0);
    // If b = exp(-2 pi fc / sr), then fc = -ln(b) sr / (2 pi). The expected corner is 1/(2 pi *
    // 10000 * 6.9e-7) + 1/(6.9e-7 * 31415.9), about 23.07 + 46.13 = 69.2 Hz.
    const double fc = -std::log (pole().b) * 44100 / twoPi;
    EXPECT_NEAR (fc, 1.0 / (twoPi * 10000 * 6.9e-7) + 1.0 / (6.9e-7 * 31415.926535897932), 1e-6);
    EXPECT_NEAR (fc, 69.2, 0.05);
    EXPECT_NEAR (filters.getLowBoostGain(), 4.74, 0.01);

    filters.setLowSection (0, 1.0, 1.0);      // attenuation divides the boost gain
    EXPECT_NEAR (filters.getLowBoostGain(), 4.74 / 1.4, 0.01);

    // Amount 0.0025 is the last value at which the pole is the identity (a = 1, b = 0, so its
    // output equals its input); 0.0026 already gives a < 1.
    filters.setLowSection (1, 0.0025, 0.0);   // at the threshold the pole passes its input
    EXPECT_EQ (pole().a, 1.0);
    EXPECT_EQ (pole().b, 0.0);
    EXPECT_NEAR (filters.getLowBoostGain(), 0.028, 0.001);
    filters.setLowSection (1, 0.0026, 0.0);
    EXPECT_LT (pole().a, 1.0);

    filters.setLowSection (1, 0.0, 0.0);
    // Amount zero gives a boost gain of exactly zero, not merely a small one.
    EXPECT_EQ (filters.getLowBoostGain(), 0.0);
}

TEST (Filters, LowAttenuationSwitchesOnAboveItsThreshold)
{
    // Each call uses a fresh filter set so that no state carries over. Digital mode and zero
    // amounts on every other section leave the low attenuation as the only active stage. One
    // second at 44100 samples holds whole periods of 20 Hz.
    const auto gainAt20Hz = [] (double loAtten)
    {
        BrastowORQFilters filters;
        filters.prepare (44100, 1);
        filters.setAnalogMode (false);
        filters.setHighAtten (0, 0.0);
        filters.setHighBoost (0, 0.0, 0.5);
        filters.setLowSection (0, 0.0, loAtten);
        return test::measuredGainDb ([&] (float* d, int n) { filters.processChannel (d, n, 0); }, 20.0, 44100, 44100);
    };

    EXPECT_NEAR (gainAt20Hz (0.0), 0.0, 1e-3);       // everything flat: the chain is the identity
    EXPECT_NEAR (gainAt20Hz (0.0025), 0.0, 1e-3);    // still off
    EXPECT_LT (gainAt20Hz (0.0026), -0.01);          // on
    EXPECT_LT (gainAt20Hz (1.0), -10.0);
}

// With every amount at zero and silent input, the high boost is flat, so the difference it adds is
// zero and the analog shaping contributes only its constant offset; the low boost gain is zero, so
// every output sample equals that offset.
TEST (Filters, AnalogModeAddsTheShapedOffsetOfASilentBoost)
{
    BrastowORQFilters filters;
    filters.prepare (48000, 1);
    filters.setHighAtten (1, 0.0);
    filters.setHighBoost (3, 0.0, 0.5);
    filters.setLowSection (1, 0.0, 0.0);

    std::vector<float> block (1000, 0.0f);
    filters.processChannel (block.data(), (int) block.size(), 0);

    // softClip(0.01) is slightly below 0.01, so the offset is a tiny negative constant.
    const float expected = (softClip (0.01f) - 0.01f) * 0.1f;
    EXPECT_NEAR (expected, -2.96e-8f, 0.01e-8f);
    for (float s : block)
        ASSERT_FLOAT_EQ (s, expected);
}

// The rates include some at which the 16 kHz and 20 kHz design frequencies lie above half the
// sample rate; every design must still give finite, stable coefficients.
TEST (Filters, EveryDesignStaysStableFromLowToHighRates)
{
    for (double sr : { 22050.0, 32000.0, 44100.0, 96000.0, 192000.0, 384000.0 })
    {
        BrastowORQFilters filters;
        filters.prepare (sr, 1);

        for (int step = 0; step <= 6; ++step)
            for (double amount : { 0.0, 0.5, 1.0 })
            {
                // Amount and bandwidth move in opposite directions, so the extremes are paired:
                // full boost with the narrowest setting and no boost with the widest.
                filters.setHighBoost (step, amount, 1.0 - amount);
                filters.setHighAtten (step % 3, amount);
                filters.setLowSection (step % 3, amount, 1.0 - amount);

                const auto* state = filters.getChannelState (0);
                for (const auto* filter : { &state->highBoost, &state->highAtten })
                {
                    const auto c = filter->getCoefficients();
                    EXPECT_TRUE (isStable (c)) << "sr " << sr << " step " << step << " amount " << amount;
                    for (float x : c.coefficients)
                        EXPECT_TRUE (std::isfinite (x));
                }
                // A one-pole section is stable only when its feedback coefficient lies strictly
                // between -1 and 1.
                EXPECT_GT (state->lowBoostPole.b, -1.0);
                EXPECT_LT (state->lowBoostPole.b, 1.0);
            }
    }
}

// Two identically set filter sets process the same 3000 samples, one in a single call and one in
// 100-sample calls. EXPECT_EQ on the vectors demands exact equality, so splitting a block must not
// change the state carried between pieces.
TEST (Filters, LongBlocksMatchShortBlocks)
{
    // Blocks longer than the internal work space are processed in pieces with the same result.
    BrastowORQFilters a, b;
    for (auto* f : { &a, &b })
    {
        f->prepare (44100, 1);
        f->setHighAtten (0, 0.7);
        f->setHighBoost (2, 0.8, 0.3);
        f->setLowSection (0, 0.9, 0.2);
    }

    juce::Random random (7);
    std::vector<float> one (3000), many;
    for (auto& s : one) s = random.nextFloat() * 2.0f - 1.0f;
    many = one;

    a.processChannel (one.data(), (int) one.size(), 0);
    for (int start = 0; start < (int) many.size(); start += 100)
        b.processChannel (many.data() + start, 100, 0);

    EXPECT_EQ (one, many);
}

TEST (Filters, UpdatesBeforePrepareOrAfterResetDoNothing)
{
    BrastowORQFilters filters;
    // Called before prepare, these setters leave no channel state and a zero boost gain.
    filters.setLowSection (0, 1.0, 0.0);
    filters.setHighBoost (0, 1.0, 0.0);
    filters.setHighAtten (0, 1.0);
    EXPECT_EQ (filters.getLowBoostGain(), 0.0);
    EXPECT_EQ (filters.getNumChannelStates(), 0);

    filters.prepare (44100, 2);
    EXPECT_EQ (filters.getNumChannelStates(), 2);
    filters.reset();
    EXPECT_EQ (filters.getNumChannelStates(), 0);
}
