#include "TestSignals.h"

// The `music` signal: four bars of bass, chords and drums at 110 bpm,
// repeated to the length asked for.  Made from sines and seeded noise, so
// every run gives the same samples.
namespace orq::render
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr double beatSeconds = 60.0 / 110.0;

double noteFrequency (int midiNote)   { return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0); }

struct Pan { float left, right; };

class Mixer
{
public:
    Mixer (juce::AudioBuffer<float>& target, double rate) : buffer (target), sampleRate (rate) {}

    /** Adds `sample(t)` from `start` seconds for `length` seconds. */
    template <typename Generator>
    void add (double start, double length, Pan pan, Generator&& sample)
    {
        const int first = (int) (start * sampleRate);
        const int count = std::min ((int) (length * sampleRate), buffer.getNumSamples() - first);
        const bool mono = buffer.getNumChannels() == 1;

        for (int i = 0; i < count; ++i)
        {
            const float x = (float) sample (i / sampleRate);
            if (mono)
                buffer.addSample (0, first + i, x * 0.5f * (pan.left + pan.right));
            else
            {
                buffer.addSample (0, first + i, x * pan.left);
                buffer.addSample (1, first + i, x * pan.right);
            }
        }
    }

private:
    juce::AudioBuffer<float>& buffer;
    double sampleRate;
};

// A few harmonics falling off as 1/k: a soft, string-like tone.
double softTone (double frequency, double t, int harmonics)
{
    double sum = 0.0;
    for (int k = 1; k <= harmonics; ++k)
        sum += std::sin (twoPi * k * frequency * t) / k;
    return sum;
}

double envelope (double t, double length, double attack, double decay)
{
    const double release = 0.01;
    const double rise = std::min (1.0, t / attack);
    const double fall = std::min (1.0, (length - t) / release);
    return rise * std::max (0.0, fall) * std::exp (-t / decay);
}

struct Chord { int bass; int notes[3]; };

// Am, F, C, G.
constexpr Chord progression[] = {
    { 45, { 57, 60, 64 } },
    { 41, { 57, 60, 65 } },
    { 48, { 60, 64, 67 } },
    { 43, { 59, 62, 67 } },
};

void addBar (Mixer& mix, juce::Random& random, double barStart, const Chord& chord)
{
    const double beat = beatSeconds;

    // Chords: one long note per voice, spread across the stereo field.
    const Pan chordPans[] = { { 0.8f, 0.35f }, { 0.55f, 0.55f }, { 0.35f, 0.8f } };
    for (int v = 0; v < 3; ++v)
    {
        const double f = noteFrequency (chord.notes[v]);
        mix.add (barStart, 4 * beat, chordPans[v], [=] (double t)
                 { return 0.09 * envelope (t, 4 * beat, 0.08, 3.0) * softTone (f, t, 6); });
    }

    // Bass: the root on 1, the "and" of 2, 3 and 4.
    const double bassFrequency = noteFrequency (chord.bass);
    for (double at : { 0.0, 1.5, 2.0, 3.0 })
        mix.add (barStart + at * beat, 0.45 * beat, { 0.7f, 0.7f }, [=] (double t)
                 { return 0.35 * envelope (t, 0.45 * beat, 0.005, 0.3) * softTone (bassFrequency, t, 4); });

    // Kick on 1 and 3: a falling sine.
    for (double at : { 0.0, 2.0 })
        mix.add (barStart + at * beat, 0.35, { 0.7f, 0.7f }, [] (double t)
                 {
                     const double phase = twoPi * (50.0 * t + 100.0 * 0.04 * (1.0 - std::exp (-t / 0.04)));
                     return 0.8 * envelope (t, 0.35, 0.002, 0.12) * std::sin (phase);
                 });

    // Snare on 2 and 4: a short tone and a burst of noise.
    for (double at : { 1.0, 3.0 })
    {
        const auto seed = random.nextInt64();
        mix.add (barStart + at * beat, 0.25, { 0.7f, 0.7f }, [noise = juce::Random (seed)] (double t) mutable
                 {
                     return envelope (t, 0.25, 0.001, 0.07) * (0.25 * std::sin (twoPi * 190.0 * t)
                                                             + 0.35 * (noise.nextDouble() * 2.0 - 1.0));
                 });
    }

    // Hi-hat on every eighth: differenced noise, bright and short, a little right.
    for (int eighth = 0; eighth < 8; ++eighth)
    {
        const auto seed = random.nextInt64();
        const double accent = eighth % 2 == 0 ? 1.0 : 0.6;
        mix.add (barStart + eighth * 0.5 * beat, 0.08, { 0.4f, 0.75f },
                 [noise = juce::Random (seed), previous = 0.0, accent] (double t) mutable
                 {
                     const double w = noise.nextDouble() * 2.0 - 1.0;
                     const double high = w - previous;
                     previous = w;
                     return accent * 0.12 * envelope (t, 0.08, 0.001, 0.02) * high;
                 });
    }
}
} // namespace

juce::AudioBuffer<float> makeMusic (int channels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> music (channels, numSamples);
    music.clear();
    Mixer mix (music, sampleRate);
    juce::Random random (110);

    const double barSeconds = 4 * beatSeconds;
    const double seconds = numSamples / sampleRate;
    for (int bar = 0; bar * barSeconds < seconds; ++bar)
        addBar (mix, random, bar * barSeconds, progression[bar % (int) std::size (progression)]);

    const float peak = music.getMagnitude (0, numSamples);
    if (peak > 0.0f)
        music.applyGain (1.0f / peak);
    return music;
}
} // namespace orq::render
