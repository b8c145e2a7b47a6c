/*
 * Gathers the host's channels into one preallocated buffer and runs the processor over it in
 * pieces no longer than the prepared block size, copying the results back; prepare must come
 * before run, which otherwise does nothing.
 */
#include "formats/wrapper/HostBlockRunner.h"

#include <cstring>

namespace orq::wrapper
{
void HostBlockRunner::prepare (int inputs, int outputs, int maximumBlockSize)
{
    numInputs = inputs;
    numOutputs = outputs;
    blockSize = maximumBlockSize;
    // One buffer serves both sides: with 2 inputs and 6 outputs it holds 6 channels, the inputs
    // first.
    channels.setSize (std::max (inputs, outputs), maximumBlockSize);
}

void HostBlockRunner::clearOutputs (float* const* outputs, int count, int frames) noexcept
{
    if (outputs == nullptr || frames <= 0)
        return;
    for (int c = 0; c < count; ++c)
        if (outputs[c] != nullptr)
            juce::FloatVectorOperations::clear (outputs[c], frames);
}

void HostBlockRunner::run (juce::AudioProcessor& processor, const float* const* inputs, float* const* outputs,
                           int frames, bool bypassed) noexcept
{
    if (frames <= 0 || outputs == nullptr || blockSize <= 0)
        return;

    const int numChannels = std::max (numInputs, numOutputs);

    // With blockSize 512 and 1200 frames the pieces are 512, 512 and 176, each written at its own
    // offset in the host's outputs.
    for (int start = 0; start < frames; start += blockSize)
    {
        const int n = std::min (blockSize, frames - start);
        const juce::ScopedLock callbackLock (processor.getCallbackLock());

        for (int c = 0; c < numChannels; ++c)
        {
            if (c < numInputs && inputs != nullptr && inputs[c] != nullptr)
                channels.copyFrom (c, 0, inputs[c] + start, n);
            else
                channels.clear (c, 0, n);
        }

        // The block wraps the buffer's own channel pointers, sized to this piece, so nothing is
        // allocated here.
        juce::AudioBuffer<float> block (channels.getArrayOfWritePointers(), numChannels, n);
        if (processor.isSuspended())
            block.clear();
        else if (bypassed)
            processor.processBlockBypassed (block, midiEvents);
        else
            processor.processBlock (block, midiEvents);
        // Whatever the processor left in the shared MIDI buffer is dropped so that it does not
        // reach the next piece.
        midiEvents.clear();

        for (int c = 0; c < numOutputs; ++c)
            if (outputs[c] != nullptr)
                std::memcpy (outputs[c] + start, block.getReadPointer (c), size_t (n) * sizeof (float));
    }
}
} // namespace orq::wrapper
