#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace orq::render
{
/** Called after each block with the samples done so far and the total. */
using ProgressCallback = std::function<void (int done, int total)>;

/** Processes `audio` in place through the processor, `blockSize` samples at
    a time (the last block may be shorter). */
void renderInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize,
                     const ProgressCallback& progress = {});

/** Shows a percentage on standard error, but only once a render has taken
    longer than a moment, so short ones stay quiet. */
class ProgressDisplay
{
public:
    explicit ProgressDisplay (juce::String label, double quietSeconds = 0.5);
    ~ProgressDisplay();

    void update (int done, int total);

private:
    juce::String label;
    double startMs, quietMs;
    int shownPercent = -1;
};
} // namespace orq::render
