#include "formats/aax/wrapper/AaxPluginEntry.h"

#include "formats/aax/wrapper/JuceAAX_GUI.h"
#include "formats/aax/wrapper/JuceAAX_Processor.h"

namespace orq::aaxwrap
{
namespace
{
// The processor, made as every JUCE wrapper makes it: told which wrapper it is for.
std::unique_ptr<juce::AudioProcessor> createProcessor()
{
    struct WrapperTypeScope
    {
        WrapperTypeScope()  { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX); }
        ~WrapperTypeScope() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
    } wrapperType;

    return std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
}
} // namespace

IACFUnknown* createEffectParameters() noexcept
{
    try
    {
        // JUCE stays initialised while the processor is made.
        const AaxMessageThread juceMessages;

        auto processor = createProcessor();
        if (processor == nullptr)
            return nullptr;

        AAX_IACFEffectParameters_V2* effect = new JuceAAX_Processor (std::move (processor));
        return effect;
    }
    catch (...)
    {
        return nullptr;
    }
}

IACFUnknown* createEffectGUI() noexcept
{
    try
    {
        AAX_IACFEffectGUI* gui = new JuceAAX_GUI();
        return gui;
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace orq::aaxwrap
