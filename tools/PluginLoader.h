#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orq
{
/** Loads a VST 3 plug-in bundle through JUCE's own hosting.  Returns null and
    fills `error` when the file is not a loadable VST 3 plug-in. */
std::unique_ptr<juce::AudioPluginInstance> loadVst3Plugin (const juce::File& bundle,
                                                            double sampleRate, int blockSize,
                                                            juce::String& error);

/** The plug-in's own parameters, without the bypass and program parameters
    that VST 3 wrappers add. */
juce::Array<juce::AudioProcessorParameter*> getPluginParameters (juce::AudioPluginInstance& instance);
} // namespace orq
