#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace orq::wrapper
{
// The plug-in's processor, made as every JUCE wrapper makes it: told which
// wrapper it is for.
std::unique_ptr<juce::AudioProcessor> createProcessorFor (juce::AudioProcessor::WrapperType wrapperType);
} // namespace orq::wrapper
