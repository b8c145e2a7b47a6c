#include "ResponseMeasurement.h"

#include "BlockRenderer.h"

namespace orq::render
{
namespace
{
// Well below full scale, so a plug-in with headroom limits stays linear.
constexpr float impulseLevel = 0.25f;
// Long enough for the lowest filters' responses to die away.
constexpr double responseSeconds = 1.5;

double toDb (double gain)   { return 20.0 * std::log10 (std::max (gain, 1.0e-12)); }

/** Sends one impulse per channel (with the given signs) and returns the
    channels' responses. */
juce::AudioBuffer<float> respondTo (juce::AudioProcessor& processor, const std::vector<float>& signs,
                                    int length, int blockSize)
{
    juce::AudioBuffer<float> audio ((int) signs.size(), length);
    audio.clear();
    for (int c = 0; c < (int) signs.size(); ++c)
        audio.setSample (c, 0, signs[(size_t) c] * impulseLevel);

    processor.reset();
    renderInBlocks (processor, audio, blockSize);
    return audio;
}

bool curvesAgree (const std::vector<double>& a, const std::vector<double>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs (a[i] - b[i]) > 0.01)
            return false;
    return true;
}
} // namespace

std::vector<double> logFrequencies (double low, double high, int count)
{
    std::vector<double> frequencies;
    for (int i = 0; i < count; ++i)
        frequencies.push_back (low * std::pow (high / low, count > 1 ? (double) i / (count - 1) : 0.0));
    return frequencies;
}

std::vector<double> magnitudeAt (const float* impulse, int length, double gain,
                                 double sampleRate, const std::vector<double>& frequencies)
{
    std::vector<double> result;
    result.reserve (frequencies.size());

    for (double f : frequencies)
    {
        // A rotating phasor in double precision: its rounding drift over a
        // second or two of samples stays far below what a plot shows.
        const double w = juce::MathConstants<double>::twoPi * f / sampleRate;
        const double stepRe = std::cos (w), stepIm = -std::sin (w);
        double re = 1.0, im = 0.0, sumRe = 0.0, sumIm = 0.0;

        for (int n = 0; n < length; ++n)
        {
            sumRe += impulse[n] * re;
            sumIm += impulse[n] * im;
            const double nextRe = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = nextRe;
        }
        result.push_back (toDb (std::hypot (sumRe, sumIm) / gain));
    }
    return result;
}

MagnitudeResponse measureResponse (juce::AudioProcessor& processor, int numChannels, double sampleRate,
                                   int blockSize, const std::vector<double>& frequencies)
{
    MagnitudeResponse response;
    response.frequencies = frequencies;
    const int length = (int) (responseSeconds * sampleRate);

    if (numChannels == 1)
    {
        const auto out = respondTo (processor, { 1.0f }, length, blockSize);
        response.curves.push_back ({ "Mono", magnitudeAt (out.getReadPointer (0), length, impulseLevel, sampleRate, frequencies) });
        return response;
    }

    // Mid: (L + R) / 2 of the in-phase response; side: (L - R) / 2 of the
    // opposite-phase one.
    auto measure = [&] (float rightSign)
    {
        auto out = respondTo (processor, { 1.0f, rightSign }, length, blockSize);
        out.addFrom (0, 0, out, 1, 0, length, rightSign);
        return magnitudeAt (out.getReadPointer (0), length, 2.0 * impulseLevel, sampleRate, frequencies);
    };

    auto mid = measure (1.0f);
    auto side = measure (-1.0f);

    if (curvesAgree (mid, side))
        response.curves.push_back ({ "Left and right", std::move (mid) });
    else
    {
        response.curves.push_back ({ "Mid", std::move (mid) });
        response.curves.push_back ({ "Side", std::move (side) });
    }
    return response;
}
} // namespace orq::render
