#include "AudioFiles.h"

namespace orq::render
{
juce::Result readAudioFile (const juce::File& file, LoadedAudio& result)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("no such file: " + file.getFullPathName());

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        return juce::Result::fail ("not a WAV or AIFF file: " + file.getFullPathName());
    if (reader->numChannels < 1 || reader->numChannels > 2)
        return juce::Result::fail (file.getFileName() + " has " + juce::String (reader->numChannels)
                                   + " channels; mono or stereo is needed");
    if (reader->lengthInSamples <= 0 || reader->lengthInSamples > std::numeric_limits<int>::max())
        return juce::Result::fail (file.getFileName() + " holds no audio, or more than can be rendered at once");

    result.sampleRate = reader->sampleRate;
    result.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    if (! reader->read (&result.samples, 0, (int) reader->lengthInSamples, 0, true, true))
        return juce::Result::fail ("cannot read " + file.getFullPathName());

    return juce::Result::ok();
}

void matchChannelCount (juce::AudioBuffer<float>& audio, int channels)
{
    const int n = audio.getNumSamples();
    if (audio.getNumChannels() == 2 && channels == 1)
    {
        audio.addFrom (0, 0, audio, 1, 0, n);
        audio.applyGain (0, 0, n, 0.5f);
        audio.setSize (1, n, true);
    }
    else if (audio.getNumChannels() == 1 && channels == 2)
    {
        audio.setSize (2, n, true);
        audio.copyFrom (1, 0, audio, 0, 0, n);
    }
}

juce::Result writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& audio,
                           double sampleRate, int bitsPerSample)
{
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (stream->failedToOpen())
        return juce::Result::fail ("cannot write " + file.getFullPathName() + ": " + stream->getStatus().getErrorMessage());

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));
    if (writer == nullptr)
        return juce::Result::fail ("cannot write a " + juce::String (bitsPerSample) + "-bit WAV file at "
                                   + juce::String (sampleRate) + " Hz");
    stream.release();   // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    writer.reset();
    return juce::Result::ok();
}
} // namespace orq::render
