#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace orq::render
{
struct LoadedAudio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

/** Reads a WAV or AIFF file whole.  Fails for a missing or unreadable file
    and for more than two channels. */
juce::Result readAudioFile (const juce::File& file, LoadedAudio& result);

/** Makes `audio` mono (the channels' mean) or stereo (a mono channel copied). */
void matchChannelCount (juce::AudioBuffer<float>& audio, int channels);

/** Writes a WAV file: 16 or 24-bit integer, or 32-bit floating point. */
juce::Result writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& audio,
                           double sampleRate, int bitsPerSample);
} // namespace orq::render
