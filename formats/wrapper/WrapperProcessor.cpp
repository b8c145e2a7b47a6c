#include "formats/wrapper/WrapperProcessor.h"

namespace orq::wrapper
{
std::unique_ptr<juce::AudioProcessor> createProcessorFor (juce::AudioProcessor::WrapperType wrapperType)
{
    struct WrapperTypeScope
    {
        explicit WrapperTypeScope (juce::AudioProcessor::WrapperType type) { juce::AudioProcessor::setTypeOfNextNewPlugin (type); }
        ~WrapperTypeScope() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
    } scope (wrapperType);

    return std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
}
} // namespace orq::wrapper
