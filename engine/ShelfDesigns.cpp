/*
 * Designs low and high shelving biquads from a linear gain, a corner frequency and a shelf slope.
 * Both public functions share the same three terms from shelfTerms, build the six raw coefficients
 * with mirrored signs, and pass them through normalised, which divides by a0 and stores them as
 * juce::IIRCoefficients.
 */
#include "ShelfDesigns.h"

#include <cmath>

namespace BrastowORQ
{
namespace
{
    // A is the square root of the linear gain, c is cos(w), and beta is sin(w) scaled by the slope
    // term.
    struct ShelfTerms { double A, c, beta; };

    ShelfTerms shelfTerms (double sampleRate, double frequency, double slope, float gain) noexcept
    {
        const float root = std::sqrt (gain);
        // A NaN gives a false comparison, so NaN, negative and zero gains all give A = 0.
        const double A = root > 0.0f ? (double) root : 0.0;
        // The frequency is kept at 2 Hz or above. At 48 kHz and 1 kHz, w = 2π·1000/48000 ≈ 0.131.
        const double w = juce::MathConstants<double>::twoPi * std::max (frequency, 2.0) / sampleRate;
        // At slope 1 the (1/slope − 1) term is 0, so beta = sin(w)·sqrt(2A). A gain of 4 gives A =
        // 2 and beta = 2·sin(w).
        const double beta = std::sin (w) * std::sqrt ((A * A + 1.0) * (1.0 / slope - 1.0) + 2.0 * A);
        return { A, std::cos (w), beta };
    }

    // Normalised by a0 in double, then narrowed, in the framework's order.
    juce::IIRCoefficients normalised (double b0, double b1, double b2, double a0, double a1, double a2) noexcept
    {
        juce::IIRCoefficients result;
        // The slots are b0, b1, b2, a1, a2, all divided by a0. a0 itself is not stored.
        result.coefficients[0] = (float) (b0 / a0);
        result.coefficients[1] = (float) (b1 / a0);
        result.coefficients[2] = (float) (b2 / a0);
        result.coefficients[3] = (float) (a1 / a0);
        result.coefficients[4] = (float) (a2 / a0);
        return result;
    }
}

juce::IIRCoefficients makeLowShelfWithSlope (double sampleRate, double frequency, double slope, float gain) noexcept
{
    const auto [A, c, beta] = shelfTerms (sampleRate, frequency, slope, gain);
    return normalised (A * ((A + 1) - (A - 1) * c + beta),
                       2 * A * ((A - 1) - (A + 1) * c),
                       A * ((A + 1) - (A - 1) * c - beta),
                       (A + 1) + (A - 1) * c + beta,
                       -2 * ((A - 1) + (A + 1) * c),
                       (A + 1) + (A - 1) * c - beta);
}

juce::IIRCoefficients makeHighShelfWithSlope (double sampleRate, double frequency, double slope, float gain) noexcept
{
    const auto [A, c, beta] = shelfTerms (sampleRate, frequency, slope, gain);
    return normalised (A * ((A + 1) + (A - 1) * c + beta),
                       -2 * A * ((A - 1) + (A + 1) * c),
                       A * ((A + 1) + (A - 1) * c - beta),
                       (A + 1) - (A - 1) * c + beta,
                       2 * ((A - 1) - (A + 1) * c),
                       (A + 1) - (A - 1) * c - beta);
}
} // namespace BrastowORQ
