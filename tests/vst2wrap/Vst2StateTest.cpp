#include "Vst2WrapTestSupport.h"

#include "hosts/NestedSettingsStates.h"
#include "tests/support/StateFuzz.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace orq::vst2wrap::test;

namespace
{
class Vst2State : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;

    // Values that differ from the defaults in every parameter.
    static float valueFor (int index) { return index == 28 ? 0.0f : float ((index * 7) % 10) / 10.0f + 0.05f; }

    static void setEveryParameter (orq::vst2host::HostedEffect& effect)
    {
        for (int i = 0; i < 30; ++i)
            effect.setParameter (i, valueFor (i));
    }
};
} // namespace

TEST_F (Vst2State, TheChunkIsTheProcessorsSettingsDocument)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);
    setEveryParameter (*plugin.effect);

    BrastowORQ::BrastowOrqAudioProcessor direct;
    orq::wrapper::setMainBuses (direct, 2, 2, 44100.0, 1024);
    for (int i = 0; i < 30; ++i)
        direct.setParameter (i, valueFor (i));
    juce::MemoryBlock expected;
    direct.getStateInformation (expected);

    for (bool preset : { false, true })
    {
        const auto chunk = plugin.effect->saveState (preset);
        ASSERT_EQ (chunk.size(), expected.getSize()) << preset;
        EXPECT_EQ (std::memcmp (chunk.data(), expected.getData(), chunk.size()), 0) << preset;
    }

    EXPECT_EQ (plugin.effect->dispatch (effectGetChunk, 0, 0, nullptr), 0);
}

TEST_F (Vst2State, RoundTripIntoAFreshInstance)
{
    std::vector<uint8_t> chunk;
    std::vector<float> saved;
    {
        HostedPlugin plugin;
        ASSERT_NE (plugin.effect, nullptr);
        plugin.effect->dispatch (effectSetProgram, 0, 4);
        setEveryParameter (*plugin.effect);
        chunk = plugin.effect->saveState();
        for (int i = 0; i < 30; ++i)
            saved.push_back (plugin.effect->getParameter (i));
    }
    ASSERT_FALSE (chunk.empty());

    for (bool preset : { false, true })
    {
        HostedPlugin fresh;
        ASSERT_NE (fresh.effect, nullptr);
        fresh.effect->start (44100.0f, 256);
        EXPECT_EQ (fresh.effect->restoreState (chunk, preset), 1) << "applied";
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ (fresh.effect->getParameter (i), saved[size_t (i)]) << "parameter " << i << (preset ? " (preset)" : "");
    }
}

TEST_F (Vst2State, ChunksThatAreNotSettingsChangeNothing)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);
    auto& effect = *plugin.effect;
    setEveryParameter (effect);
    const auto before = effect.saveState();

    auto truncated = before;
    truncated.resize (before.size() / 2);
    auto withoutLast8 = before;
    withoutLast8.resize (before.size() - 8);
    const std::vector<std::vector<uint8_t>> chunks = {
        std::vector<uint8_t> (100, 0xff),
        std::vector<uint8_t> (100, 0x5a),
        std::vector<uint8_t> (3, 0x00),
        truncated,
        withoutLast8,
    };
    // Each is refused: answered 0, not 1.
    for (const auto& chunk : chunks)
        for (bool preset : { false, true })
            EXPECT_EQ (effect.restoreState (chunk, preset), 0) << chunk.size() << " bytes";

    // A size that does not fit, or no data at all.
    EXPECT_EQ (effect.dispatch (effectSetChunk, 0, -1, const_cast<uint8_t*> (before.data())), 0);
    EXPECT_EQ (effect.dispatch (effectSetChunk, 0, intptr_t (1) << 40, const_cast<uint8_t*> (before.data())), 0);
    EXPECT_EQ (effect.dispatch (effectSetChunk, 0, 100, nullptr), 0);

    EXPECT_EQ (effect.saveState(), before);
}

// A settings document nested deeper than its bound or never closed, hiding
// nesting behind a name the reader ends early or an entity, or holding an
// instruction the reader never returns from, is refused before anything
// parses it, on a thread whose small stack a recursive parse would overrun: answered 0, changing nothing.
TEST_F (Vst2State, DeeplyNestedSettingsAreRefusedBeforeParsing)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);
    auto& effect = *plugin.effect;
    setEveryParameter (effect);

    const auto results = orq::hostprogram::restoreNestedStates (
        effect.saveState(), intptr_t (1), intptr_t (0),
        [&] (const std::vector<uint8_t>& chunk) { return effect.restoreState (chunk); }, [&] { return effect.saveState(); });
    EXPECT_EQ (orq::hostprogram::nestingFailures (results), "");
}

// Damaged chunks, text that is not UTF-8 and names that are not XML names
// among them, never read past their end; a refused one is answered 0 and
// changes nothing.
TEST_F (Vst2State, DamagedChunksAreReadWithinTheirSizeOrRefused)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.effect, nullptr);
    auto& effect = *plugin.effect;
    setEveryParameter (effect);
    const auto saved = effect.saveState();

    const auto counts = orq_test::fuzzStoredState (
        saved, 10000, 0x32A2u, [&] (const std::vector<uint8_t>& chunk) { return effect.restoreState (chunk) == 1; },
        [&] { return effect.saveState(); });
    orq_test::expectDamagedStatesHandled (counts);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
