#pragma once

#include "engine/BrastowOrqAudioProcessor.h"
#include "formats/wrapper/WrapperProcessor.h"
#include "hosts/aax/AaxHostString.h"
#include "hosts/aax/AaxHostedInstance.h"
#include "hosts/aax/AaxPlugInModule.h"
#include "platform/FourCC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orq::aaxwrap::test
{
using namespace orq::aaxhost;

constexpr const char* bypassID = "MasterBypassID";
constexpr AAX_CTypeID controlsStateChunk = orq::fourCC ("elck");
constexpr AAX_CTypeID processorStateChunk = orq::fourCC ("juce");
constexpr int numProcessorParameters = 30;
constexpr size_t stereoComponent = 0, monoComponent = 1;

// The built plug-in library, loaded once for the test program.
inline AaxPlugInModule& pluginModule()
{
    static AaxPlugInModule module (ORQ_PLUGIN_LIBRARY);
    return module;
}

// A host that started the module and registered it, as an AAX host does
// before it makes any instance; shuts the module down when it goes.
struct RegisteredPlugin
{
    RegisteredPlugin()
    {
        startResult = pluginModule().startup (host.root());
        IACFUnknown* definition = nullptr;
        registerResult = pluginModule().registerPlugin (host.root(), &definition);
        if (definition != nullptr)
            definition->Release();
        description = host.description();
    }

    ~RegisteredPlugin() { pluginModule().shutdown(); }

    const DescribedEffect& effect() const { return description.effects.at (0); }

    AaxHost host;
    AAX_Result startResult = kAAXErrNullObject, registerResult = kAAXErrNullObject;
    PlugInDescription description;
};

// One instance on a host of its own (the host stand-in runs one effect).
struct HostedEffect
{
    HostedEffect (const DescribedEffect& described, size_t component = stereoComponent, double sampleRate = 44100.0)
        : instance (std::make_unique<AaxHostedInstance> (host, described, component, sampleRate))
    {
    }

    AAX_IACFEffectParameters_V2& effect() const { return *instance->effect(); }

    double value (const std::string& id) const
    {
        double normalized = -1.0;
        effect().QueryParameterNormalized (id.c_str(), &normalized);
        return normalized;
    }

    // Saves a chunk as a host does: measure, then fill a record of that size.
    std::vector<uint8_t> save (AAX_CTypeID chunkId)
    {
        std::vector<uint8_t> record;
        EXPECT_EQ (host.saveChunk (chunkId, record), AAX_SUCCESS);
        return record;
    }

    AaxHost host;
    std::unique_ptr<AaxHostedInstance> instance;
};

// A test with one running stereo instance of the registered plug-in.
class RunningEffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ (plugin.registerResult, AAX_SUCCESS);
        hosted = std::make_unique<HostedEffect> (plugin.effect());
        ASSERT_TRUE (hosted->instance->isRunning());
    }

    void TearDown() override { hosted.reset(); }

    AAX_IACFEffectParameters_V2& effect() { return hosted->effect(); }

    juce::ScopedJuceInitialiser_GUI juce;
    RegisteredPlugin plugin;
    std::unique_ptr<HostedEffect> hosted;
};

// The processor as the wrapper sets it up, for comparison.
inline std::unique_ptr<BrastowORQ::BrastowOrqAudioProcessor> makeDirectProcessor (int channels, double sampleRate)
{
    auto processor = std::make_unique<BrastowORQ::BrastowOrqAudioProcessor>();
    orq::wrapper::setMainBuses (*processor, channels, channels, sampleRate, 1024);
    processor->prepareToPlay (sampleRate, 1024);
    return processor;
}
} // namespace orq::aaxwrap::test
