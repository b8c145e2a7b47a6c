/*
 * Builds test signals in a buffer from a SignalSpec. makeTestSignal sizes and clears the buffer
 * and fills it by kind. Sine, sweep and impulse are drawn on channel 0 and copied to the other
 * channels. The buffer is then scaled to the level. Noise uses a fixed-seed generator, so each run
 * gives the same samples. describe gives the same spec as a readable label.
 */
#include "TestSignals.h"

namespace orq::render
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

void fillSine (juce::AudioBuffer<float>& b, double frequency, double sampleRate)
{
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, (float) std::sin (twoPi * frequency * i / sampleRate));
}

// Logarithmic sweep from 20 Hz to 20 kHz (or just below Nyquist), with short
// fades so the ends do not click.
void fillSweep (juce::AudioBuffer<float>& b, double sampleRate)
{
    const int n = b.getNumSamples();
    // The top frequency stops at 0.45 of the sample rate, so at 22050 Hz the sweep ends at 9922.5
    // Hz instead of 20 kHz.
    const double f0 = 20.0, f1 = std::min (20000.0, sampleRate * 0.45);
    const double duration = n / sampleRate;
    const double k = std::log (f1 / f0);
    // A fade is at most 5 ms and at most a quarter of the buffer. At 48 kHz that is 240 samples.
    const int fade = std::min (n / 4, (int) (0.005 * sampleRate));

    for (int i = 0; i < n; ++i)
    {
        const double t = i / sampleRate;
        // This is the phase for a frequency that rises exponentially from f0 at t=0 toward f1 at
        // t=duration. At 48 kHz, k = ln(1000) ≈ 6.91.
        const double phase = twoPi * f0 * duration / k * (std::exp (t / duration * k) - 1.0);
        // The gain rises from 0 to 1 over the first fade samples and falls back to 0 at the last
        // sample. Buffers under 4 samples give a fade of 0, which skips the ramp and avoids
        // dividing by zero.
        const double gain = fade > 0 ? std::min ({ 1.0, (double) i / fade, (double) (n - 1 - i) / fade }) : 1.0;
        b.setSample (0, i, (float) (gain * std::sin (phase)));
    }
}

void fillWhite (juce::AudioBuffer<float>& b, juce::Random& random)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
}

// Pink noise by Paul Kellet's filter of white noise.
void fillPink (juce::AudioBuffer<float>& b, juce::Random& random)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
    {
        // The filter state is reset for each channel. The random stream carries on across
        // channels, so the channels differ.
        double s[7] = {};
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            const double w = random.nextDouble() * 2.0 - 1.0;
            s[0] = 0.99886 * s[0] + w * 0.0555179;
            s[1] = 0.99332 * s[1] + w * 0.0750759;
            s[2] = 0.96900 * s[2] + w * 0.1538520;
            s[3] = 0.86650 * s[3] + w * 0.3104856;
            s[4] = 0.55000 * s[4] + w * 0.5329522;
            s[5] = -0.7616 * s[5] - w * 0.0168980;
            b.setSample (c, i, (float) (s[0] + s[1] + s[2] + s[3] + s[4] + s[5] + s[6] + w * 0.5362));
            // s[6] is updated after the output, so it adds the previous sample's noise.
            s[6] = w * 0.115926;
        }
    }
}

void normalisePeak (juce::AudioBuffer<float>& b, float peak)
{
    // A silent buffer is left as it is, which avoids dividing by zero.
    const float current = b.getMagnitude (0, b.getNumSamples());
    if (current > 0.0f)
        b.applyGain (peak / current);
}

bool isNoise (SignalKind kind)   { return kind == SignalKind::pink || kind == SignalKind::white; }
} // namespace

juce::AudioBuffer<float> makeTestSignal (const SignalSpec& spec)
{
    // A zero or negative length still gives one sample. The default 2 s at 48000 Hz gives 96000
    // samples.
    const int numSamples = std::max (1, juce::roundToInt (spec.seconds * spec.sampleRate));
    juce::AudioBuffer<float> signal (spec.channels, numSamples);
    signal.clear();
    juce::Random random (310);

    switch (spec.kind)
    {
        case SignalKind::sine:    fillSine (signal, spec.frequency, spec.sampleRate); break;
        case SignalKind::sweep:   fillSweep (signal, spec.sampleRate); break;
        case SignalKind::white:   fillWhite (signal, random); break;
        case SignalKind::pink:    fillPink (signal, random); break;
        // Every other sample stays zero from the clear above.
        case SignalKind::impulse: signal.setSample (0, 0, 1.0f); break;
        // The buffer is replaced as a whole.
        case SignalKind::music:   signal = makeMusic (spec.channels, numSamples, spec.sampleRate); break;
    }

    // The noises and the music are already made per channel; the rest is
    // one channel copied to the others.
    if (! isNoise (spec.kind) && spec.kind != SignalKind::music)
        for (int c = 1; c < spec.channels; ++c)
            signal.copyFrom (c, 0, signal, 0, 0, numSamples);

    // Tones have the level as their amplitude; noise and music are scaled
    // so their highest sample is at the level.
    const auto level = juce::Decibels::decibelsToGain ((float) spec.levelDb, -200.0f);
    // The default -12 dB gives a gain of about 0.251. At -200 dB or below, the gain is 0.
    if (isNoise (spec.kind) || spec.kind == SignalKind::music)
        normalisePeak (signal, level);
    else
        signal.applyGain (level);
    return signal;
}

juce::String describe (const SignalSpec& spec)
{
    juce::String text = getSignalName (spec.kind);
    if (spec.kind == SignalKind::sine)
        text << " " << spec.frequency << " Hz";
    // Seconds are written to three decimals and then trimmed, so 2.0 becomes "2" and 0.25 becomes
    // "0.25".
    text << ", peak " << juce::String (spec.levelDb, 1) << " dBFS, " << juce::String (spec.seconds, 3).trimCharactersAtEnd ("0").trimCharactersAtEnd (".") << " s";
    return text;
}
} // namespace orq::render
