/*
 * Tests that the RTAS state chunk restores the bypass flag, the control values and every
 * parameter. Damaged chunks must be refused and must leave the processor and the output contents
 * untouched. The fuzz case damages only the processor state inside a saved chunk, rewraps it at
 * its exact size, and expects each result to be read within its size or refused.
 */
#include "engine/BrastowOrqAudioProcessor.h"
#include "formats/rtas/wrapper/RtasStateChunk.h"
#include "hosts/rtas/RtasSettingsChunkData.h"
#include "tests/support/StateFuzz.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
namespace Chunk = orq::wrapper::rtas::RtasStateChunk;
namespace Index = BrastowORQ::ParameterIndex;

std::vector<float> valuesOf (BrastowORQ::BrastowOrqAudioProcessor& processor)
{
    std::vector<float> values;
    for (int i = 0; i < Index::numParameters; ++i)
        values.push_back (processor.getParameter (i));
    return values;
}

// A processor whose every parameter is away from its default.
void setAwayFromDefaults (BrastowORQ::BrastowOrqAudioProcessor& processor)
{
    // Program 4 is selected first; each parameter is then moved to whichever end lies farther from
    // its default.
    processor.setCurrentProgram (4);
    for (int i = 0; i < Index::numParameters; ++i)
        processor.setParameter (i, processor.getParameterDefaultValue (i) > 0.5f ? 0.0f : 1.0f);
    // A value between steps, to check that it comes back exactly rather than rounded.
    processor.setParameter (Index::of (1, Index::hiQ), 0.268f);
}

// The control values include a negative value, the int32 minimum and a large positive value, so
// they cover the signed range.
const Chunk::Contents someContents { true, { 7, -1, std::numeric_limits<int32_t>::min(), 0x40000000 } };

// The chunk of a processor away from its defaults with someContents; its
// state size stands after the header and the four control values.
juce::MemoryBlock savedChunk()
{
    BrastowORQ::BrastowOrqAudioProcessor saved;
    setAwayFromDefaults (saved);
    return Chunk::write (saved, someContents);
}

// The state size field follows a 12-byte header and the four 4-byte control values of
// someContents, so it starts at byte 28.
constexpr size_t stateSizeAt = 12 + 4 * 4;

TEST (RtasStateChunk, RestoresEveryParameterTheBypassAndTheControlValues)
{
    for (const auto& contents : { someContents, Chunk::Contents { false, {} } })
    {
        BrastowORQ::BrastowOrqAudioProcessor saved, restored;
        setAwayFromDefaults (saved);
        const auto chunk = Chunk::write (saved, contents);

        // Filled with the opposite bypass and other values, so a successful read must overwrite
        // both.
        Chunk::Contents read { ! contents.bypassed, { 1, 2 } };
        ASSERT_TRUE (Chunk::read (chunk.getData(), chunk.getSize(), restored, read));
        EXPECT_EQ (read.bypassed, contents.bypassed);
        EXPECT_EQ (read.controlValues, contents.controlValues);
        EXPECT_EQ (valuesOf (restored), valuesOf (saved));
    }
}

TEST (RtasStateChunk, DamagedDataChangesNothing)
{
    const auto chunk = savedChunk();
    const auto* bytes = static_cast<const uint8_t*> (chunk.getData());

    // Each case keeps either a size or one changed byte. They are: a header under 12 bytes, a
    // truncated chunk, the format word at byte 3, the bypass word ending at byte 7, and a control
    // count at byte 8. The rest are a truncated state size, a state size too large or too small by
    // one, and a flipped first state byte.
    const struct { const char* what; size_t size; size_t at; uint8_t byte; } cases[] = {
        { "no whole header", 11, 0, bytes[0] },
        { "state cut short", chunk.getSize() - 1, 0, bytes[0] },
        { "another format", chunk.getSize(), 3, 2 },
        { "bypass neither 0 nor 1", chunk.getSize(), 7, 2 },
        { "control count past the data", chunk.getSize(), 8, 0x40 },
        { "controls and no state size", stateSizeAt + 2, 0, bytes[0] },
        { "state size past the data", chunk.getSize(), stateSizeAt, 0x80 },
        { "state size short of the data", chunk.getSize(), stateSizeAt + 3, uint8_t (bytes[stateSizeAt + 3] - 1) },
        { "a state the processor refuses", chunk.getSize(), stateSizeAt + 4, uint8_t (bytes[stateSizeAt + 4] ^ 0xff) },
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> damaged (bytes, bytes + chunk.getSize());
        damaged[c.at] = c.byte;

        BrastowORQ::BrastowOrqAudioProcessor restored;
        const auto before = valuesOf (restored);
        // Given known contents, so a refused read can be checked to have left them as they were.
        Chunk::Contents read { false, { 5 } };
        EXPECT_FALSE (Chunk::read (damaged.data(), c.size, restored, read)) << c.what;
        EXPECT_FALSE (read.bypassed) << c.what;
        EXPECT_EQ (read.controlValues, std::vector<int32_t> { 5 }) << c.what;
        EXPECT_EQ (valuesOf (restored), before) << c.what;
    }

    Chunk::Contents read;
    BrastowORQ::BrastowOrqAudioProcessor restored;
    // A null data pointer is refused even when the size is that of a whole chunk.
    EXPECT_FALSE (Chunk::read (nullptr, chunk.getSize(), restored, read));
}

// Damaged processor states inside the chunk, text that is not UTF-8 and
// names that are not XML names among them, never read past their end; a
// refused chunk changes nothing.
TEST (RtasStateChunk, DamagedProcessorStatesAreReadWithinTheirSizeOrRefused)
{
    const auto chunk = savedChunk();
    const auto* bytes = static_cast<const uint8_t*> (chunk.getData());
    const rtas_host::RtasSettingsChunkData saved ({ bytes, bytes + chunk.getSize() });
    // The split must put the head's end exactly at the state size field.
    ASSERT_EQ (saved.head.size(), stateSizeAt);

    BrastowORQ::BrastowOrqAudioProcessor restored;
    // 10000 damaged states from a fixed seed, so every run tries the same inputs on the same
    // processor; the last lambda hands the helper the parameter values to compare.
    const auto counts = orq_test::fuzzStoredState (
        saved.state, 10000, 0x32A5u,
        [&] (const std::vector<uint8_t>& damaged)
        {
            // The chunk around the damaged state, in a block of exactly its size.
            const auto data = saved.around (damaged);
            Chunk::Contents read;
            return Chunk::read (data.data(), data.size(), restored, read);
        },
        [&] { return valuesOf (restored); });
    orq_test::expectDamagedStatesHandled (counts);
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
