/*
 * Checks what a VST 2 host first sees from the built library. That includes the exported entry
 * points, the fields and callbacks of the plug-in record, and the answers to the identity and
 * capability opcodes. It also covers the pin properties for each channel layout and which layouts
 * are accepted, and when. Each test makes its own `HostedPlugin`, whose host records every
 * callback the effect makes, so the tests can check both the answers and the calls the effect
 * makes to the host. The last tests cover creation failing for a host that gives no callback or
 * version, and closing.
 */
#include "Vst2WrapTestSupport.h"

#include "config/PluginIdentity.h"
#include "formats/vst2/wrapper/Vst2HostRecords.h"
#include "platform/FourCC.h"

#include <cstring>

using namespace orq::vst2wrap;
using namespace orq::vst2wrap::test;

TEST (Vst2Record, TheLibraryExportsTheEntryBesideTheVst3Factory)
{
    ASSERT_TRUE (pluginLibrary().isLoaded());
    // Both the VST 2 entry and the VST 3 factory must be present in the same binary.
    EXPECT_NE (pluginLibrary().find ("VSTPluginMain"), nullptr);
    EXPECT_NE (pluginLibrary().find ("GetPluginFactory"), nullptr);
}

TEST (Vst2Record, AsAHostReadsIt)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);
    const VstPluginRecord& record = *plugin.effect->record();

    // Both fields are compared as four-character codes built by `orq::fourCC`, so the check does
    // not depend on byte order.
    EXPECT_EQ (uint32_t (record.magic), orq::fourCC ("VstP"));
    EXPECT_EQ (uint32_t (record.uniqueId), orq::fourCC ("Tkw4"));
    EXPECT_EQ (record.version, 0x00010002);
    EXPECT_EQ (record.parameterCount, 30);
    EXPECT_EQ (record.programCount, 11);
    EXPECT_EQ (record.inputCount, 2);
    EXPECT_EQ (record.outputCount, 2);
    EXPECT_EQ (record.initialDelay, 0);
    // Exact equality: an extra flag would be as wrong as a missing one.
    EXPECT_EQ (record.flags, hasEditorFlag | canReplacingFlag | programChunksFlag | noSoundInStopFlag);
    EXPECT_NE (record.dispatcher, nullptr);
    EXPECT_NE (record.processFloat, nullptr);
    EXPECT_NE (record.setParameter, nullptr);
    EXPECT_NE (record.getParameter, nullptr);

    // The instance asked for the host's version before anything else.
    ASSERT_FALSE (plugin.host.calls().empty());
    // The first callback carries a null record, so the version is asked before the record is
    // handed to the host.
    EXPECT_EQ (plugin.host.calls().front().opcode, hostVersion);
    EXPECT_EQ (plugin.host.calls().front().record, nullptr);
}

TEST (Vst2Record, IdentityOpcodes)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);
    auto& effect = *plugin.effect;

    EXPECT_EQ (effect.dispatch (effectIdentify), intptr_t (orq::fourCC ("NvEf")));
    EXPECT_EQ (effect.text (effectGetEffectName), "ORQ-310");
    EXPECT_EQ (effect.text (effectGetProductName), "ORQ-310");
    EXPECT_EQ (effect.text (effectGetVendorName), "Brastow");
    EXPECT_EQ (effect.dispatch (effectGetVendorVersion), 0x00010002);
    EXPECT_EQ (effect.dispatch (effectGetCategory), effectCategory);
    EXPECT_EQ (effect.dispatch (effectGetVersionNumber), 2400);
    EXPECT_EQ (effect.dispatch (effectGetTailSamples), 0);

    // Name opcodes with nowhere to write answer no.
    EXPECT_EQ (effect.dispatch (effectGetEffectName), 0);
    EXPECT_EQ (effect.dispatch (effectGetVendorName), 0);
}

TEST (Vst2Record, Capabilities)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);

    struct Case { const char* capability; intptr_t answer; };
    // Three-valued answers: 1 supported, -1 explicitly not, 0 unknown; any unlisted string falls
    // to 0.
    const Case cases[] = {
        { "bypass", 1 },
        { "receiveVstTimeInfo", 1 },
        { "conformsToWindowRules", 1 },
        { "receiveVstEvents", -1 },
        { "receiveVstMidiEvent", -1 },
        { "sendVstMidiEvent", -1 },
        { "openCloseAnyThread", -1 },
        { "somethingElse", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (plugin.effect->dispatch (effectCapability, 0, 0, const_cast<char*> (c.capability)), c.answer)
            << c.capability;
    // A capability request with no string answers 0 rather than reading through a null pointer.
    EXPECT_EQ (plugin.effect->dispatch (effectCapability), 0);
}

TEST (Vst2Record, PinsFollowTheChannelLayout)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);
    auto& effect = *plugin.effect;

    PinProperties pin {};
    for (int32_t opcode : { int32_t (effectGetInputProperties), int32_t (effectGetOutputProperties) })
    {
        for (int32_t index : { 0, 1 })
        {
            // Filling the struct with 0x7f first means the labels and flags checked below must
            // have been written by the effect, including their terminators.
            std::memset (&pin, 0x7f, sizeof (pin));
            ASSERT_EQ (effect.dispatch (opcode, index, 0, &pin), 1);
            // Pins are labelled by one-based number: index 0 is "1" and index 1 is "2".
            EXPECT_STREQ (pin.label, std::to_string (index + 1).c_str());
            EXPECT_STREQ (pin.shortLabel, std::to_string (index + 1).c_str());
            EXPECT_EQ (pin.flags, pinIsActive | pinIsStereo);
        }
        EXPECT_EQ (effect.dispatch (opcode, 2, 0, &pin), 0);
        EXPECT_EQ (effect.dispatch (opcode, -1, 0, &pin), 0);
        // A valid index with no struct to fill still answers 0.
        EXPECT_EQ (effect.dispatch (opcode, 0, 0, nullptr), 0);
    }

    // A mono layout the host names: one pin each way, carrying its type.
    auto in = speakerLayout (1, 0), out = speakerLayout (1, 0);
    ASSERT_EQ (effect.dispatch (effectSetSpeakerLayouts, 0, reinterpret_cast<intptr_t> (&in), &out), 1);
    EXPECT_EQ (effect.record()->inputCount, 1);
    EXPECT_EQ (effect.record()->outputCount, 1);
    ASSERT_EQ (effect.dispatch (effectGetInputProperties, 0, 0, &pin), 1);
    EXPECT_EQ (pin.flags, pinUseSpeaker);
    EXPECT_EQ (pin.arrangementType, 0);
    // Only one pin each way exists after the mono layout, so index 1 is refused.
    EXPECT_EQ (effect.dispatch (effectGetInputProperties, 1, 0, &pin), 0);
}

TEST (Vst2Record, OnlyTheOfferedChannelLayoutsAndOnlyWhileSuspended)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);
    auto& effect = *plugin.effect;

    const auto setLayouts = [&effect] (SpeakerLayout* in, SpeakerLayout* out)
    {
        return effect.dispatch (effectSetSpeakerLayouts, 0, reinterpret_cast<intptr_t> (in), out);
    };

    struct Case { int32_t inputs, outputs; intptr_t answer; };
    // Only equal input and output counts of 1 or 2 are accepted; mismatched, six-channel, zero and
    // negative counts answer 0.
    const Case cases[] = { { 2, 2, 1 }, { 1, 1, 1 }, { 1, 2, 0 }, { 2, 1, 0 }, { 6, 6, 0 }, { 0, 0, 0 }, { -1, -1, 0 } };
    for (const auto& c : cases)
    {
        auto in = speakerLayout (c.inputs), out = speakerLayout (c.outputs);
        EXPECT_EQ (setLayouts (&in, &out), c.answer) << c.inputs << " in, " << c.outputs << " out";
    }
    auto stereo = speakerLayout (2);
    EXPECT_EQ (setLayouts (nullptr, &stereo), 0);
    EXPECT_EQ (setLayouts (&stereo, nullptr), 0);

    // Once started, even a valid layout is refused; after suspending, the same request is
    // accepted.
    effect.start (44100.0f, 256);
    auto mono = speakerLayout (1);
    EXPECT_EQ (setLayouts (&mono, &mono), 0);
    effect.suspend();
    EXPECT_EQ (setLayouts (&mono, &mono), 1);
}

TEST (Vst2Record, NoEffectForAHostWithoutCallbackOrVersion)
{
    auto main = reinterpret_cast<PluginMainEntry> (pluginLibrary().find ("VSTPluginMain"));
    ASSERT_NE (main, nullptr);
    // A null host callback gives no effect at all.
    EXPECT_EQ (main (nullptr), nullptr);

    orq::vst2host::Vst2Host silentHost;
    // This host has no answer set for its version, so creation fails after exactly one callback,
    // the version request.
    EXPECT_EQ (main (silentHost.callback()), nullptr);
    ASSERT_EQ (silentHost.calls().size(), 1u);
    EXPECT_EQ (silentHost.calls()[0].opcode, hostVersion);
}

TEST (Vst2Record, ClosingAnswersOneAndTheEffectCallsTheHostNoMore)
{
    // Repeated three times so that one instance's close cannot affect the next instance's creation
    // or teardown.
    for (int round = 0; round < 3; ++round)
    {
        HostedPlugin plugin;
        ASSERT_NE (plugin.effect, nullptr);
        plugin.effect->start (48000.0f, 128);
        plugin.effect->suspend();

        const auto callsBefore = plugin.host.calls().size();
        EXPECT_EQ (plugin.effect->close(), 1);
        // The host's call count is unchanged by closing, so the close path makes no callbacks.
        EXPECT_EQ (plugin.host.calls().size(), callsBefore);
    }
}
