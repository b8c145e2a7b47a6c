// The engine judged by its output: levels and responses measured with sines
// and compared with the closed forms of the designs.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <complex>
#include <numeric>

using namespace BrastowORQ;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double pi = juce::MathConstants<double>::pi;

std::vector<float> sine (double frequency, double amplitude, int length)
{
    std::vector<float> data ((size_t) length);
    for (int i = 0; i < length; ++i)
        data[(size_t) i] = (float) (amplitude * std::sin (2.0 * pi * frequency * i / sampleRate));
    return data;
}

// The complex amplitude of `frequency` over the last `count` samples (a whole
// number of periods).
std::complex<double> componentAt (const float* data, int length, int count, double frequency)
{
    std::complex<double> sum;
    for (int i = length - count; i < length; ++i)
        sum += (double) data[i] * std::polar (1.0, -2.0 * pi * frequency * i / sampleRate);
    return sum * (2.0 / count);
}

double decibels (double gain)   { return 20.0 * std::log10 (gain); }

// The analog prototypes of the cookbook designs; the bilinear transform maps
// frequency f onto w = tan(pi f / sr) / tan(pi f0 / sr) exactly.
double warped (double f, double f0)   { return std::tan (pi * f / sampleRate) / std::tan (pi * f0 / sampleRate); }

double peakGain (double f, double f0, double q, double gainFactor)
{
    const double a = std::sqrt (gainFactor), w = warped (f, f0), r = 1.0 - w * w;
    return std::sqrt ((r * r + std::pow (a * w / q, 2.0)) / (r * r + std::pow (w / (a * q), 2.0)));
}

double lowShelfGain (double f, double f0, double slope, double gain)
{
    const double a = std::sqrt (gain), w = warped (f, f0);
    const double k = std::sqrt (a) * std::sqrt ((a + 1.0 / a) * (1.0 / slope - 1.0) + 2.0);
    const std::complex<double> s (0.0, w);
    return std::abs (a * (s * s + k * s + a) / (a * s * s + k * s + 1.0));
}

double highShelfGain (double f, double f0, double slope, double gain)
{
    const double a = std::sqrt (gain), w = warped (f, f0);
    const double k = std::sqrt (a) * std::sqrt ((a + 1.0 / a) * (1.0 / slope - 1.0) + 2.0);
    const std::complex<double> s (0.0, w);
    return std::abs (a * (a * s * s + k * s + 1.0) / (s * s + k * s + a));
}

double highPassGain (double f, double f0)
{
    const double w = warped (f, f0), q = 1.0 / std::sqrt (2.0);
    return w * w / std::sqrt (std::pow (1.0 - w * w, 2.0) + std::pow (w / q, 2.0));
}

// The high boost at full amount: height and Q from the step's frequency and hiQ.
struct HighBoostDesign { double gainFactor, q; };
HighBoostDesign highBoostDesign (double f0, double hiQ)
{
    const double g = 1.0 / (std::pow (f0 * 2.5e-5, 2.0) + 1.0);
    return { std::pow (10.0, (g * 0.85 * (1.0 - hiQ) + 1.0) * 6.5 / 20.0), (0.75 - hiQ * 0.32) / g };
}

void processInBlocks (BrastowOrqAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += 512)
    {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        std::min (512, buffer.getNumSamples() - start));
        processor.processBlock (block, midi);
    }
}

std::unique_ptr<BrastowOrqAudioProcessor> analogOffProcessor (int numChannels)
{
    auto processor = test::makePreparedProcessor (numChannels, sampleRate, 512);
    processor->setParameter (28, 0.0f);
    return processor;
}

// The processor's gain in dB at `frequency` (a multiple of 10 Hz, so the
// measurement holds whole periods), analog off, after `setUp` has set it.
template <typename SetUp>
double responseDb (SetUp&& setUp, double frequency)
{
    auto processor = analogOffProcessor (1);
    setUp (*processor);

    constexpr int length = 9600;
    const auto x = sine (frequency, 0.1, length);
    juce::AudioBuffer<float> buffer (1, length);
    buffer.copyFrom (0, 0, x.data(), length);
    processInBlocks (*processor, buffer);
    return decibels (std::abs (componentAt (buffer.getReadPointer (0), length, 4800, frequency)
                               / componentAt (x.data(), length, 4800, frequency)));
}

// Parameter numbers of one set's fields.
int hiBoostOf (int set) { return set * 9 + 2; }
int hiFreqOf (int set)  { return set * 9 + 3; }
int hiQOf (int set)     { return set * 9 + 4; }
int padOf (int set)     { return set * 9 + 8; }
} // namespace

TEST (MeasuredResponse, MidSidePadsAndBoostsFollowTheSumAndDifference)
{
    // At the boost's centre its gain is real: the mid and side paths add and
    // subtract as plain numbers.  5 kHz (step 2), hiQ 0.5; mid pad -6 dB,
    // side pad -12 dB.
    const double f0 = 5000.0;
    const double boost = highBoostDesign (f0, 0.5).gainFactor;
    const double midPad = std::pow (10.0, -6.0 / 20.0), sidePad = std::pow (10.0, -12.0 / 20.0);

    struct Input { const char* name; float left, right; };
    const Input inputs[] = { { "L=R", 1.0f, 1.0f }, { "L only", 1.0f, 0.0f }, { "R only", 0.0f, 1.0f } };

    for (int boostedSet : { 1, 2 })
        for (const auto& input : inputs)
        {
            SCOPED_TRACE (std::string (boostedSet == 1 ? "mid" : "side") + " boosted, " + input.name);
            auto processor = analogOffProcessor (2);
            processor->setParameter (27, 0.5f);
            processor->setParameter (padOf (1), 0.7f);
            processor->setParameter (padOf (2), 0.4f);
            processor->setParameter (hiBoostOf (boostedSet), 1.0f);
            processor->setParameter (hiFreqOf (boostedSet), 2.0f / 6.0f);
            processor->setParameter (hiQOf (boostedSet), 0.5f);

            constexpr int length = 9600;
            const auto x = sine (f0, 0.1, length);
            juce::AudioBuffer<float> buffer (2, length);
            for (int i = 0; i < length; ++i)
            {
                buffer.setSample (0, i, input.left * x[(size_t) i]);
                buffer.setSample (1, i, input.right * x[(size_t) i]);
            }
            processInBlocks (*processor, buffer);

            const double mid = midPad * (boostedSet == 1 ? boost : 1.0) * (input.left + input.right) / 2.0;
            const double side = sidePad * (boostedSet == 2 ? boost : 1.0) * (input.left - input.right) / 2.0;
            const double expected[] = { mid + side, mid - side };

            const auto reference = componentAt (x.data(), length, 4800, f0);
            for (int c = 0; c < 2; ++c)
            {
                const auto gain = componentAt (buffer.getReadPointer (c), length, 4800, f0) / reference;
                EXPECT_NEAR (gain.real(), expected[c], 0.003 * std::abs (expected[c]) + 1e-4) << "channel " << c;
                EXPECT_NEAR (gain.imag(), 0.0, 0.003) << "channel " << c;
            }
        }
}

TEST (MeasuredResponse, HighBoostAnOctaveFromItsCentreForTwoWidths)
{
    // 4 kHz (step 1) at full boost, narrowest and widest.
    const double f0 = 4000.0;
    for (double hiQ : { 0.0, 1.0 })
        for (double f : { f0 / 2.0, f0 * 2.0 })
        {
            auto processor = analogOffProcessor (1);
            processor->setParameter (hiBoostOf (0), 1.0f);
            processor->setParameter (hiFreqOf (0), 1.0f / 6.0f);
            processor->setParameter (hiQOf (0), (float) hiQ);

            constexpr int length = 9600;
            const auto x = sine (f, 0.1, length);
            juce::AudioBuffer<float> buffer (1, length);
            buffer.copyFrom (0, 0, x.data(), length);
            processInBlocks (*processor, buffer);

            const auto design = highBoostDesign (f0, hiQ);
            const double measured = std::abs (componentAt (buffer.getReadPointer (0), length, 4800, f)
                                              / componentAt (x.data(), length, 4800, f));
            EXPECT_NEAR (decibels (measured), decibels (peakGain (f, f0, design.q, design.gainFactor)), 0.05)
                << "hiQ " << hiQ << " at " << f << " Hz";
        }
}

TEST (MeasuredResponse, TransformerLowEndAndDcForSmallSignals)
{
    // Small signals pass the core unchanged: what is left is the quiet -3 dB
    // shelf at 18 Hz and +0.4 dB.
    constexpr int length = 96000;
    for (double f : { 0.0, 10.0, 30.0, 100.0 })
    {
        BrastowORQTransfo transformer;
        transformer.prepare (sampleRate, 1);
        auto data = f > 0.0 ? sine (f, 1.0e-4, length) : std::vector<float> ((size_t) length, 1.0e-4f);
        const auto input = data;
        transformer.processChannel (data.data(), length, 0);

        const double measured = f > 0.0
            ? std::abs (componentAt (data.data(), length, 48000, f) / componentAt (input.data(), length, 48000, f))
            : std::accumulate (data.end() - 48000, data.end(), 0.0) / 48000.0 / 1.0e-4;
        const double expected = lowShelfGain (f, 18.0, 1.0, std::pow (10.0, -0.15)) * std::pow (10.0, 0.02);
        EXPECT_NEAR (decibels (measured), decibels (expected), 0.1) << f << " Hz";
    }
}

TEST (MeasuredResponse, TransformerDistortionAt30Hz)
{
    // Harmonics 2 to 9 against the fundamental, at the chain's level (7.65
    // times the host's).  The core scales its saturation with the level, so
    // it stays under 0.1 %; a morph that follows the waveform instead of its
    // envelope adds more at moderate levels.
    struct Case { double amplitude, minPercent, maxPercent; };
    for (auto c : { Case { 0.0765, 0.05, 0.13 }, Case { 0.765, 0.04, 0.10 }, Case { 3.0, 0.05, 0.12 } })
    {
        BrastowORQTransfo transformer;
        transformer.prepare (sampleRate, 1);
        constexpr int length = 96000;
        auto data = sine (30.0, c.amplitude, length);
        transformer.processChannel (data.data(), length, 0);

        const double fundamental = std::abs (componentAt (data.data(), length, 48000, 30.0));
        double harmonics = 0.0;
        for (int h = 2; h <= 9; ++h)
            harmonics += std::norm (componentAt (data.data(), length, 48000, 30.0 * h));
        const double percent = 100.0 * std::sqrt (harmonics) / fundamental;
        EXPECT_GT (percent, c.minPercent) << "amplitude " << c.amplitude;
        EXPECT_LT (percent, c.maxPercent) << "amplitude " << c.amplitude;
    }
}

TEST (MeasuredResponse, HumLineAt150Hz)
{
    // The square wave's third harmonic, 4 / (3 pi) of +-3e-6, through the
    // hum's shaping filters, at the host's level and through the transformer.
    double shaping = juce::Decibels::decibelsToGain (test::magnitudeDb (juce::IIRCoefficients::makeHighPass (sampleRate, 150.0), 150.0, sampleRate));
    const struct { double f, q, gain; } peaks[] = { { 200, 1, std::pow (10.0, 0.5) }, { 600, 5, std::pow (10.0, 0.5) },
                                                    { 1000, 5, std::pow (10.0, 0.45) }, { 1400, 5, std::pow (10.0, 0.35) } };
    for (auto p : peaks)
        shaping *= peakGain (150.0, p.f, p.q, p.gain);
    const double expected = 4.0 / (3.0 * pi) * 3.0e-6 * shaping / 7.65 * std::pow (10.0, 0.02)
                          * lowShelfGain (150.0, 18.0, 1.0, std::pow (10.0, -0.15));

    auto processor = test::makePreparedProcessor (1, sampleRate, 512);
    constexpr int length = 480000;
    juce::AudioBuffer<float> buffer (1, length);
    buffer.clear();
    processInBlocks (*processor, buffer);

    const double measured = std::abs (componentAt (buffer.getReadPointer (0), length, 384000, 150.0));
    EXPECT_NEAR (decibels (measured), decibels (expected), 1.0);
}

TEST (MeasuredResponse, HighAttenuationStepsAtFullAmount)
{
    // Each step's shelf (slope 0.5) at its corner and depth.
    struct Step { int step; double frequency, depthDb; };
    for (auto row : { Step { 0, 10000.0, -15.0 }, Step { 1, 15000.0, -12.0 }, Step { 2, 20000.0, -5.0 } })
        for (double f : { 2000.0, 5000.0, 10000.0, 15000.0, 20000.0, 23000.0 })
        {
            const double measured = responseDb ([&] (auto& p)
            {
                p.setParameter (0, (float) row.step / 2.0f);
                p.setParameter (1, 1.0f);
            }, f);
            const double expected = decibels (highShelfGain (f, row.frequency, 0.5, std::pow (10.0, row.depthDb / 20.0)));
            EXPECT_NEAR (measured, expected, 0.05) << "step " << row.step << " at " << f << " Hz";
        }
}

TEST (MeasuredResponse, HighBoostStepsAtFullAmount)
{
    // Each step's peak around its centre; height and width follow from the
    // centre frequency (narrowest bandwidth).
    for (auto [step, f0] : { std::pair { 0, 3000.0 }, { 1, 4000.0 }, { 2, 5000.0 }, { 3, 6000.0 },
                             { 4, 8000.0 }, { 5, 10000.0 }, { 6, 16000.0 } })
        for (double ratio : { 0.5, 0.8, 1.0, 1.25 })
        {
            const double f = f0 * ratio;
            const double measured = responseDb ([&] (auto& p)
            {
                p.setParameter (hiFreqOf (0), (float) step / 6.0f);
                p.setParameter (hiBoostOf (0), 1.0f);
                p.setParameter (hiQOf (0), 0.0f);
            }, f);
            const auto design = highBoostDesign (f0, 0.0);
            EXPECT_NEAR (measured, decibels (peakGain (f, f0, design.q, design.gainFactor)), 0.05)
                << "step " << step << " at " << f << " Hz";
        }
}

TEST (MeasuredResponse, LowSectionStepsAtFullAmount)
{
    // Each step's capacitor pair sets the corners of the low boost (a one-pole
    // low-pass beside the direct path) and of the low attenuation shelf.
    struct Step { int step; double boostFarads, attenFarads; };
    constexpr double twoPiConst = 2.0 * pi;
    const double rp = 1.0 / (1.0 / 10000.0 + 5e-5);
    const double boostGain = std::pow (10.0, 28.0 / 20.0) * rp / (rp + 11000.0) * 0.5;

    for (auto row : { Step { 0, 6.9e-7, 6.6e-8 }, Step { 1, 4.7e-7, 3.3e-8 }, Step { 2, 2.2e-7, 1.5e-8 } })
        for (double f : { 20.0, 50.0, 100.0, 200.0, 400.0, 1000.0, 3000.0 })
        {
            SCOPED_TRACE ("step " + std::to_string (row.step) + " at " + std::to_string (f) + " Hz");
            const float stepValue = (float) row.step / 2.0f;

            const double boostCorner = 1.0 / (10000.0 * twoPiConst * row.boostFarads) + 1.0 / (row.boostFarads * 31415.926535897932);
            const double t = std::exp (-twoPiConst * boostCorner / sampleRate);
            const auto pole = (1.0 - t) / (1.0 - t * std::polar (1.0, -twoPiConst * f / sampleRate));
            EXPECT_NEAR (responseDb ([&] (auto& p) { p.setParameter (6, stepValue); p.setParameter (5, 1.0f); }, f),
                         decibels (std::abs (1.0 + boostGain * pole)), 0.05) << "boost";

            const double attenCorner = 4.0 / (104000.0 * twoPiConst * row.attenFarads);
            EXPECT_NEAR (responseDb ([&] (auto& p) { p.setParameter (6, stepValue); p.setParameter (7, 1.0f); }, f),
                         decibels (lowShelfGain (f, attenCorner, 0.45, 6900.0 / 106900.0)), 0.05) << "attenuation";
        }
}

TEST (MeasuredResponse, HumLinesThroughTheShapingFilters)
{
    // The odd harmonics of the 50 Hz square wave (960 samples a period, half
    // of them +3e-6), each through the high-pass and the four peaks.
    const struct { double f, q, gain; } peaks[] = { { 200, 1, std::pow (10.0, 0.5) }, { 600, 5, std::pow (10.0, 0.5) },
                                                    { 1000, 5, std::pow (10.0, 0.45) }, { 1400, 5, std::pow (10.0, 0.35) } };
    constexpr int period = 960, length = 48 * period;

    MTZHum hum;
    hum.prepare (sampleRate, 1);
    std::vector<float> output ((size_t) length, 0.0f);
    hum.processChannel (output.data(), length, 0);

    for (int harmonic = 1; harmonic <= 31; harmonic += 2)
    {
        const double f = 50.0 * harmonic;
        double expected = MTZHum::level * 4.0 / (period * std::sin (pi * harmonic / period)) * highPassGain (f, 150.0);
        for (auto p : peaks)
            expected *= peakGain (f, p.f, p.q, p.gain);

        const double measured = std::abs (componentAt (output.data(), length, 40 * period, f));
        EXPECT_NEAR (decibels (measured), decibels (expected), 0.05) << f << " Hz";
    }
}
