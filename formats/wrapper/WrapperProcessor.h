#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace orq::wrapper
{
// The plug-in's processor, made as every JUCE wrapper makes it: told which
// wrapper it is for.
std::unique_ptr<juce::AudioProcessor> createProcessorFor (juce::AudioProcessor::WrapperType wrapperType);

// Gives the processor the host's channel counts, rate and block size.  Both
// main buses are asked for in one request: one at a time would ask for an
// in-between layout (one input, two outputs) that the processor refuses.
// False when the processor does not take the layout.
bool setMainBuses (juce::AudioProcessor& processor, int numInputs, int numOutputs, double sampleRate, int blockSize);

// Hands a host's stored state (or program state) to the processor and says
// whether it was applied, so the host is never told a refused state was taken.
// A processor that cannot say is taken at its word.
bool restoreProcessorState (juce::AudioProcessor& processor, const void* data, int sizeInBytes, bool programOnly);
} // namespace orq::wrapper
