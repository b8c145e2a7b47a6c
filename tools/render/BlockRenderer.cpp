#include "BlockRenderer.h"

#include <iostream>

namespace orq::render
{
void renderInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize,
                     const ProgressCallback& progress)
{
    juce::MidiBuffer midi;
    const int total = audio.getNumSamples();

    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, n);
        processor.processBlock (block, midi);
        midi.clear();

        if (progress)
            progress (start + n, total);
    }
}

ProgressDisplay::ProgressDisplay (juce::String text, double quietSeconds)
    : label (std::move (text)), startMs (juce::Time::getMillisecondCounterHiRes()), quietMs (quietSeconds * 1000.0)
{
}

ProgressDisplay::~ProgressDisplay()
{
    if (shownPercent >= 0)
        std::cerr << std::endl;
}

void ProgressDisplay::update (int done, int total)
{
    if (juce::Time::getMillisecondCounterHiRes() - startMs < quietMs || total <= 0)
        return;

    const int percent = (int) ((juce::int64) done * 100 / total);
    if (percent != shownPercent)
    {
        shownPercent = percent;
        std::cerr << "\r" << label << " " << percent << "%" << std::flush;
    }
}
} // namespace orq::render
