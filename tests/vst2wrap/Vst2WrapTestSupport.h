#pragma once

#include "engine/BrastowOrqAudioProcessor.h"
#include "formats/wrapper/WrapperProcessor.h"
#include "formats/vst2/SpeakerLayout.h"
#include "hosts/vst2/HostedEffect.h"
#include "hosts/vst2/PluginLibrary.h"
#include "hosts/vst2/Vst2Host.h"

#include <gtest/gtest.h>

#include <memory>

namespace orq::vst2wrap::test
{
// The built plug-in library, loaded once for the test program.
inline vst2host::PluginLibrary& pluginLibrary()
{
    static vst2host::PluginLibrary library (ORQ_PLUGIN_LIBRARY);
    return library;
}

// A host with one instance of the plug-in from the built library.  The host
// answers its version, as every VST 2 host does.
struct HostedPlugin
{
    HostedPlugin()
    {
        host.setAnswer (hostVersion, 2400);
        if (auto* record = pluginLibrary().createEffect (host.callback()))
            effect = std::make_unique<vst2host::HostedEffect> (record);
    }

    vst2host::Vst2Host host;
    std::unique_ptr<vst2host::HostedEffect> effect;
};

// A host-side speaker layout of n channels (the wrapper reads the header only).
inline SpeakerLayout speakerLayout (int32_t channels, int32_t type = -1)
{
    return { type, channels };
}

// The processor as the wrapper sets it up: its channels, sample rate and block size.
inline std::unique_ptr<BrastowORQ::BrastowOrqAudioProcessor> makeDirectProcessor (int channels, double sampleRate,
                                                                                 int blockSize)
{
    auto processor = std::make_unique<BrastowORQ::BrastowOrqAudioProcessor>();
    orq::wrapper::setMainBuses (*processor, channels, channels, sampleRate, blockSize);
    return processor;
}
} // namespace orq::vst2wrap::test
