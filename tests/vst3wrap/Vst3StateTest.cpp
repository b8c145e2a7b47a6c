// Damaged stored states handed back to the plug-in's component, as a host
// restores a project: every length and count is read within the state, a
// state the plug-in refuses is answered as refused and changes nothing.

#include "Vst3WrapTestSupport.h"

#include "tests/support/StateFuzz.h"

#include <cstring>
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
        saveState (saved);
        ASSERT_GT (saved.size(), trailerSize + 8 + privateDataSize (saved));
    }

    void saveState (std::vector<uint8_t>& component)
    {
        std::vector<uint8_t> controller;
        plugin.instance->saveState (component, controller);
    }

    std::vector<uint8_t> currentState()
    {
        std::vector<uint8_t> component;
        saveState (component);
        return component;
    }

    bool restore (const std::vector<uint8_t>& component) { return plugin.instance->restoreState (component, {}); }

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
} // namespace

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

// Damaged states, text that is not UTF-8 among them, never read past their
// end; a refused one is answered as refused and changes nothing.
TEST_F (Vst3State, DamagedStatesAreReadWithinTheirSizeOrRefused)
{
    const auto counts = orq_test::fuzzStoredState (
        saved, 10000, 0x32A1u, [&] (const std::vector<uint8_t>& state) { return restore (state); },
        [&] { return currentState(); });
    EXPECT_EQ (counts.refusedButChanged, 0);
    EXPECT_EQ (counts.brokenTextTaken, 0);
    EXPECT_GT (counts.refused, 5000);
    EXPECT_GT (counts.taken, 0);
}
