/*
 * Implements the two creation procedures that the effect description registers. Each turns any
 * exception into a null result, so none reaches the host.
 */
#include "formats/aax/wrapper/AaxPluginEntry.h"

#include "formats/aax/wrapper/JuceAAX_GUI.h"
#include "formats/aax/wrapper/JuceAAX_Processor.h"
#include "formats/wrapper/WrapperProcessor.h"

namespace orq::aaxwrap
{
IACFUnknown* createEffectParameters() noexcept
{
    try
    {
        // JUCE stays initialised while the processor is made.
        const AaxMessageThread juceMessages;

        auto processor = wrapper::createProcessorFor (juce::AudioProcessor::wrapperType_AAX);
        if (processor == nullptr)
            return nullptr;

        // The pointer is returned through the AAX_IACFEffectParameters_V2 base, so it converts to
        // IACFUnknown along that path.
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
        // The GUI is likewise returned through its AAX_IACFEffectGUI base.
        AAX_IACFEffectGUI* gui = new JuceAAX_GUI();
        return gui;
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace orq::aaxwrap
