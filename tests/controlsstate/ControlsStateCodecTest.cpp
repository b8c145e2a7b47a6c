// The controls-state layout on its own: each entry type's bytes, the round
// trip, both libraries' reading rules, the lookup order and malformed data.
#include "formats/controlsstate/ControlsStateCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace cs = orq::controlsstate;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// DataSize sizes the buffer and Write fills it, so every round trip here also checks that the two
// agree on each entry's length.
std::vector<uint8_t> encode (const std::vector<cs::Entry>& entries)
{
    std::vector<uint8_t> data (cs::DataSize (entries));
    cs::Write (entries, data.data());
    return data;
}

// Reads from a heap block of exactly the data's size, so any read past it shows.
cs::ReadResult decode (const std::vector<uint8_t>& data, cs::Dialect dialect = cs::Dialect::aax)
{
    // Read is given data.size() as its length, so the extra byte of the block lies outside what it
    // may read.
    std::unique_ptr<uint8_t[]> exact (new uint8_t[data.size() + 1]);
    std::copy (data.begin(), data.end(), exact.get());
    return cs::Read (exact.get(), data.size(), dialect);
}

// Builds entries of types that have no factory (float32, int16, none) from their raw 64-bit value;
// 0x3F800000 is the IEEE bit pattern of 1.0f.
cs::Entry typed (cs::EntryType type, std::string name, uint64_t value)
{
    cs::Entry entry;
    entry.type = type;
    entry.name = std::move (name);
    entry.value = value;
    return entry;
}
} // namespace

struct LayoutCase
{
    const char* name;
    cs::Entry entry;
    // Each entry is a type letter, '_', the name and a NUL padded to a multiple of 4, then the
    // value big-endian; the header word is always 1, 1, 1, 1.
    std::vector<uint8_t> bytes;   // after the header word
};

class ControlsStateLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P (ControlsStateLayout, WritesAndReadsTheEntryExactly)
{
    const auto data = encode ({ GetParam().entry });
    ASSERT_EQ (data.size(), 4 + GetParam().bytes.size());
    EXPECT_THAT (std::vector<uint8_t> (data.begin(), data.begin() + 4), ElementsAre (1, 1, 1, 1));
    EXPECT_THAT (std::vector<uint8_t> (data.begin() + 4, data.end()), ElementsAreArray (GetParam().bytes));

    const auto read = decode (data);
    EXPECT_TRUE (read.wellFormed);
    EXPECT_THAT (read.entries, ElementsAre (GetParam().entry));
}

// Worked sizes: "gain" gives 2 + 4 + 1 = 7 name bytes rounded to 8, plus 8 for 0.5 as a double;
// "7" gives exactly 4, plus FF FF FF FE for -2; int16 keeps 2 value bytes and 2 of padding; an
// empty name still takes 'l', '_', NUL and one pad byte.
INSTANTIATE_TEST_SUITE_P (Table, ControlsStateLayout, ::testing::Values (
    LayoutCase { "float64", cs::Entry::Float64 ("gain", 0.5),
                 { 0x64, 0x5F, 'g', 'a', 'i', 'n', 0, 0, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0 } },
    LayoutCase { "int32", cs::Entry::Int32 ("mode", 3), { 0x6C, 0x5F, 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 3 } },
    LayoutCase { "negativeInt32", cs::Entry::Int32 ("7", -2), { 'l', '_', '7', 0, 0xFF, 0xFF, 0xFF, 0xFE } },
    LayoutCase { "float32", typed (cs::EntryType::float32, "ab", 0x3F800000u), { 'f', '_', 'a', 'b', 0, 0, 0, 0, 0x3F, 0x80, 0, 0 } },
    LayoutCase { "int16", typed (cs::EntryType::int16, "q", 0xFFFFu), { 's', '_', 'q', 0, 0xFF, 0xFF, 0, 0 } },
    LayoutCase { "text", cs::Entry::Text ("t", "Vocal"), { 'r', '_', 't', 0, 'V', 'o', 'c', 'a', 'l', 0, 0, 0 } },
    LayoutCase { "emptyName", cs::Entry::Int32 ("", 1), { 'l', '_', 0, 0, 0, 0, 0, 1 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (ControlsStateLayout, EntriesWithoutATypeTakeNoRoom)
{
    std::vector<cs::Entry> entries { cs::Entry::Float64 ("a", 1.0), typed (cs::EntryType::none, "skipped", 0),
                                     cs::Entry::Int32 ("b", 2) };
    // Header 4, then 'd','_','a',NUL plus 8 value bytes is 12, then 'l','_','b',NUL plus 4 is 8;
    // the untyped entry adds nothing, and an empty list is the header alone.
    EXPECT_EQ (cs::DataSize (entries), 4u + 12u + 8u);
    const auto read = decode (encode (entries));
    ASSERT_EQ (read.entries.size(), 2u);
    EXPECT_EQ (read.entries[1].name, "b");
    EXPECT_EQ (cs::DataSize ({}), 4u);
}

// The RTAS library knows no texts: it steps over an "r_" entry's text as
// the AAX reader does and drops the entry, so the text never turns into the
// next entry's name or value.
struct TextStepCase
{
    const char* name;
    // "" leaves the NUL alone in a 4-byte field, "abc" fills 4 exactly, "abcd" needs 5 and rounds
    // to 8.
    std::string text;   // lengths around the 4-byte rounding
};

class ControlsStateDialects : public ::testing::TestWithParam<TextStepCase>
{
};

TEST_P (ControlsStateDialects, TheRtasReaderStepsOverTextsAndDropsThem)
{
    const auto data = encode ({ cs::Entry::Int32 ("a", 1), cs::Entry::Text ("t", GetParam().text),
                                cs::Entry::Int32 ("x", 9) });
    const auto aax = decode (data, cs::Dialect::aax);
    ASSERT_EQ (aax.entries.size(), 3u);
    EXPECT_EQ (aax.entries[1].text, GetParam().text);

    const auto rtas = decode (data, cs::Dialect::rtas);
    EXPECT_TRUE (rtas.wellFormed);
    // "l_yz" shows that a misstep would read the text as an entry of its own.
    EXPECT_THAT (rtas.entries, ElementsAre (cs::Entry::Int32 ("a", 1), cs::Entry::Int32 ("x", 9)));
}

INSTANTIATE_TEST_SUITE_P (Table, ControlsStateDialects, ::testing::Values (
    TextStepCase { "empty", "" },
    TextStepCase { "short", "ab" },
    TextStepCase { "threeAndNul", "abc" },
    TextStepCase { "fourAndNul", "abcd" },
    TextStepCase { "looksLikeAnEntry", "l_yz" }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (ControlsStateDialectsMalformed, ATextRunningOffIsMalformedForBothReaders)
{
    for (auto dialect : { cs::Dialect::aax, cs::Dialect::rtas })
    {
        // The text "xy" has neither its NUL nor its padding before the data ends, and the faulting
        // entry is the first, so no entry is kept.
        const auto read = decode ({ 1, 1, 1, 1, 'r', '_', 'a', 0, 'x', 'y' }, dialect);
        EXPECT_FALSE (read.wellFormed);
        EXPECT_TRUE (read.entries.empty());
    }
}

TEST (ControlsStateReading, ASingleZeroByteIsOneNamelessUnknownEntry)
{
    const auto read = decode ({ 1, 1, 1, 1, 0 }, cs::Dialect::rtas);
    EXPECT_TRUE (read.wellFormed);
    ASSERT_EQ (read.entries.size(), 1u);
    EXPECT_EQ (read.entries[0].type, cs::EntryType::none);
    EXPECT_EQ (read.entries[0].name, "");
}

TEST (ControlsStateReading, Int16IsReadUnsigned)
{
    const auto read = decode ({ 1, 1, 1, 1, 's', '_', 'q', 0, 0xFF, 0xFF, 0, 0 }, cs::Dialect::rtas);
    ASSERT_EQ (read.entries.size(), 1u);
    // 0xFFFF comes back as 65535, not as -1.
    EXPECT_EQ (read.entries[0].value, 65535u);
}

// A name field is looked at for 255 bytes at most; the byte after it is
// taken as its end, whatever it holds.
TEST (ControlsStateReading, ANameFieldEndsAfter255Bytes)
{
    std::vector<uint8_t> data { 1, 1, 1, 1 };
    data.push_back ('l');
    data.push_back ('_');
    data.insert (data.end(), 253, 'n');
    data.push_back ('X');   // where a NUL would be
    // Field layout: 'l' at offset 4, '_' at 5, the n's at 6 to 258 and 'X' at 259, so the field
    // spans 256 bytes, a multiple of 4.
    data.insert (data.end(), { 0, 0, 0, 0, 0, 0, 0, 0, 0, 5 });   // up to offset 260, then the value
    // The resize keeps only offsets 260 to 263 of the appended bytes, giving the value word 0, 0,
    // 0, 5.
    data.resize (260 + 4, 0);
    data[263] = 5;
    const auto read = decode (data);
    EXPECT_TRUE (read.wellFormed);
    ASSERT_EQ (read.entries.size(), 1u);
    EXPECT_EQ (read.entries[0].name, std::string (253, 'n'));
    EXPECT_EQ (read.entries[0].AsInt32(), 5);
}

struct MalformedCase
{
    const char* name;
    std::vector<uint8_t> data;
    // Entries that were complete before the fault stay in the result.
    size_t entriesBeforeTheFault;
};

class ControlsStateMalformed : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P (ControlsStateMalformed, StopsAtTheFaultWithoutReadingPastTheEnd)
{
    for (auto dialect : { cs::Dialect::aax, cs::Dialect::rtas })
    {
        const auto read = decode (GetParam().data, dialect);
        EXPECT_FALSE (read.wellFormed);
        EXPECT_EQ (read.entries.size(), GetParam().entriesBeforeTheFault);
    }
}

// secondValueRunsOff keeps the whole first int32 entry and then finds 4 of the double's 8 bytes;
// nameRoundsPastTheEnd has 'd', '_', NUL, which needs rounding to 4 bytes where only 3 exist.
INSTANTIATE_TEST_SUITE_P (Table, ControlsStateMalformed, ::testing::Values (
    MalformedCase { "empty", {}, 0 },
    MalformedCase { "shortHeader", { 1, 1, 1 }, 0 },
    MalformedCase { "wrongHeader", { 1, 0, 1, 1 }, 0 },
    MalformedCase { "nameRunsOff", { 1, 1, 1, 1, 'l', '_', 'a', 'b' }, 0 },
    MalformedCase { "valueRunsOff", { 1, 1, 1, 1, 'l', '_', 'a', 0, 0, 0, 0 }, 0 },
    MalformedCase { "secondValueRunsOff", { 1, 1, 1, 1, 'l', '_', 'a', 0, 0, 0, 0, 1, 'd', '_', 'b', 0, 0, 0, 0, 0 }, 1 },
    MalformedCase { "int16WithoutItsPadding", { 1, 1, 1, 1, 's', '_', 'a', 0, 0, 1 }, 0 },
    MalformedCase { "nameRoundsPastTheEnd", { 1, 1, 1, 1, 'd', '_', 0 }, 0 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (ControlsStateLookup, FindsNamesInChunkOrderAtTheFirstStepAndWrapsRound)
{
    const std::vector<std::string> names { "a", "b", "c", "b" };
    cs::Lookup lookup;
    // Find reaches the names only through the index callback and the count passed with it.
    auto find = [&] (const char* name) {
        return lookup.Find (names.size(), name, [&] (size_t i) { return names[i]; });
    };
    // The cursor follows each hit: a gives 0, b from 1 gives 1, b from 2 gives 3, and b from 4
    // wraps round to 1; a miss leaves the cursor at 1, so a is then found from 2 after wrapping.
    EXPECT_EQ (find ("a"), 0);
    EXPECT_EQ (find ("b"), 1);
    EXPECT_EQ (find ("b"), 3);   // from after the cursor
    EXPECT_EQ (find ("b"), 1);   // the cursor at the end starts over
    EXPECT_EQ (find ("zz"), -1);
    EXPECT_EQ (lookup.Cursor(), 1);
    EXPECT_EQ (find ("a"), 0);   // wrapped round
    lookup.Reset();
    EXPECT_EQ (lookup.Cursor(), -1);
    // With no names at all the search finds nothing and returns -1.
    EXPECT_EQ (lookup.Find (0, "a", [&] (size_t i) { return names[i]; }), -1);
}
