#include "formats/vst2/wrapper/Vst2PluginEntry.h"

#include "formats/vst2/VstOpcodes.h"
#include "formats/vst2/wrapper/JuceVSTWrapper.h"
#include "formats/wrapper/WrapperProcessor.h"

namespace orq::vst2wrap
{
VstPluginRecord* createPluginInstance (HostCallback hostCallback) noexcept
{
    if (hostCallback == nullptr)
        return nullptr;

    try
    {
        // JUCE is initialised and the host's thread runs its messages while
        // the instance is made.
        const wrapper::HostThreadMessages onHostThread;

        // A host that does not tell its version is not a VST 2 host.
        if (hostCallback (nullptr, hostVersion, 0, 0, nullptr, 0.0f) == 0)
            return nullptr;

        auto processor = wrapper::createProcessorFor (juce::AudioProcessor::wrapperType_VST);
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
