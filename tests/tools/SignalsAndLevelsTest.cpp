/*
 * Checks the render tool's parts in-process: the built-in test signals, the level meter and its
 * formatting, the response computed from an impulse, and the plot's ranges and image size. Each
 * test builds a SignalSpec or a small buffer with known numbers and compares the result with
 * values worked out by hand, such as the 3.0103 dB between a sine's peak and RMS or the cosine
 * response of a two-tap average.
 */
#include "tools/render/Levels.h"
#include "tools/render/ResponsePlot.h"
#include "tools/render/TestSignals.h"

#include <gtest/gtest.h>

using namespace orq::render;

namespace
{
// The -300 dB floor turns a silent buffer's zero peak into a finite number.
double peakDb (const juce::AudioBuffer<float>& b)   { return juce::Decibels::gainToDecibels ((double) b.getMagnitude (0, b.getNumSamples()), -300.0); }
} // namespace

class EverySignal : public ::testing::TestWithParam<SignalKind> {};

// 1.5 s at 44100 Hz is 66150 samples. Every kind must peak at exactly the asked -18 dBFS, and two
// calls with the same spec must give bit-identical samples, in mono and in stereo.
TEST_P (EverySignal, HasTheAskedLengthChannelsAndPeakAndRepeats)
{
    for (int channels : { 1, 2 })
    {
        SignalSpec spec;
        spec.kind = GetParam();
        spec.levelDb = -18.0;
        spec.seconds = 1.5;
        spec.sampleRate = 44100.0;
        spec.channels = channels;

        const auto signal = makeTestSignal (spec);
        EXPECT_EQ (signal.getNumChannels(), channels);
        EXPECT_EQ (signal.getNumSamples(), 66150);
        EXPECT_NEAR (peakDb (signal), -18.0, 0.001);

        const auto again = makeTestSignal (spec);
        for (int c = 0; c < channels; ++c)
            EXPECT_EQ (0, std::memcmp (signal.getReadPointer (c), again.getReadPointer (c), sizeof (float) * 66150));
    }
}

INSTANTIATE_TEST_SUITE_P (Kinds, EverySignal, ::testing::Values (SignalKind::sine, SignalKind::sweep, SignalKind::pink,
                                                                 SignalKind::white, SignalKind::impulse, SignalKind::music),
                          [] (const auto& info) { return getSignalName (info.param).toStdString(); });

// Uses the default spec with two channels. Noise kinds must differ between channels, while sine
// and sweep must be identical in both.
TEST (Signals, NoiseIsIndependentPerChannelAndToneIsNot)
{
    SignalSpec spec;
    spec.channels = 2;
    for (auto kind : { SignalKind::pink, SignalKind::white, SignalKind::sine, SignalKind::sweep })
    {
        spec.kind = kind;
        const auto signal = makeTestSignal (spec);
        const bool same = std::memcmp (signal.getReadPointer (0), signal.getReadPointer (1),
                                       sizeof (float) * (size_t) signal.getNumSamples()) == 0;
        EXPECT_EQ (same, kind == SignalKind::sine || kind == SignalKind::sweep) << getSignalName (kind);
    }
}

// At 0 dB the impulse is exactly 1.0 in the first sample and zero everywhere after it.
TEST (Signals, ImpulseIsOneSampleAtTheStart)
{
    SignalSpec spec;
    spec.kind = SignalKind::impulse;
    spec.levelDb = 0.0;
    const auto signal = makeTestSignal (spec);
    EXPECT_EQ (signal.getSample (0, 0), 1.0f);
    EXPECT_EQ (signal.getMagnitude (0, 1, signal.getNumSamples() - 1), 0.0f);
}

TEST (Levels, PeakAndRmsOfKnownSignals)
{
    SignalSpec spec;
    spec.frequency = 1000.0;
    spec.levelDb = -6.0;
    spec.channels = 1;
    const auto sine = makeTestSignal (spec);

    LevelMeter meter (1);
    // The last block is shortened by min, so a length that is not a multiple of 1000 is still
    // fully measured. The non-owning buffer needs writable pointers, hence the const_cast.
    for (int start = 0; start < sine.getNumSamples(); start += 1000)   // block by block as a render does
        meter.add (juce::AudioBuffer<float> (const_cast<float* const*> (sine.getArrayOfReadPointers()), 1, start,
                                             std::min (1000, sine.getNumSamples() - start)));
    const auto levels = meter.getLevels();
    ASSERT_EQ (levels.size(), 1u);
    EXPECT_NEAR (levels[0].peakDb, -6.0, 0.001);
    // A sine's RMS is its peak divided by √2, which is 3.0103 dB below the peak.
    EXPECT_NEAR (levels[0].rmsDb, -6.0 - 3.0103, 0.001);

    // A silent channel measures -inf and a channel holding one NaN measures NaN. formatDb prints
    // them as "-inf" and "NaN" and other values with two decimals.
    juce::AudioBuffer<float> odd (2, 4);
    odd.clear();
    odd.setSample (1, 2, std::numeric_limits<float>::quiet_NaN());
    const auto oddLevels = measureLevels (odd);
    EXPECT_TRUE (std::isinf (oddLevels[0].peakDb) && oddLevels[0].peakDb < 0);
    EXPECT_TRUE (std::isnan (oddLevels[1].peakDb));
    EXPECT_EQ (formatDb (oddLevels[0].rmsDb), "-inf");
    EXPECT_EQ (formatDb (oddLevels[1].rmsDb), "NaN");
    EXPECT_EQ (formatDb (-15.0103), "-15.01");
}

TEST (Levels, TableHasARowPerChannel)
{
    // The input and output levels are given per channel. The table has one header line and then
    // one row per channel, and each row holds both the input and the output numbers.
    const std::vector<ChannelLevel> in { { -12.0, -15.01 }, { -13.0, -16.0 } };
    const std::vector<ChannelLevel> out { { -11.5, -14.5 }, { -1.0, -3.0 } };
    const auto table = juce::StringArray::fromLines (formatLevels (in, out).trimEnd());
    ASSERT_EQ (table.size(), 3);
    EXPECT_TRUE (table[1].startsWith ("  left"));
    EXPECT_TRUE (table[2].startsWith ("  right"));
    EXPECT_TRUE (table[2].contains ("-13.00") && table[2].contains ("-3.00"));
}

TEST (ResponseSum, MatchesTheAnalyticResponseOfATwoTapAverage)
{
    // h = {0.5, 0.5}: |H(f)| = |cos(pi f / fs)|.
    const float impulse[] = { 0.5f, 0.5f, 0.0f, 0.0f };
    const double rate = 48000.0;
    const auto frequencies = logFrequencies (20.0, 20000.0, 7);
    EXPECT_DOUBLE_EQ (frequencies.front(), 20.0);
    // The last frequency is checked within 1e-9, since stepping on a log scale may not land
    // exactly on 20000.
    EXPECT_NEAR (frequencies.back(), 20000.0, 1e-9);

    const auto db = magnitudeAt (impulse, 4, 1.0, rate, frequencies);
    for (size_t i = 0; i < frequencies.size(); ++i)
        EXPECT_NEAR (db[i], 20.0 * std::log10 (std::cos (juce::MathConstants<double>::pi * frequencies[i] / rate)), 1e-9)
            << frequencies[i] << " Hz";

    // The gain the impulse was sent at is divided out.
    EXPECT_NEAR (magnitudeAt (impulse, 4, 0.25, rate, { 20.0 })[0], db[0] + 12.0412, 1e-3);
}

// The two cases are a largest deviation of 0.5 dB, which gives ±12, and of 21 dB, which gives ±24.
// At 22050 Hz the frequency range must end below the Nyquist frequency of 11025 Hz.
TEST (ResponsePlot, RangesFollowTheCurvesAndTheRate)
{
    MagnitudeResponse flat { { 20.0, 20000.0 }, { { "Flat", { 0.0, 0.5 } } } };
    EXPECT_EQ (plotDbRange (flat), juce::Range<double> (-12.0, 12.0));

    MagnitudeResponse steep { { 20.0, 20000.0 }, { { "A", { 0.0, 14.2 } }, { "B", { -21.0, 0.0 } } } };
    EXPECT_EQ (plotDbRange (steep), juce::Range<double> (-24.0, 24.0));

    EXPECT_EQ (plotFrequencyRange (48000.0), juce::Range<double> (20.0, 20000.0));
    EXPECT_LT (plotFrequencyRange (22050.0).getEnd(), 11025.0);

    const auto image = drawResponsePlot (steep, "Title", "Subtitle", 640, 400);
    EXPECT_EQ (image.getWidth(), 640);
    EXPECT_EQ (image.getHeight(), 400);
}
