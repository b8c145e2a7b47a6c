// The RTAS reader and writer of the controls-state layout behind the host's
// 56-byte chunk header: the bytes it writes, what it reads from records of
// every shape, and its typed lookups.
#include "tests/rtas/effect/ChunkRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using rtas::ChunkDataParser;
using rtas_test::ChunkRecord;
using rtas_test::withHeaderWord;
using ::testing::ElementsAreArray;

// Each entry is written as a type-prefixed name, zero padded to a four-byte boundary, followed by
// its value in big-endian order.
TEST (RtasChunkDataParser, WritesTheSizeFieldAndTheEntriesByteForByte)
{
    ChunkDataParser parser;
    parser.AddDouble ("gain", 0.5);
    parser.AddLong ("mode", 3);
    parser.AddLong ("neg", -2);
    // The header word takes 4 bytes. 'gain' takes 16: an eight-byte padded name and an eight-byte
    // double. 'mode' and 'neg' each take 12: an eight-byte padded name and a four-byte long. The
    // data size is 44.
    ASSERT_EQ (parser.GetChunkDataSize(), 4 + 16 + 12 + 12);
    // 56 header bytes plus 44 data bytes gives the record's whole size of 100.
    ASSERT_EQ (parser.GetChunkSizeWithHeader(), 56 + 44);

    // The record is exactly 100 bytes of 0xEE, so any data byte the writer skips still shows the
    // marker.
    auto chunk = ChunkRecord::OfSize (size_t (parser.GetChunkSizeWithHeader()));
    EXPECT_EQ (parser.WriteChunk (chunk.record()), 0);
    EXPECT_EQ (chunk.record()->size, 100);
    EXPECT_EQ (chunk.record()->version, int32_t (0xEEEEEEEE));   // the header's other fields are not its own
    // 0.5 is written as 3F E0 followed by six zeros. 3 is 00 00 00 03, and -2 in two's complement
    // is FF FF FF FE. Every name ends in at least one zero byte before its padding.
    EXPECT_THAT (chunk.data(), ElementsAreArray (withHeaderWord ({
        0x64, 0x5F, 'g', 'a', 'i', 'n', 0, 0, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0,
        0x6C, 0x5F, 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 3,
        'l', '_', 'n', 'e', 'g', 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFE })));

    // A parser with no entries writes only the header word 1 1 1 1, and sets the size to 56 + 4 =
    // 60.
    ChunkDataParser empty;
    auto headerOnly = ChunkRecord::OfSize (60);
    empty.WriteChunk (headerOnly.record());
    EXPECT_EQ (headerOnly.record()->size, 60);
    EXPECT_THAT (headerOnly.data(), ElementsAreArray ({ 1, 1, 1, 1 }));
}

// One loading case: the data after the header, the size field to store, whether LoadChunk should
// succeed, and the entries expected afterwards as (type number, name) pairs.
struct LoadCase
{
    const char* name;
    std::vector<uint8_t> data;
    int32_t sizeField;   // 0: data + 56
    bool loads;
    std::vector<std::pair<int32_t, std::string>> entries;   // type, name
};

class RtasChunkLoading : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P (RtasChunkLoading, ReadsNoBytePastTheSizeField)
{
    const auto& param = GetParam();
    // The block always holds all of param.data, so a size field shorter than the data shows
    // whether the reader stops at the field rather than at the block's end.
    ChunkRecord chunk (param.data, param.sizeField != 0 ? param.sizeField
                                                        : int32_t (rtas::kChunkHeaderSize + param.data.size()));
    chunk.record()->version = 0x00010002;

    ChunkDataParser parser;
    // 'stale' is in none of the expected lists, so loading drops earlier entries. A refused record
    // leaves no entries at all, not the ones read before the fault.
    parser.AddLong ("stale", 1);
    EXPECT_EQ (parser.LoadChunk (chunk.record()), param.loads);
    // The version is taken from the header in every case, including records that LoadChunk
    // refuses.
    EXPECT_EQ (parser.GetVersion(), 0x00010002);

    std::vector<std::pair<int32_t, std::string>> read;
    for (auto& entry : parser.GetEntries())
        read.emplace_back (int32_t (entry.type), entry.name);
    EXPECT_EQ (read, param.entries);
}

// Type numbers seen here are 0 for a nameless entry or an unknown prefix such as 'q', 1 for 'f', 2
// for 'l', 3 for 'd' and 4 for 's'. The 'q' entry takes no value bytes. A cut at 56 + 4 + 8 + 8
// leaves 8 of the 12 bytes 'd_b' needs, while 56 + 4 + 8 + 12 = 80 covers it exactly. A text
// entry's value is its zero-terminated string padded to four bytes, so 'l_yz' is consumed as text.
INSTANTIATE_TEST_SUITE_P (Table, RtasChunkLoading, ::testing::Values (
    LoadCase { "headerWordOnly", withHeaderWord ({}), 0, true, {} },
    LoadCase { "oneZeroByteIsANamelessUnknownEntry", withHeaderWord ({ 0 }), 0, true, { { 0, "" } } },
    LoadCase { "nameShorterThanItsPrefix", withHeaderWord ({ 'l', 0, 0, 0, 0, 0, 0, 5 }), 0, true, { { 2, "" } } },
    LoadCase { "wrongHeaderWord", { 1, 1, 0, 1, 'l', '_', 'a', 0, 0, 0, 0, 1 }, 0, false, {} },
    LoadCase { "noRoomForTheHeaderWord", { 1, 1, 1 }, 0, false, {} },
    LoadCase { "sizeFieldBelowTheHeader", withHeaderWord ({}), 40, false, {} },
    LoadCase { "negativeSizeField", withHeaderWord ({}), -1000, false, {} },
    LoadCase { "sizeFieldCutsTheHeaderWord", withHeaderWord ({ 'l', '_', 'a', 0, 0, 0, 0, 1 }), 59, false, {} },
    LoadCase { "sizeFieldCutsTheSecondValue",
               withHeaderWord ({ 'l', '_', 'a', 0, 0, 0, 0, 1, 'd', '_', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0 }), 56 + 4 + 8 + 8,
               false, {} },
    LoadCase { "sizeFieldCutsTheSecondName",
               withHeaderWord ({ 'l', '_', 'a', 0, 0, 0, 0, 1, 'd', '_', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0 }), 56 + 4 + 8 + 3,
               false, {} },
    LoadCase { "sizeFieldEndsAfterTheSecondValue",
               withHeaderWord ({ 'l', '_', 'a', 0, 0, 0, 0, 1, 'd', '_', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0 }), 56 + 4 + 8 + 12,
               true, { { 2, "a" }, { 3, "b" } } },
    LoadCase { "textsAreSteppedOverAndDropped",
               withHeaderWord ({ 'r', '_', 't', 0, 'l', '_', 'y', 'z', 0, 0, 0, 0, 'l', '_', 'x', 0, 0, 0, 0, 9 }), 0,
               true, { { 2, "x" } } },
    LoadCase { "everyReadType",
               withHeaderWord ({ 'f', '_', 'a', 0, 0x3F, 0x80, 0, 0, 's', '_', 'b', 0, 0xFF, 0xFF, 0, 0,
                                 'q', '_', 'c', 0, 'd', '_', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0 }), 0,
               true, { { 1, "a" }, { 4, "b" }, { 0, "c" }, { 3, "e" } } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (RtasChunkDataParser, ReadsShortsUnsignedAndFindsOnlyEntriesOfTheAskedType)
{
    ChunkRecord chunk (withHeaderWord ({ 's', '_', 'q', 0, 0xFF, 0xFF, 0, 0,
                                         'l', '_', 'n', 0, 0x80, 0, 0, 0,
                                         'd', '_', 'g', 0, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0 }));
    ChunkDataParser parser;
    ASSERT_TRUE (parser.LoadChunk (chunk.record()));
    ASSERT_EQ (parser.GetEntries().size(), 3u);
    // The short's bytes FF FF 00 00 read as 65535: shorts come unsigned from the first two of
    // their four bytes.
    EXPECT_EQ (parser.GetEntries()[0].value, 65535u);

    int32_t number = 77;
    double real = 7.0;
    EXPECT_FALSE (parser.GetLong ("q", number));   // a short is no long
    EXPECT_FALSE (parser.GetDouble ("n", real));
    EXPECT_FALSE (parser.GetLong ("missing", number));
    // Each failed lookup, whether for the wrong type or a missing name, leaves its output
    // untouched.
    EXPECT_EQ (number, 77);
    EXPECT_EQ (real, 7.0);
    EXPECT_TRUE (parser.GetLong ("n", number));
    // The long's bytes 80 00 00 00 read as a signed value.
    EXPECT_EQ (number, INT32_MIN);
    EXPECT_TRUE (parser.GetDouble ("g", real));
    EXPECT_EQ (real, 0.5);
    // The cursor is 2, the index of 'g', which the last successful lookup found.
    EXPECT_EQ (parser.GetCursor(), 2);

    // Clear returns the parser to its unloaded state: cursor and version -1, no entries, and a
    // data size of the header word alone.
    parser.Clear();
    EXPECT_EQ (parser.GetCursor(), -1);
    EXPECT_EQ (parser.GetVersion(), -1);
    EXPECT_TRUE (parser.GetEntries().empty());
    EXPECT_EQ (parser.GetChunkDataSize(), 4);
}
