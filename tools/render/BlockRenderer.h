#pragma once

#include "SignalSource.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace orq::render
{
/** Called after each block with the samples done so far and the total. */
using ProgressCallback = std::function<void (juce::int64 done, juce::int64 total)>;
using BlockCallback = std::function<void (const juce::AudioBuffer<float>& block)>;

/** Processes `audio` in place through the processor, `blockSize` samples at
    a time (the last block may be shorter). */
void renderInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize);

/** What to do with each block of a streamed render. */
struct RenderCallbacks
{
    BlockCallback input;      // before processing
    BlockCallback output;     // after processing
    ProgressCallback progress;
};

/** Streams the whole source through the processor in blocks of
    `blockSize`; fails when the source cannot be read. */
juce::Result renderSource (juce::AudioProcessor& processor, SignalSource& source, int blockSize,
                           const RenderCallbacks& callbacks);

/** Shows a percentage on standard error, but only once a render has taken
    longer than a moment, so short ones stay quiet. */
class ProgressDisplay
{
public:
    explicit ProgressDisplay (juce::String label, double quietSeconds = 0.5);
    ~ProgressDisplay();

    void update (juce::int64 done, juce::int64 total);

private:
    juce::String label;
    double startMs, quietMs;
    int shownPercent = -1;
};
} // namespace orq::render
