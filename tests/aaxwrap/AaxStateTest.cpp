// The chunks an AAX host saves with its session, through the built library:
// the controls-state chunk and the processor's own state, restored into a
// fresh instance.

#include "AaxWrapTestSupport.h"

#include "hosts/NestedSettingsStates.h"
#include "tests/support/RenderSupport.h"
#include "tests/support/StateFuzz.h"

#include <gmock/gmock.h>

#include <cstring>

using namespace orq::aaxwrap::test;

namespace
{
// A setting far from the defaults, Analog off so the audio can be compared.
const std::vector<std::pair<int, double>> setting {
    { 0, 0.0 }, { 1, 0.62 }, { 2, 0.81 }, { 3, 1.0 }, { 4, 0.27 }, { 5, 0.44 }, { 6, 0.0 }, { 7, 0.13 }, { 8, 0.35 },
    { 11, 0.5 }, { 17, 0.9 }, { 20, 0.7 }, { 26, 0.2 }, { 27, 1.0 }, { 28, 0.0 },
};

struct RestoreCase
{
    const char* name;
    std::vector<AAX_CTypeID> chunks;   // restored in this order
};

class AaxState : public ::testing::TestWithParam<RestoreCase>
{
protected:
    void SetUp() override { ASSERT_EQ (plugin.registerResult, AAX_SUCCESS); }

    juce::AudioBuffer<float> render (HostedEffect& hosted)
    {
        auto audio = orq::test::makeTestSignal (2, 3000, 44100.0);
        for (int start = 0; start < audio.getNumSamples(); start += 500)
        {
            float* channels[] = { audio.getWritePointer (0, start), audio.getWritePointer (1, start) };
            hosted.instance->process (channels, channels, 500);
        }
        return audio;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    RegisteredPlugin plugin;
};
} // namespace

TEST_F (AaxState, TheEffectOffersTwoChunks)
{
    HostedEffect hosted (plugin.effect());
    int32_t count = 0;
    ASSERT_EQ (hosted.effect().GetChunkCount (&count), AAX_SUCCESS);
    ASSERT_EQ (count, 2);

    AAX_CTypeID first = 0, second = 0, none = 1;
    EXPECT_EQ (hosted.effect().GetChunkIdentifier (0, &first), AAX_SUCCESS);
    EXPECT_EQ (hosted.effect().GetChunkIdentifier (1, &second), AAX_SUCCESS);
    EXPECT_EQ (hosted.effect().GetChunkIdentifier (2, &none), kAAXErrChunkIndex);
    EXPECT_EQ (first, controlsStateChunk);
    EXPECT_EQ (second, processorStateChunk);

    // The controls state: the 30 values as "d_" entries (the bypass is left out).
    const auto controls = hosted.save (controlsStateChunk);
    EXPECT_EQ (controls.size(), size_t (kAAXChunkHeaderSize) + 444);

    // The processor's state: its settings document.
    const auto state = hosted.save (processorStateChunk);
    ASSERT_GT (state.size(), size_t (kAAXChunkHeaderSize));
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.data() + kAAXChunkHeaderSize,
                                                               int (state.size()) - kAAXChunkHeaderSize);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MTZORQ310SETTINGS");
}

// Whatever the host keeps of the two chunks, a fresh instance comes back with
// every value, the same chunks and the same sound.
TEST_P (AaxState, RestoresEveryValueIntoAFreshInstance)
{
    HostedEffect original (plugin.effect());
    for (auto [index, value] : setting)
        ASSERT_EQ (original.effect().AssignParameterNormalized (std::to_string (index).c_str(), value), AAX_SUCCESS);

    const std::map<AAX_CTypeID, std::vector<uint8_t>> saved { { controlsStateChunk, original.save (controlsStateChunk) },
                                                              { processorStateChunk, original.save (processorStateChunk) } };

    HostedEffect fresh (plugin.effect());
    for (auto chunk : GetParam().chunks)
        ASSERT_EQ (fresh.host.restoreChunk (chunk, saved.at (chunk)), AAX_SUCCESS);

    for (int i = 0; i < numProcessorParameters; ++i)
        EXPECT_EQ (fresh.value (std::to_string (i)), original.value (std::to_string (i))) << "parameter " << i;

    bool equal = false;
    EXPECT_EQ (fresh.host.compareChunk (saved.at (controlsStateChunk), equal), AAX_SUCCESS);
    EXPECT_TRUE (equal);
    EXPECT_EQ (fresh.save (controlsStateChunk), saved.at (controlsStateChunk));
    EXPECT_EQ (fresh.save (processorStateChunk), saved.at (processorStateChunk));

    const auto expected = render (original);
    const auto restored = render (fresh);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (restored.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

INSTANTIATE_TEST_SUITE_P (KeptChunks, AaxState,
    ::testing::Values (RestoreCase { "Both", { controlsStateChunk, processorStateChunk } },
                       RestoreCase { "BothProcessorFirst", { processorStateChunk, controlsStateChunk } },
                       RestoreCase { "ControlsStateOnly", { controlsStateChunk } },
                       RestoreCase { "ProcessorStateOnly", { processorStateChunk } }),
    [] (const ::testing::TestParamInfo<RestoreCase>& info) { return std::string (info.param.name); });

TEST_F (AaxState, AChangedValueComparesDifferent)
{
    HostedEffect hosted (plugin.effect());
    const auto saved = hosted.save (controlsStateChunk);
    bool equal = false;
    EXPECT_EQ (hosted.host.compareChunk (saved, equal), AAX_SUCCESS);
    EXPECT_TRUE (equal);

    hosted.effect().AssignParameterNormalized ("5", 0.5);
    EXPECT_EQ (hosted.host.compareChunk (saved, equal), AAX_SUCCESS);
    EXPECT_FALSE (equal);
}

namespace
{
// A processor-state record of the host's, with the given data.
std::vector<uint8_t> stateRecord (const std::vector<uint8_t>& data, int32_t size)
{
    std::vector<uint8_t> record (size_t (kAAXChunkHeaderSize) + data.size(), 0);
    auto* chunk = reinterpret_cast<AAX_SChunkBuffer*> (record.data());
    chunk->fSize = size;
    chunk->fChunkID = processorStateChunk;
    if (! data.empty())
        std::memcpy (record.data() + kAAXChunkHeaderSize, data.data(), data.size());
    return record;
}
} // namespace

// Damaged or foreign state changes nothing; the host learns of what it got wrong.
TEST_F (AaxState, BrokenProcessorStateChangesNothing)
{
    HostedEffect hosted (plugin.effect());
    hosted.effect().AssignParameterNormalized ("2", 0.66);

    // What the processor refuses is answered as the chunk error, never as success.
    const auto valid = hosted.save (processorStateChunk);
    const std::vector<uint8_t> firstHalf (valid.begin() + kAAXChunkHeaderSize,
                                          valid.begin() + kAAXChunkHeaderSize + (valid.size() - kAAXChunkHeaderSize) / 2);
    const std::vector<uint8_t> withoutLast8 (valid.begin() + kAAXChunkHeaderSize, valid.end() - 8);
    const std::vector<uint8_t> garbage { 'V', 'C', '2', '!', 0xff, 0xff, 0xff, 0x7f, 1, 2, 3, 4 };
    const std::vector<uint8_t> pattern (100, 0x5a);
    const std::vector<uint8_t> refused[] = {
        stateRecord (garbage, int32_t (garbage.size())), stateRecord (pattern, int32_t (pattern.size())),
        stateRecord (firstHalf, int32_t (firstHalf.size())), stateRecord ({}, 0), stateRecord ({}, -8),
        stateRecord (withoutLast8, int32_t (withoutLast8.size())),
    };
    for (const auto& record : refused)
        EXPECT_EQ (hosted.host.restoreChunk (processorStateChunk, record), kAAXErrChunkSize)
            << "size " << reinterpret_cast<const AAX_SChunkBuffer*> (record.data())->fSize;
    EXPECT_EQ (hosted.value ("2"), float (0.66));

    // A fill without a measurement has nothing sized for the host's record.
    auto record = stateRecord (std::vector<uint8_t> (16), 16);
    EXPECT_EQ (hosted.effect().FillChunk (processorStateChunk, reinterpret_cast<AAX_SChunkBuffer*> (record.data())),
               kAAXErrChunkSize);

    int32_t size = 0;
    EXPECT_EQ (hosted.effect().MeasureChunk (orq::fourCC ("abcd"), &size), kAAXErrChunkID);
}

// Damaged processor states, text that is not UTF-8 and names that are not
// XML names among them, never read past their end; a refused one is answered
// as the chunk error and changes nothing.
TEST_F (AaxState, DamagedProcessorStatesAreReadWithinTheirSizeOrRefused)
{
    HostedEffect hosted (plugin.effect());
    for (auto [index, value] : setting)
        ASSERT_EQ (hosted.effect().AssignParameterNormalized (std::to_string (index).c_str(), value), AAX_SUCCESS);
    const auto record = hosted.save (processorStateChunk);
    const std::vector<uint8_t> saved (record.begin() + kAAXChunkHeaderSize, record.end());

    const auto counts = orq_test::fuzzStoredState (
        saved, 10000, 0x32A3u,
        [&] (const std::vector<uint8_t>& data)
        { return hosted.host.restoreChunk (processorStateChunk, stateRecord (data, int32_t (data.size()))) == AAX_SUCCESS; },
        [&]
        {
            std::vector<double> values;
            for (int i = 0; i < numProcessorParameters; ++i)
                values.push_back (hosted.value (std::to_string (i)));
            return values;
        });
    orq_test::expectDamagedStatesHandled (counts);
}

// A settings document nested deeper than its bound or never closed, hiding
// nesting behind a name the reader ends early or an entity, or holding an
// instruction the reader never returns from, is refused before anything
// parses it, on a thread whose small stack a recursive parse would overrun: answered as the chunk error, changing nothing.
TEST_F (AaxState, DeeplyNestedProcessorStatesAreRefusedBeforeParsing)
{
    HostedEffect hosted (plugin.effect());
    for (auto [index, value] : setting)
        ASSERT_EQ (hosted.effect().AssignParameterNormalized (std::to_string (index).c_str(), value), AAX_SUCCESS);
    const auto record = hosted.save (processorStateChunk);

    const auto results = orq::hostprogram::restoreNestedStates (
        std::vector<uint8_t> (record.begin() + kAAXChunkHeaderSize, record.end()), AAX_Result (AAX_SUCCESS),
        AAX_Result (kAAXErrChunkSize),
        [&] (const std::vector<uint8_t>& data)
        { return hosted.host.restoreChunk (processorStateChunk, stateRecord (data, int32_t (data.size()))); },
        [&] { return hosted.save (processorStateChunk); });
    EXPECT_EQ (orq::hostprogram::nestingFailures (results), "");
}
