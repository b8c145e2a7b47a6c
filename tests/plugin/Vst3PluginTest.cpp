/*
 * Loads the built VST 3 bundle, whose path main stores in bundlePath, and compares what a host
 * sees with a BrastowOrqAudioProcessor built directly in the test. The comparison covers parameter
 * names, defaults and values, program names, state round trips, and program changes made from the
 * message thread or another thread. It also covers stepped parameters and repeated loading and
 * releasing. Values that the plug-in's controller posts to the message thread are read only after
 * the dispatch loop has run, through settle or noticeArrives. On Windows the library's version
 * resource must match the identity's version string.
 */
#include "engine/BrastowOrqAudioProcessor.h"
#include "config/PluginIdentity.h"
#include "platform/ModuleFiles.h"
#include "tools/PluginLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

// Set by main before RUN_ALL_TESTS, and every load reads it.
juce::File bundlePath;

namespace
{
struct LoadedPlugin
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    // The host-side parameters in index order, filled only when loading succeeded.
    juce::Array<juce::AudioProcessorParameter*> parameters;
};

LoadedPlugin load (double sampleRate = 44100.0, int blockSize = 512)
{
    juce::String error;
    LoadedPlugin plugin;
    plugin.instance = orq::loadVst3Plugin (bundlePath, sampleRate, blockSize, error);
    // EXPECT rather than ASSERT, because this helper returns a value; callers assert on instance
    // themselves.
    EXPECT_NE (plugin.instance, nullptr) << error;
    if (plugin.instance != nullptr)
        plugin.parameters = orq::getPluginParameters (*plugin.instance);
    return plugin;
}

class Vst3Plugin : public ::testing::Test
{
protected:
    // Keeps the JUCE GUI subsystem initialised for the whole test, so the message manager used by
    // settle exists.
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace

TEST_F (Vst3Plugin, ShowsThirtyParametersAndElevenPrograms)
{
    auto plugin = load();
    ASSERT_NE (plugin.instance, nullptr);
    EXPECT_EQ (plugin.instance->getName(), "ORQ-310");

    // Built directly as the expected source of names, defaults and initial values.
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
    // A fixed 50 ms of dispatching, not a wait for a particular message.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

// The processor as the loaded plug-in holds it, in stereo: it says what a
// value reads back as.
struct StereoReference : BrastowORQ::BrastowOrqAudioProcessor
{
    // Two inputs and two outputs at 44100 Hz in 512-sample blocks, matching the loaded plug-in, so
    // converted values agree.
    StereoReference() { setPlayConfigDetails (2, 2, 44100, 512); }
};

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

    // The processor stores steps and switches in its own units.
    StereoReference reference;
    for (int i = 0; i < 30; ++i)
    {
        // Gives each parameter its own value: i = 0 gives 0.37, i = 1 gives 0.74, and i = 2 gives
        // 1.11, which wraps to 0.11.
        const float value = std::fmod (0.37f * (float) (i + 1), 1.0f);
        source.parameters[i]->setValueNotifyingHost (value);
        // The reference gets the same normalised value and converts steps and switches to its own
        // units. Reading it back gives what the plug-in should report.
        reference.setParameter (i, value);
    }
    processSilence (*source.instance, 2, 512);

    juce::MemoryBlock state;
    source.instance->getStateInformation (state);
    source.instance->releaseResources();

    auto restored = load();
    ASSERT_NE (restored.instance, nullptr);
    restored.instance->setStateInformation (state.getData(), (int) state.getSize());
    // The restored values are read only after the controller's posted updates have been delivered.
    settle();

    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR (restored.parameters[i]->getValue(), reference.getParameter (i), 1e-6) << "parameter " << i;
}

// The hosting's word that the plug-in told it to read every value again.
struct ValuesNotices : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    // Counts only notices flagged as program changes and ignores all other change notices.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.programChanged)
            ++count;
    }

    int count = 0;
};

// Runs the message loop, as a host does, until a notice beyond `before` has
// come; false when none comes in time.
bool noticeArrives (const ValuesNotices& notices, int before)
{
    // Gives up ten seconds after it starts.
    const auto end = juce::Time::getMillisecondCounterHiRes() + 10000.0;
    while (notices.count <= before)
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        // Dispatches in 5 ms slices so the count is checked often.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

// A program chosen through the host's program parameter, from the message
// thread or another, leaves the host showing the values the plug-in holds
// once the plug-in's notice has come.
TEST_F (Vst3Plugin, ProgramChangeShowsTheProgramsValuesToTheHost)
{
    auto plugin = load();
    ASSERT_NE (plugin.instance, nullptr);
    plugin.instance->prepareToPlay (44100, 512);
    StereoReference reference;
    ValuesNotices notices;
    plugin.instance->addListener (&notices);

    for (const bool fromMessageThread : { true, false })
    {
        // Each program after another that differs from it, ending on the default.
        for (const int program : { 1, 2, 4, 5, 6, 7, 8, 9, 10, 3, 0 })
        {
            SCOPED_TRACE (juce::String (fromMessageThread ? "message thread" : "other thread") + ", program " + juce::String (program));
            const int before = notices.count;
            if (fromMessageThread)
                plugin.instance->setCurrentProgram (program);
            else
                std::thread ([&] { plugin.instance->setCurrentProgram (program); }).join();
            EXPECT_TRUE (noticeArrives (notices, before));

            // The reference moves to the same program, so its values are the expected ones.
            reference.setCurrentProgram (program);
            EXPECT_EQ (plugin.instance->getCurrentProgram(), program);
            for (int i = 0; i < 30; ++i)
                EXPECT_NEAR (plugin.parameters[i]->getValue(), reference.getParameter (i), 1e-6) << "parameter " << i;
        }
    }
    plugin.instance->removeListener (&notices);
}

// The frequency selectors and the switches are offered with exactly the
// positions they hold; the others stay continuous.
TEST_F (Vst3Plugin, SteppedParametersOfferTheirPositions)
{
    constexpr int continuous = 0;
    // Within each set of nine parameters, positions 0, 3 and 6 have 3, 7 and 3 steps and the rest
    // are continuous. Three sets fill indices 0 to 26.
    constexpr int setSteps[] = { 3, continuous, continuous, 7, continuous, continuous, 3, continuous, continuous };
    constexpr int switchSteps[] = { 3, 2, 2 };   // active channel, Analog, On

    auto plugin = load();
    ASSERT_NE (plugin.instance, nullptr);
    ASSERT_EQ (plugin.parameters.size(), 30);

    for (int i = 0; i < 30; ++i)
    {
        // Index 12 gives 12 % 9 = 3, which is 7 steps. Indices 27, 28 and 29 are the switches,
        // with 3, 2 and 2 positions.
        const int steps = i < 27 ? setSteps[i % 9] : switchSteps[i - 27];
        auto* parameter = plugin.parameters[i];
        SCOPED_TRACE (parameter->getName (100));
        EXPECT_EQ (parameter->isDiscrete(), steps != continuous);
        // Continuous parameters report JUCE's default step count.
        EXPECT_EQ (parameter->getNumSteps(), steps != continuous ? steps : juce::AudioProcessor::getDefaultNumParameterSteps());
    }
}

// Each position's value, set by the host, is what the plug-in keeps: a
// fresh instance given the state shows it unchanged.
TEST_F (Vst3Plugin, EveryPositionOfASteppedParameterReadsBackUnchanged)
{
    for (int position = 0; position < 7; ++position)
    {
        SCOPED_TRACE (position);
        auto source = load();
        ASSERT_NE (source.instance, nullptr);

        std::map<int, float> expected;
        for (int i = 0; i < source.parameters.size(); ++i)
        {
            auto* parameter = source.parameters[i];
            if (! parameter->isDiscrete())
                continue;
            const int maxPosition = parameter->getNumSteps() - 1;
            // Positions past a parameter's last one repeat the last. For 3 steps at position 5,
            // min(5, 2) / 2 = 1.0; position 1 of a 7-step parameter is 1/6.
            expected[i] = (float) std::min (position, maxPosition) / (float) maxPosition;
            parameter->setValueNotifyingHost (expected[i]);
        }
        // Three sets of three selectors plus three switches give 12 discrete parameters.
        ASSERT_EQ (expected.size(), 12u);
        settle();

        juce::MemoryBlock state;
        source.instance->getStateInformation (state);
        auto restored = load();
        ASSERT_NE (restored.instance, nullptr);
        restored.instance->setStateInformation (state.getData(), (int) state.getSize());
        settle();

        for (const auto& [index, value] : expected)
            EXPECT_EQ (restored.parameters[index]->getValue(), value) << restored.parameters[index]->getName (100);
    }
}

TEST_F (Vst3Plugin, InstantiatesAndReleasesCleanlyManyTimes)
{
    for (int round = 0; round < 20; ++round)
    {
        // Alternates 44100 and 96000 Hz at load, while prepareToPlay always uses 44100.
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
    // A missing bundle yields null and a non-empty error message.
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
    // Rebuilds the dotted version from the four 16-bit halves, high half first.
    const auto version = juce::String (fixed->fileVersionMostSignificant >> 16) + "."
                       + juce::String (fixed->fileVersionMostSignificant & 0xffff) + "."
                       + juce::String (fixed->fileVersionLeastSignificant >> 16) + "."
                       + juce::String (fixed->fileVersionLeastSignificant & 0xffff);
    // The library carries the identity's version string followed by a trailing .0.
    EXPECT_EQ (version, juce::String (BrastowORQ::Identity::versionString) + ".0");
}
#endif

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    // InitGoogleTest removes its own flags from argv first, so argv[1] is the bundle path.
    if (argc < 2)
    {
        std::cerr << "usage: plugin_tests <path to ORQ-310.vst3>\n";
        return 2;
    }
    bundlePath = juce::File (argv[1]);
    return RUN_ALL_TESTS();
}
