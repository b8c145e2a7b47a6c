/*
 * Loads a VST 3 bundle through JUCE's own hosting and lists the parameters a tool should treat as
 * the plug-in's own. loadVst3Plugin checks that the path exists, asks the VST 3 format for the
 * classes the bundle declares and instantiates the first; getPluginParameters then filters an
 * instance that is already loaded.
 */
#include "PluginLoader.h"

namespace orq
{
std::unique_ptr<juce::AudioPluginInstance> loadVst3Plugin (const juce::File& bundle,
                                                            double sampleRate, int blockSize,
                                                            juce::String& error)
{
    if (! bundle.exists())
    {
        error = "no such plug-in: " + bundle.getFullPathName();
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle.getFullPathName());

    if (descriptions.isEmpty())
    {
        error = "not a VST 3 plug-in: " + bundle.getFullPathName();
        return nullptr;
    }

    // When a bundle declares several classes only the first is created; on failure JUCE fills
    // error and returns null.
    return format.createInstanceFromDescription (*descriptions.getFirst(), sampleRate, blockSize, error);
}

juce::Array<juce::AudioProcessorParameter*> getPluginParameters (juce::AudioPluginInstance& instance)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    auto* bypass = instance.getBypassParameter();

    for (auto* parameter : instance.getParameters())
        if (parameter != bypass && parameter->getName (100) != "Program")
            result.add (parameter);

    return result;
}
} // namespace orq
