/*
 * Turns audio files into block-by-block signal sources and writes rendered blocks to WAV files.
 * openAudioFile rejects a file that is missing, unreadable, empty, not mono or stereo, or outside
 * the allowed sample rates, then wraps its reader in a FileSource that converts its channels to
 * the count asked for. WavFileWriter::create opens the output, after which write takes each block
 * in turn and finish is called once to flush, close and report any failure along the way.
 */
#include "AudioFiles.h"

#include "RenderOptions.h"

namespace orq::render
{
namespace
{
/** A file read block by block, mixed down to mono (the channels' mean) or
    a mono file copied to both channels, as asked. */
class FileSource : public SignalSource
{
public:
    // fileChannels reads through the member reader, which works because reader is declared first
    // and so has already been moved in.
    FileSource (std::unique_ptr<juce::AudioFormatReader> r, int channels)
        : reader (std::move (r)), numChannels (channels), fileChannels ((int) reader->numChannels)
    {
    }

    int getNumChannels() const override      { return numChannels; }
    double getSampleRate() const override    { return reader->sampleRate; }
    juce::int64 getLength() const override   { return reader->lengthInSamples; }

    bool read (juce::AudioBuffer<float>& block, juce::int64 start) override
    {
        const int n = block.getNumSamples();
        // The scratch block is resized without keeping or clearing its contents and without
        // shrinking its allocation, so reading equal-sized blocks reuses the same memory.
        fileBlock.setSize (fileChannels, n, false, false, true);
        if (! reader->read (&fileBlock, 0, n, start, true, true))
            return false;

        if (fileChannels == numChannels)
        {
            for (int c = 0; c < numChannels; ++c)
                block.copyFrom (c, 0, fileBlock, c, 0, n);
        }
        else if (numChannels == 1)
        {
            block.copyFrom (0, 0, fileBlock, 0, 0, n);
            block.addFrom (0, 0, fileBlock, 1, 0, n);
            block.applyGain (0, 0, n, 0.5f);
        }
        else
        {
            block.copyFrom (0, 0, fileBlock, 0, 0, n);
            block.copyFrom (1, 0, fileBlock, 0, 0, n);
        }
        return true;
    }

private:
    std::unique_ptr<juce::AudioFormatReader> reader;
    int numChannels, fileChannels;
    juce::AudioBuffer<float> fileBlock;
};
} // namespace

juce::Result openAudioFile (const juce::File& file, std::optional<int> channels,
                            std::unique_ptr<SignalSource>& source)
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
    if (reader->lengthInSamples <= 0)
        return juce::Result::fail (file.getFileName() + " holds no audio");
    if (! (reader->sampleRate >= minimumSampleRate && reader->sampleRate <= maximumSampleRate))
        return juce::Result::fail (file.getFileName() + " has a sample rate of " + juce::String (reader->sampleRate)
                                   + " Hz; " + juce::String (minimumSampleRate) + " to " + juce::String (maximumSampleRate)
                                   + " Hz is needed");

    const int fileChannels = (int) reader->numChannels;
    // With no channel count asked for, the file's own count is used, so the source copies channels
    // straight through.
    source = std::make_unique<FileSource> (std::move (reader), channels.value_or (fileChannels));
    return juce::Result::ok();
}

juce::Result WavFileWriter::create (const juce::File& file, double sampleRate, int channels, int bitsPerSample,
                                    std::unique_ptr<WavFileWriter>& result)
{
    // The old file is removed first, because a FileOutputStream opened on an existing file writes
    // after its end instead of replacing it.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (stream->failedToOpen())
        return juce::Result::fail ("cannot write " + file.getFullPathName() + ": " + stream->getStatus().getErrorMessage());

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) channels, bitsPerSample, {}, 0));
    if (writer == nullptr)
        return juce::Result::fail ("cannot write a " + juce::String (bitsPerSample) + "-bit WAV file at "
                                   + juce::String (sampleRate) + " Hz");
    stream.release();   // the writer owns it now

    result.reset (new WavFileWriter (file, std::move (writer)));
    return juce::Result::ok();
}

WavFileWriter::WavFileWriter (juce::File f, std::unique_ptr<juce::AudioFormatWriter> w)
    : file (std::move (f)), writer (std::move (w))
{
}

void WavFileWriter::write (const juce::AudioBuffer<float>& block)
{
    // After one failed write every later block is skipped; the failure surfaces only from finish.
    if (! failed)
        failed = ! writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples());
}

juce::Result WavFileWriter::finish()
{
    // The flush result is taken before the writer is destroyed, since destroying it also closes
    // the stream it owns.
    const bool flushed = writer->flush();
    writer.reset();
    return failed || ! flushed ? juce::Result::fail ("cannot write " + file.getFullPathName())
                               : juce::Result::ok();
}
} // namespace orq::render
