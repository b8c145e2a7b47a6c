#pragma once

// Audio for tests that compare a hosted plug-in with the processor used
// directly: a musical test signal, and rendering in host-sized blocks.

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <vector>

namespace orq::test
{
// Two sines and a little noise per channel (the channels differ in phase).
inline juce::AudioBuffer<float> makeTestSignal (int numChannels, int numSamples, double sampleRate,
                                                double lowHz = 110.0, double highHz = 7000.0, int seed = 42)
{
    juce::AudioBuffer<float> signal (numChannels, numSamples);
    juce::Random random (seed);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
        {
            const double t = i / sampleRate;
            signal.setSample (c, i, (float) (0.2 * std::sin (juce::MathConstants<double>::twoPi * lowHz * t + c)
                                             + 0.1 * std::sin (juce::MathConstants<double>::twoPi * highHz * t)
                                             + 0.02 * (random.nextFloat() - 0.5f)));
        }
    return signal;
}

// Runs the audio through the processor in place, in blocks of blockSize.
inline void renderInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const int n = std::min (blockSize, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, n);
        processor.processBlock (block, midi);
    }
}
// Runs the audio through a host's process call in blocks of hostBlock, into
// separate output buffers or in place: process (inputs, outputs, frames)
// with one pointer per channel.
template <class Process>
juce::AudioBuffer<float> renderInHostBlocks (const juce::AudioBuffer<float>& input, int hostBlock, bool inPlace,
                                             Process&& process)
{
    juce::AudioBuffer<float> output (input.getNumChannels(), input.getNumSamples());
    if (inPlace)
        output.makeCopyOf (input);
    else
        output.clear();

    std::vector<float*> ins (size_t (input.getNumChannels())), outs (ins.size());
    for (int start = 0; start < input.getNumSamples(); start += hostBlock)
    {
        const int n = std::min (hostBlock, input.getNumSamples() - start);
        for (int c = 0; c < input.getNumChannels(); ++c)
        {
            outs[size_t (c)] = output.getWritePointer (c, start);
            ins[size_t (c)] = inPlace ? outs[size_t (c)] : const_cast<float*> (input.getReadPointer (c, start));
        }
        process (ins.data(), outs.data(), n);
    }
    return output;
}
} // namespace orq::test
