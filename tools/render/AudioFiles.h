#pragma once

#include "SignalSource.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace orq::render
{
/** Opens a WAV or AIFF file to read it block by block, as mono or stereo.
    Fails for a missing or unreadable file and for more than two channels. */
juce::Result openAudioFile (const juce::File& file, std::optional<int> channels,
                            std::unique_ptr<SignalSource>& source);

/** Writes a WAV file block by block: 16 or 24-bit integer, or 32-bit
    floating point. */
class WavFileWriter
{
public:
    static juce::Result create (const juce::File& file, double sampleRate, int channels, int bitsPerSample,
                                std::unique_ptr<WavFileWriter>& result);

    void write (const juce::AudioBuffer<float>& block);

    /** Flushes the file; fails when any block could not be written. */
    juce::Result finish();

private:
    WavFileWriter (juce::File, std::unique_ptr<juce::AudioFormatWriter>);

    juce::File file;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    bool failed = false;
};
} // namespace orq::render
