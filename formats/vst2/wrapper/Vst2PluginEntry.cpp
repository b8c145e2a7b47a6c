#include "formats/vst2/wrapper/Vst2PluginEntry.h"

#include "formats/vst2/VstOpcodes.h"
#include "formats/vst2/wrapper/JuceVSTWrapper.h"

namespace orq::vst2wrap
{
namespace
{
// The processor, made as every JUCE wrapper makes it: told which wrapper it is for.
std::unique_ptr<juce::AudioProcessor> createProcessor()
{
    struct WrapperTypeScope
    {
        WrapperTypeScope()  { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST); }
        ~WrapperTypeScope() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
    } wrapperType;

    return std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
}
} // namespace

VstPluginRecord* createPluginInstance (HostCallback hostCallback) noexcept
{
    if (hostCallback == nullptr)
        return nullptr;

    try
    {
        // JUCE is initialised and the host's thread runs its messages while
        // the instance is made.
        const HostThreadMessages onHostThread;

        // A host that does not tell its version is not a VST 2 host.
        if (hostCallback (nullptr, hostVersion, 0, 0, nullptr, 0.0f) == 0)
            return nullptr;

        auto processor = createProcessor();
        if (processor == nullptr)
            return nullptr;

        auto* wrapper = new JuceVSTWrapper (hostCallback, std::move (processor));
        return wrapper->getPluginRecord();
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace orq::vst2wrap
