/*
 * Checks the control-surface tokens at byte level. Tokens built by the Make functions are copied
 * out as raw bytes and read at fixed offsets, while ReceivedToken reads a host record only up to
 * the length its size field gives. Further tests build an instance name as a length-prefixed text
 * that keeps its /Inst number within 255 characters, and make duplicate control names distinct
 * with numeric suffixes. The helpers bytesOf and wordAt copy with memcpy, so any byte offset can
 * be read.
 */
#include "formats/rtas/process/ControlSurfaceTokens.h"
#include "tests/rtas/RtasTestSupport.h"

#include <cstring>

using namespace rtas;

namespace
{
std::vector<uint8_t> bytesOf (const SDSControlToken& token)
{
    // Copies size bytes, but never more than the struct holds; any extra bytes stay zero.
    std::vector<uint8_t> bytes (token.size);
    std::memcpy (bytes.data(), &token, std::min<size_t> (token.size, sizeof (token)));
    return bytes;
}

uint32_t wordAt (const std::vector<uint8_t>& bytes, size_t offset)
{
    // memcpy reads the word whatever its alignment, since offsets such as 38 are not multiples of
    // 4, and gives it in the machine's byte order.
    uint32_t word;
    std::memcpy (&word, bytes.data() + offset, 4);
    return word;
}
} // namespace

// The sent tokens byte by byte: codes stored as their 32-bit values, so
// 'CURV' reads "VRUC" in memory.
TEST (ControlSurfaceTokens, SentTokensAsTheHostReadsThem)
{
    const auto value = bytesOf (MakeValueToken (0x1234, token::kCurrentValue, -2));
    // A value token is 42 bytes: the id 0x1234 at offsets 0 and 20, four codes from 4 to 20, zero
    // words at 24 and 28, and the value -2 at 38.
    ASSERT_EQ (value.size(), 42u);
    EXPECT_EQ (std::string (value.begin() + 4, value.begin() + 8), "VRUC");
    EXPECT_EQ (std::string (value.begin() + 8, value.begin() + 12), "LVAC");
    EXPECT_EQ (std::string (value.begin() + 12, value.begin() + 16), "NDGD");
    EXPECT_EQ (std::string (value.begin() + 16, value.begin() + 20), "lrtC");
    EXPECT_EQ (wordAt (value, 0), 0x1234u);
    EXPECT_EQ (wordAt (value, 20), 0x1234u);
    EXPECT_EQ (wordAt (value, 24), 0u);
    EXPECT_EQ (wordAt (value, 28), 0u);
    EXPECT_EQ (int32_t (wordAt (value, 38)), -2);

    const auto touch = bytesOf (MakeTouchToken (7, true));
    ASSERT_EQ (touch.size(), 44u);
    EXPECT_EQ (std::string (touch.begin() + 8, touch.begin() + 12), "HCTC");
    // The touch token is 44 bytes: a 16-bit flag at 38, read low byte first, followed by a word of
    // 1 at 40.
    EXPECT_EQ (touch[38] | touch[39] << 8, 1);
    EXPECT_EQ (wordAt (touch, 40), 1u);
    EXPECT_EQ (bytesOf (MakeTouchToken (7, false))[38], 0);

    const auto notice = bytesOf (MakeTouchNoticeToken (1));
    // A touch notice is only the 38-byte header.
    ASSERT_EQ (notice.size(), 38u);
    EXPECT_EQ (std::string (notice.begin() + 8, notice.begin() + 12), "CAIG");
}

// A received token is read only as far as its size field says it reaches.
TEST (ControlSurfaceTokens, ReceivedTokenIsReadWithinItsSize)
{
    struct Case
    {
        uint16_t size;
        bool whole, value, highlight;
    };
    // Thresholds: 38 bytes make a whole token, 42 reach the value at 38, and 56 reach the
    // highlight fields, which end at 56.
    const Case cases[] = {
        { 0, false, false, false },  { 37, false, false, false }, { 38, true, false, false },
        { 41, true, false, false },  { 42, true, true, false },   { 55, true, true, false },
        { 56, true, true, true },    { 64, true, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        auto record = MakeValueToken (3, token::kSetValue, 99);
        record.size = c.size;
        ReceivedToken received (&record);
        int32_t value = 0;
        ReceivedToken::Highlight highlight;
        EXPECT_EQ (received.IsWhole(), c.whole);
        EXPECT_EQ (received.ReadValue (value), c.value);
        EXPECT_EQ (received.ReadHighlight (highlight), c.highlight);
        // When the value can't be read it stays 0, as at size 41.
        EXPECT_EQ (value, c.value ? 99 : 0);
    }
    // A null record is never whole.
    EXPECT_FALSE (ReceivedToken (nullptr).IsWhole());
}

TEST (ControlSurfaceTokens, HighlightFields)
{
    SDSControlToken record {};
    record.size = 56;
    auto* bytes = reinterpret_cast<uint8_t*> (&record);
    const int16_t flag = 1, detail = 3, colour = 12;
    // Writes the highlight layout: flag at 38, detail at 40, a length-prefixed text at 42 and the
    // colour at 54.
    std::memcpy (bytes + 38, &flag, 2);
    std::memcpy (bytes + 40, &detail, 2);
    std::memcpy (bytes + 42, "\x03" "abc", 4);
    std::memcpy (bytes + 54, &colour, 2);

    ReceivedToken::Highlight highlight;
    ASSERT_TRUE (ReceivedToken (&record).ReadHighlight (highlight));
    EXPECT_EQ (highlight.flag, 1);
    EXPECT_EQ (highlight.detail, 3);
    EXPECT_EQ (highlight.colour, 12);
    // The text is returned as a pointer into the record itself, not a copy.
    EXPECT_EQ (highlight.text, bytes + 42);
}

TEST (ControlSurfaceTokens, InstanceNameAlwaysKeepsItsNumber)
{
    struct Case
    {
        size_t baseLength;
        uint32_t instances;
        std::string tail;
    };
    // Names over 255 characters lose characters from the base, never from the tail: 250 b's plus
    // "/Inst7" would make 256, so the base is cut to 249.
    const Case cases[] = { { 27, 0, "/Inst0" }, { 249, 7, "/Inst7" }, { 250, 7, "/Inst7" },
                           { 255, 12, "/Inst12" }, { 255, 65535, "/Inst65535" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.baseLength);
        const auto base = rtas_test::text (std::string (c.baseLength, 'b'));
        Str255 name;
        // Filled with 0xEE so leftover bytes would show up in the length or the tail.
        std::memset (name, 0xEE, sizeof (name));
        BuildInstanceName (base.data(), c.instances, name);
        const auto characters = rtas_test::characters (name);
        EXPECT_EQ (characters.size(), std::min<size_t> (255, c.baseLength + c.tail.size()));
        EXPECT_EQ (characters.substr (characters.size() - c.tail.size()), c.tail);
    }
}

TEST (ControlSurfaceTokens, CutControlNamesAreMadeDistinct)
{
    auto name = [] (const std::string& characters) {
        ControlSurfaceName result {};
        result[0] = uint8_t (characters.size());
        std::memcpy (result.data() + 1, characters.data(), characters.size());
        return result;
    };
    const std::string cut (31, 'x');
    // Two entries repeat earlier ones, and the last already ends in "#4".
    std::vector<ControlSurfaceName> names = { name ("Gain"), name (cut), name ("Gain"), name (cut), name (cut),
                                              name (cut.substr (0, 29) + "#4") };
    MakeControlNamesDistinct (names);

    std::vector<std::string> texts;
    for (auto& entry : names)
        texts.push_back (rtas_test::characters (entry.data()));
    // First occurrences keep their names, and each later duplicate gets '#' and its 1-based
    // position. The suffix is appended to "Gain" but replaces the last two characters of a full
    // 31-character name. The old name ending in "#4" then clashes with the renamed fourth entry
    // and becomes "#6".
    const std::vector<std::string> expected = { "Gain", cut, "Gain#3", cut.substr (0, 29) + "#4",
                                                cut.substr (0, 29) + "#5", cut.substr (0, 29) + "#6" };
    EXPECT_EQ (texts, expected);
}
