#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orq::wrapper
{
// Runs a host's audio through the processor, as every format wrapper does:
// the host's channels are gathered into one buffer (the inputs, then
// silence for outputs past them), processed in pieces of at most the
// prepared block size under the processor's callback lock, and copied back
// to the host's outputs.  prepare allocates; nothing else does.
class HostBlockRunner
{
public:
    void prepare (int numInputs, int numOutputs, int maximumBlockSize);

    // A missing input is silence; a missing output is skipped.  Before
    // prepare, or with nothing to do, nothing happens.
    void run (juce::AudioProcessor& processor, const float* const* inputs, float* const* outputs, int frames,
              bool bypassed) noexcept;

    // Silence in every output the host gave.
    static void clearOutputs (float* const* outputs, int numOutputs, int frames) noexcept;

private:
    juce::AudioBuffer<float> channels;
    juce::MidiBuffer midiEvents;
    int numInputs = 0, numOutputs = 0, blockSize = 0;
};
} // namespace orq::wrapper
