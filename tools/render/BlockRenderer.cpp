/*
 * Drives an audio processor over audio in fixed-size blocks, either in place over a whole buffer
 * or streamed from a SignalSource with callbacks before and after each block. ProgressDisplay
 * shows a percentage on standard error once a render has outlasted its quiet time.
 */
#include "BlockRenderer.h"

#include <iostream>

namespace orq::render
{
void renderInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    const int total = audio.getNumSamples();

    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        // Wraps the channel pointers at offset start without copying, so processing writes
        // straight into audio; with total 1000 and blockSize 256 the blocks are 256, 256, 256 and
        // 232.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, n);
        processor.processBlock (block, midi);
        // Emptied after each call so events a processor leaves in the buffer are not fed into the
        // next block.
        midi.clear();
    }
}

juce::Result renderSource (juce::AudioProcessor& processor, SignalSource& source, int blockSize,
                           const RenderCallbacks& callbacks)
{
    juce::AudioBuffer<float> block (source.getNumChannels(), blockSize);
    juce::MidiBuffer midi;
    const auto total = source.getLength();

    for (juce::int64 start = 0; start < total; start += blockSize)
    {
        const int n = (int) std::min ((juce::int64) blockSize, total - start);
        // Keeps the existing allocation when the last block is shorter, so no block reallocates.
        block.setSize (source.getNumChannels(), n, false, false, true);

        if (! source.read (block, start))
            return juce::Result::fail ("cannot read the input at sample " + juce::String (start));

        if (callbacks.input)
            callbacks.input (block);

        processor.processBlock (block, midi);
        midi.clear();

        if (callbacks.output)
            callbacks.output (block);
        if (callbacks.progress)
            callbacks.progress (start + n, total);
    }
    return juce::Result::ok();
}

ProgressDisplay::ProgressDisplay (juce::String text, double quietSeconds)
    : label (std::move (text)), startMs (juce::Time::getMillisecondCounterHiRes()), quietMs (quietSeconds * 1000.0)
{
}

ProgressDisplay::~ProgressDisplay()
{
    // Ends the carriage-return line only if a percentage was printed, so later output starts on
    // its own line.
    if (shownPercent >= 0)
        std::cerr << std::endl;
}

void ProgressDisplay::update (juce::int64 done, juce::int64 total)
{
    if (juce::Time::getMillisecondCounterHiRes() - startMs < quietMs || total <= 0)
        return;

    // With done 512 of total 1000 this gives 51; printing only on a change keeps it to one write
    // per percent.
    const int percent = (int) (done * 100 / total);
    if (percent != shownPercent)
    {
        shownPercent = percent;
        std::cerr << "\r" << label << " " << percent << "%" << std::flush;
    }
}
} // namespace orq::render
