// Stored states handed back to the plug-in's component, as a host restores a
// project: every state the plug-in makes is taken again exactly, however the
// host's stream hands it over; in a damaged state every length and count is
// read within the state, and a state the plug-in refuses is answered as
// refused and changes nothing.

#include "Vst3WrapTestSupport.h"

#include "hosts/NestedSettingsStates.h"
#include "tests/support/StateFuzz.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

using namespace orq::vst3wrap::test;

namespace
{
// The component's state ends with the wrapper's private data: a zero word,
// the data (a ValueTree), its size as 64 bits and this mark.
const std::string privateDataMark = "JUCEPrivateData";

class Vst3State : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (plugin.instance, nullptr);
        ASSERT_TRUE (plugin.set ("Hi boost", 0.7));
        ASSERT_TRUE (plugin.set ("Lo frequency", 1.0));
        saved = currentState();
        ASSERT_GT (saved.size(), trailerSize + 8 + privateDataSize (saved));
    }

    std::vector<uint8_t> currentState() { return plugin.instance->componentState(); }

    bool restore (const std::vector<uint8_t>& component, const StateStreams& streams = {})
    {
        return plugin.instance->restoreState (component, {}, streams);
    }

    // The saved state's own part (the settings document) with other private
    // data after it, and that data's size.
    std::vector<uint8_t> withPrivateData (const std::vector<uint8_t>& data) const
    {
        std::vector<uint8_t> state (saved.begin(), saved.end() - long (trailerSize + privateDataSize (saved)));
        state.insert (state.end(), data.begin(), data.end());
        state.resize (state.size() + 8);
        state.insert (state.end(), privateDataMark.begin(), privateDataMark.end());
        setPrivateDataSize (state, data.size());
        return state;
    }

    static constexpr size_t trailerSize = 15 + 8;   // the size and the mark

    static uint64_t privateDataSize (const std::vector<uint8_t>& state)
    {
        uint64_t size = 0;
        std::memcpy (&size, state.data() + state.size() - trailerSize, 8);
        return size;
    }

    static void setPrivateDataSize (std::vector<uint8_t>& state, uint64_t size)
    {
        std::memcpy (state.data() + state.size() - trailerSize, &size, 8);
    }

    HostedPlugin plugin;
    std::vector<uint8_t> saved;
};

// A ValueTree as JUCE writes it: type, property count, properties, child count.
std::vector<uint8_t> tree (const std::vector<uint8_t>& afterType)
{
    std::vector<uint8_t> bytes (privateDataMark.begin(), privateDataMark.end());
    bytes.push_back (0);
    bytes.insert (bytes.end(), afterType.begin(), afterType.end());
    return bytes;
}

const std::vector<uint8_t> hugeCount { 0x04, 0xff, 0xff, 0xff, 0x7f };
const std::vector<uint8_t> bypassName { 'B', 'y', 'p', 'a', 's', 's', 0 };

std::vector<uint8_t> join (std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> bytes;
    for (const auto& part : parts)
        bytes.insert (bytes.end(), part.begin(), part.end());
    return bytes;
}

// Sets a parameter on the controller and, at the next block, on the processor.
void setAndProcess (Vst3HostedInstance& instance, Vst::ParamID id, Vst::ParamValue value)
{
    instance.setParameter (id, value);
    constexpr int32 frames = 64;
    std::vector<std::vector<float>> buffers (4, std::vector<float> (frames));
    float* inputs[] = { buffers[0].data(), buffers[1].data() };
    float* outputs[] = { buffers[2].data(), buffers[3].data() };
    instance.process (inputs, outputs, frames);
}

// Every state the plug-in makes: its default, then each factory program's,
// the program picked through the program parameter as a host picks it.
std::vector<std::vector<uint8_t>> realStates (Vst3HostedInstance& instance)
{
    std::vector<std::vector<uint8_t>> states { instance.componentState() };
    const auto selector = instance.programParameter();
    const auto programs = instance.programNames().size();
    EXPECT_TRUE (selector.has_value());
    for (size_t p = 0; selector && p < programs; ++p)
    {
        setAndProcess (instance, *selector, programValue (instance, int (p)));
        states.push_back (instance.componentState());
    }
    return states;
}

std::optional<Vst::ParamID> bypassParameter (const Vst3HostedInstance& instance)
{
    for (int32 i = 0; i < instance.parameterCount(); ++i)
        if ((instance.parameterInfo (i).flags & Vst::ParameterInfo::kIsBypass) != 0)
            return instance.parameterInfo (i).id;
    return std::nullopt;
}

// How a host's stream hands a state back: with or without its size, in
// pieces of at most `pieceSize` bytes a read (0: whole), and the size a
// sizeable stream states against the data's.
enum class StatedSize { theData, twice, half, oneByte };

struct StreamKind
{
    bool sizeable;
    int32 pieceSize;
    StatedSize stated;

    StateStreams streamsFor (size_t dataSize) const
    {
        const auto size = int64 (dataSize);
        const int64 beyond = stated == StatedSize::twice ? size
                           : stated == StatedSize::half ? -(size / 2)
                           : stated == StatedSize::oneByte ? 1 - size
                           : 0;
        return { sizeable, pieceSize, beyond };
    }

    std::string name() const
    {
        const char* statedNames[] = { "the data's", "twice the data's", "half the data's", "one byte" };
        return std::string (sizeable ? "sizeable stream stating " : "plain stream") + (sizeable ? statedNames[int (stated)] : "")
             + (pieceSize > 0 ? ", pieces of " + std::to_string (pieceSize) : ", whole");
    }
};

std::vector<StreamKind> everyStreamKind()
{
    std::vector<StreamKind> kinds;
    for (const int32 pieceSize : { 0, 1, 7, 4096 })
    {
        kinds.push_back ({ false, pieceSize, StatedSize::theData });
        for (const auto stated : { StatedSize::theData, StatedSize::twice, StatedSize::half, StatedSize::oneByte })
            kinds.push_back ({ true, pieceSize, stated });
    }
    return kinds;
}
} // namespace

// The default state and every program's, through every kind of stream, into
// an instance that holds another state, bypassed (the bypass is kept in the
// wrapper's data at the state's end): each is taken and saved again byte for
// byte, with the same parameter values as when it is handed over whole.
TEST (Vst3StateStreams, EveryRealStateIsRestoredExactlyWholeOrInPieces)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.instance, nullptr);
    auto& instance = *plugin.instance;
    const auto bypass = bypassParameter (instance);
    ASSERT_TRUE (bypass.has_value());

    const auto states = realStates (instance);
    ASSERT_EQ (states.size(), 12u);

    std::vector<std::map<Vst::ParamID, Vst::ParamValue>> values;
    for (const auto& state : states)
    {
        ASSERT_TRUE (instance.restoreState (state, {}));
        values.push_back (parameterValues (instance));
    }

    for (const auto& kind : everyStreamKind())
        for (size_t i = 0; i < states.size(); ++i)
        {
            SCOPED_TRACE (kind.name() + ", state " + std::to_string (i));
            const auto other = std::find_if (states.begin(), states.end(), [&] (const auto& s) { return s != states[i]; });
            ASSERT_NE (other, states.end());
            ASSERT_TRUE (instance.restoreState (*other, {}));
            setAndProcess (instance, *bypass, 1.0);

            EXPECT_TRUE (instance.restoreState (states[i], {}, kind.streamsFor (states[i].size())));
            EXPECT_EQ (instance.componentState(), states[i]);
            EXPECT_EQ (parameterValues (instance), values[i]);
        }
}

TEST_F (Vst3State, TheSavedStateIsTakenAgain)
{
    EXPECT_TRUE (restore (saved));
    EXPECT_EQ (currentState(), saved);

    // Private data written as the wrapper writes it: the bypass on.
    const auto bypassed = withPrivateData (tree (join ({ { 0x01, 0x01 }, bypassName, { 0x01, 0x01, 0x02 }, { 0x00 } })));
    EXPECT_TRUE (restore (bypassed));
    EXPECT_EQ (currentState(), bypassed);
}

// Private data whose size or counts point beyond the state is refused before
// anything reads it.
TEST_F (Vst3State, BogusPrivateDataIsRefused)
{
    const auto cleanTree = tree (join ({ { 0x01, 0x01 }, bypassName, { 0x01, 0x01, 0x02 }, { 0x00 } }));
    const auto withSize = [&] (auto sizeFor)
    {
        auto state = withPrivateData (cleanTree);
        setPrivateDataSize (state, sizeFor (uint64_t (state.size())));
        return state;
    };
    struct Case
    {
        const char* name;
        std::vector<uint8_t> state;
    };
    const Case cases[] = {
        { "size of the whole state", withSize ([] (uint64_t size) { return size; }) },
        { "size of 2^63", withSize ([] (uint64_t) { return uint64_t (1) << 63; }) },
        { "size of 2^64 - 1", withSize ([] (uint64_t) { return ~uint64_t (0); }) },
        { "no room for the zero word", withSize ([] (uint64_t size) { return size - trailerSize - 4; }) },
        { "huge property count", withPrivateData (tree (hugeCount)) },
        { "huge child count", withPrivateData (tree (join ({ { 0x00 }, hugeCount }))) },
        { "negative property count", withPrivateData (tree ({ 0x81, 0x05, 0x00 })) },
        { "count of more than four bytes", withPrivateData (tree ({ 0x05, 1, 0, 0, 0, 0, 0x00 })) },
        { "string value longer than the data", withPrivateData (tree (join ({ { 0x01, 0x01 }, bypassName, hugeCount, { 0x05 } }))) },
        { "unnamed property", withPrivateData (tree ({ 0x01, 0x01, 0x00, 0x01, 0x01, 0x02, 0x00 })) },
        { "type without its end", withPrivateData ({ 'J', 'U', 'C', 'E' }) },
        { "type that is not UTF-8", withPrivateData ({ 'J', 0xE2, 0x82, 0x00, 0x00, 0x00 }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (restore (c.state));
        EXPECT_EQ (currentState(), saved);
    }
}

// A settings document nested deeper than its bound or never closed, hiding
// nesting behind a name the reader ends early or an entity, or holding an
// instruction the reader never returns from, is refused before anything
// parses it, on a thread whose small stack a recursive parse would overrun: answered as refused, changing nothing.
TEST_F (Vst3State, DeeplyNestedSettingsAreRefusedBeforeParsing)
{
    const auto results = orq::hostprogram::restoreNestedStates (
        saved, true, false, [&] (const std::vector<uint8_t>& state) { return restore (state); },
        [&] { return currentState(); });
    EXPECT_EQ (orq::hostprogram::nestingFailures (results), "");
}

// Damaged states, text that is not UTF-8 and names that are not XML names
// among them, never read past their end; a refused one is answered as
// refused and changes nothing, whether it comes whole through a plain stream
// or in pieces through a sizeable one that states too small a size.
TEST_F (Vst3State, DamagedStatesAreReadWithinTheirSizeOrRefused)
{
    for (const StreamKind kind : { StreamKind { false, 0, StatedSize::theData }, StreamKind { true, 7, StatedSize::half } })
    {
        SCOPED_TRACE (kind.name());
        const auto counts = orq_test::fuzzStoredState (
            saved, 10000, 0x32A1u,
            [&] (const std::vector<uint8_t>& state) { return restore (state, kind.streamsFor (state.size())); },
            [&] { return currentState(); });
        orq_test::expectDamagedStatesHandled (counts);
    }
}

// A sizeable stream is read past the size it states, but not without end:
// a state that reaches the largest size taken from such a stream (100 MB) is
// refused rather than parsed, and changes nothing.
TEST_F (Vst3State, AStateAsLongAsTheSizeCapIsRefused)
{
    const auto hiBoost = plugin.instance->findParameter ("Hi boost");
    ASSERT_TRUE (hiBoost.has_value());
    setAndProcess (*plugin.instance, *hiBoost, 0.2);
    auto longState = currentState();
    ASSERT_NE (longState, saved);
    ASSERT_TRUE (restore (saved));

    constexpr size_t cap = 100 * 1024 * 1024;
    longState.resize (cap);
    EXPECT_FALSE (restore (longState, StreamKind { true, 0, StatedSize::half }.streamsFor (longState.size())));
    EXPECT_EQ (currentState(), saved);
}
