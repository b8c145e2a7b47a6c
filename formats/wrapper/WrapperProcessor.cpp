/*
 * Creates the plug-in's processor for a wrapper type, gives it main buses, a rate and a block
 * size, and restores stored state, sending the plug-in's own processor to its own restore, which
 * can refuse.
 */
#include "formats/wrapper/WrapperProcessor.h"

#include "engine/BrastowOrqAudioProcessor.h"

namespace orq::wrapper
{
std::unique_ptr<juce::AudioProcessor> createProcessorFor (juce::AudioProcessor::WrapperType wrapperType)
{
    // The destructor resets the next plug-in's type even if createPluginFilter throws, so a later
    // processor is not tagged with this wrapper.
    struct WrapperTypeScope
    {
        explicit WrapperTypeScope (juce::AudioProcessor::WrapperType type) { juce::AudioProcessor::setTypeOfNextNewPlugin (type); }
        ~WrapperTypeScope() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
    } scope (wrapperType);

    return std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
}

bool setMainBuses (juce::AudioProcessor& processor, int numInputs, int numOutputs, double sampleRate, int blockSize)
{
    auto layout = processor.getBusesLayout();
    // A processor without an input or an output bus keeps its layout and answers false, though it
    // still gets the rate and block size.
    bool applied = ! layout.inputBuses.isEmpty() && ! layout.outputBuses.isEmpty();

    if (applied)
    {
        // canonicalChannelSet gives, for example, stereo for 2 channels.
        layout.inputBuses.getReference (0) = juce::AudioChannelSet::canonicalChannelSet (numInputs);
        layout.outputBuses.getReference (0) = juce::AudioChannelSet::canonicalChannelSet (numOutputs);
        applied = processor.setBusesLayout (layout);   // true at once for the layout in force
    }

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    return applied;
}

bool restoreProcessorState (juce::AudioProcessor& processor, const void* data, int sizeInBytes, bool programOnly)
{
    // Our processor keeps one document for the whole state and a program alike.
    if (auto* orq = dynamic_cast<BrastowORQ::BrastowOrqAudioProcessor*> (&processor))
        return orq->restoreState (data, sizeInBytes);

    if (programOnly)
        processor.setCurrentProgramStateInformation (data, sizeInBytes);
    else
        processor.setStateInformation (data, sizeInBytes);
    return true;
}
} // namespace orq::wrapper
