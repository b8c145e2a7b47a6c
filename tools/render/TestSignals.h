#pragma once

#include "RenderOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace orq::render
{
/** What a built-in signal is to be: its kind, level and length. */
struct SignalSpec
{
    SignalKind kind = SignalKind::sine;
    double frequency = 1000.0;   // the sine's
    double levelDb = -12.0;      // peak, dBFS
    double seconds = 2.0;
    double sampleRate = 48000.0;
    int channels = 2;
};

/** Makes a built-in signal.  Noise is seeded, so every run gives the same
    samples; in stereo the noises are independent per channel. */
juce::AudioBuffer<float> makeTestSignal (const SignalSpec& spec);

/** A short phrase of bass, chords and drums (the `music` signal) with a peak
    of 1, spread a little across two channels. */
juce::AudioBuffer<float> makeMusic (int channels, int numSamples, double sampleRate);

juce::String describe (const SignalSpec& spec);
} // namespace orq::render
