#include "engine/BrastowOrqAudioProcessor.h"
#include "config/PluginIdentity.h"
#include "platform/ModuleFiles.h"
#include "tools/PluginLoader.h"

#include <gtest/gtest.h>

juce::File bundlePath;

namespace
{
struct LoadedPlugin
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::Array<juce::AudioProcessorParameter*> parameters;
};

LoadedPlugin load (double sampleRate = 44100.0, int blockSize = 512)
{
    juce::String error;
    LoadedPlugin plugin;
    plugin.instance = orq::loadVst3Plugin (bundlePath, sampleRate, blockSize, error);
    EXPECT_NE (plugin.instance, nullptr) << error;
    if (plugin.instance != nullptr)
        plugin.parameters = orq::getPluginParameters (*plugin.instance);
    return plugin;
}

class Vst3Plugin : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace

TEST_F (Vst3Plugin, ShowsThirtyParametersAndElevenPrograms)
{
    auto plugin = load();
    ASSERT_NE (plugin.instance, nullptr);
    EXPECT_EQ (plugin.instance->getName(), "ORQ-310");

    BrastowORQ::BrastowOrqAudioProcessor reference;
    ASSERT_EQ (plugin.parameters.size(), 30);

    for (int i = 0; i < 30; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (plugin.parameters[i]->getName (100), reference.getParameterName (i));
        EXPECT_NEAR (plugin.parameters[i]->getDefaultValue(), reference.getParameterDefaultValue (i), 1e-6);
        EXPECT_NEAR (plugin.parameters[i]->getValue(), reference.getParameter (i), 1e-6);
    }

    ASSERT_EQ (plugin.instance->getNumPrograms(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (plugin.instance->getProgramName (i), reference.getProgramName (i));
}

// Lets the hosting deliver what the plug-in's controller posts to the message thread.
void settle()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

void processSilence (juce::AudioProcessor& processor, int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

TEST_F (Vst3Plugin, StateRoundTripRestoresEveryValue)
{
    auto source = load();
    ASSERT_NE (source.instance, nullptr);
    source.instance->prepareToPlay (44100, 512);

    // The processor stores steps and switches in its own units; the reference
    // shows what a value reads back as.
    BrastowORQ::BrastowOrqAudioProcessor reference;
    reference.setPlayConfigDetails (2, 2, 44100, 512);
    for (int i = 0; i < 30; ++i)
    {
        const float value = std::fmod (0.37f * (float) (i + 1), 1.0f);
        source.parameters[i]->setValueNotifyingHost (value);
        reference.setParameter (i, value);
    }
    processSilence (*source.instance, 2, 512);

    juce::MemoryBlock state;
    source.instance->getStateInformation (state);
    source.instance->releaseResources();

    auto restored = load();
    ASSERT_NE (restored.instance, nullptr);
    restored.instance->setStateInformation (state.getData(), (int) state.getSize());
    settle();

    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR (restored.parameters[i]->getValue(), reference.getParameter (i), 1e-6) << "parameter " << i;
}

TEST_F (Vst3Plugin, InstantiatesAndReleasesCleanlyManyTimes)
{
    for (int round = 0; round < 20; ++round)
    {
        auto plugin = load (round % 2 == 0 ? 44100.0 : 96000.0, 256);
        ASSERT_NE (plugin.instance, nullptr);
        plugin.instance->prepareToPlay (44100, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        plugin.instance->processBlock (buffer, midi);
        plugin.instance->releaseResources();
    }
}

TEST_F (Vst3Plugin, ReportsAMissingBundle)
{
    juce::String error;
    EXPECT_EQ (orq::loadVst3Plugin (juce::File ("/nonexistent/ORQ-310.vst3"), 44100, 512, error), nullptr);
    EXPECT_TRUE (error.isNotEmpty());
}

#if defined(_WIN32)
// Windows shows the library's version in its properties, and hosts read it there.
TEST (WindowsLibrary, CarriesItsVersion)
{
    auto& files = orq::currentModuleFiles();
    const auto path = bundlePath.getFullPathName();
    std::vector<char> info (files.versionInfoSize (path.toRawUTF8()));
    ASSERT_FALSE (info.empty());
    ASSERT_TRUE (files.readVersionInfo (path.toRawUTF8(), (uint32_t) info.size(), info.data()));

    const void* value = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE (files.queryVersionValue (info.data(), "\\", &value, &length));
    const auto* fixed = static_cast<const orq::FixedFileInfo*> (value);
    const auto version = juce::String (fixed->fileVersionMostSignificant >> 16) + "."
                       + juce::String (fixed->fileVersionMostSignificant & 0xffff) + "."
                       + juce::String (fixed->fileVersionLeastSignificant >> 16) + "."
                       + juce::String (fixed->fileVersionLeastSignificant & 0xffff);
    EXPECT_EQ (version, juce::String (BrastowORQ::Identity::versionString) + ".0");
}
#endif

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    if (argc < 2)
    {
        std::cerr << "usage: plugin_tests <path to ORQ-310.vst3>\n";
        return 2;
    }
    bundlePath = juce::File (argv[1]);
    return RUN_ALL_TESTS();
}
