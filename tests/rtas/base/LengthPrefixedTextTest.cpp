/*
 * Tests the length-prefixed text helpers: CopyText, AppendText and EqualTexts. AppendText writes
 * through a TextBuffer that carries the destination's byte size. text() builds a length-prefixed
 * buffer and characters() reads its characters back, so every check compares plain strings. The
 * append cases also check that the bytes after the stated buffer size still hold 0xEE, so any
 * write past the limit is caught byte by byte.
 */
#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "tests/rtas/RtasTestSupport.h"

using namespace rtas;
using rtas_test::characters;
using rtas_test::text;

TEST (LengthPrefixedText, CopyKeepsWhatTheBufferHolds)
{
    const auto forty = text (std::string (40, 'x') + "");
    const auto full = text (std::string (255, 'y'));

    // Str31 holds at most 31 characters, so the 40-character source is cut to 31 and the length
    // byte reads 31.
    Str31 small;
    CopyText (forty.data(), small);
    EXPECT_EQ (small[0], 31);
    EXPECT_EQ (characters (small), std::string (31, 'x'));

    Str63 medium;
    CopyText (forty.data(), medium);
    EXPECT_EQ (characters (medium), std::string (40, 'x'));

    Str255 large;
    CopyText (full.data(), large);
    EXPECT_EQ (characters (large), std::string (255, 'y'));

    // A null source empties the destination: its length byte becomes 0.
    CopyText (nullptr, medium);
    EXPECT_EQ (medium[0], 0);

    // Copying a text onto itself leaves it as it was.
    CopyText (large, large);
    EXPECT_EQ (characters (large), std::string (255, 'y'));
}

TEST (LengthPrefixedText, AppendIsHeldToTheMaximumTheLimitAndTheBuffer)
{
    // maximum is the length limit passed to AppendText, existing and appended are the character
    // counts before the call, bufferSize is the number of bytes the TextBuffer may use, and length
    // is the expected result.
    struct Case { const char* what; int32_t maximum; size_t existing; size_t appended; size_t bufferSize; size_t length; };
    // The result is the smallest of the maximum, 255 and bufferSize - 1, but never shorter than
    // the existing text. A 15-character text with maximum 10 stays 15, maximum 1000 stops at 255,
    // and 20 + 40 characters in a 32-byte buffer stop at 31, or at 25 when that is the maximum.
    const Case cases[] = {
        { "fits", 255, 10, 5, 256, 15 },
        { "nearly full text", 255, 250, 10, 256, 255 },
        { "maximum reached exactly", 20, 15, 5, 256, 20 },
        { "cut at the maximum", 20, 15, 10, 256, 20 },
        { "negative room: longer than the maximum already", 10, 15, 5, 256, 15 },
        { "negative maximum", -5, 3, 5, 256, 3 },
        { "maximum beyond 255", 1000, 250, 20, 256, 255 },
        { "maximum beyond the buffer", 255, 20, 40, 32, 31 },
        { "small buffer, smaller maximum", 25, 20, 40, 32, 25 },
        { "empty source", 255, 5, 0, 256, 5 },
    };
    for (const auto& c : cases)
    {
        // Eight bytes beyond bufferSize give room to catch an overrun.
        auto destination = text (std::string (c.existing, 'd'), c.bufferSize + 8);
        const auto source = text (std::string (c.appended, 's'));
        AppendText (c.maximum, source.data(), TextBuffer (destination.data(), c.bufferSize));

        EXPECT_EQ (destination[0], c.length) << c.what;
        // The existing characters come first and are never shortened. The rest of the length is
        // filled with appended characters.
        const auto kept = std::min (c.existing, c.length);
        EXPECT_EQ (characters (destination.data()),
                   std::string (kept, 'd') + std::string (c.length - kept, 's')) << c.what;
        for (size_t i = c.bufferSize; i < destination.size(); ++i)
            ASSERT_EQ (destination[i], 0xEE) << c.what << ": written past the buffer at " << i;
    }
}

TEST (LengthPrefixedText, AppendToItselfAndToNothing)
{
    auto destination = text ("abc");
    // The expected "abcabc" means only the source's original three characters are appended, even
    // though source and destination are the same text.
    AppendText (255, destination.data(), TextBuffer (destination.data(), 256));
    EXPECT_EQ (characters (destination.data()), "abcabc");

    // A null source or a null destination leaves the text unchanged.
    AppendText (255, nullptr, TextBuffer (destination.data(), 256));
    AppendText (255, destination.data(), TextBuffer (nullptr, 256));
    EXPECT_EQ (characters (destination.data()), "abcabc");

    // A length byte beyond the buffer (a damaged text) takes nothing more.
    uint8_t damaged[8] = { 200, 'a' };
    const auto source = text ("zz");
    // The array itself is passed as the destination. Its length byte, 200, already exceeds the
    // 8-byte array, so nothing is appended and the length stays 200.
    AppendText (255, source.data(), damaged);
    EXPECT_EQ (damaged[0], 200);
}

TEST (LengthPrefixedText, EqualTexts)
{
    const auto abc = text ("abc");
    const auto abcAgain = text ("abc");
    const auto abd = text ("abd");
    const auto ab = text ("ab");
    const auto empty = text ("");
    const auto emptyAgain = text ("");

    struct Case { const uint8_t* a; const uint8_t* b; bool equal; };
    // Two nulls count as equal, and null against a text counts as unequal. Texts must match in
    // length as well as in characters, so "ab" is not "abc".
    const Case cases[] = {
        { nullptr, nullptr, true },
        { abc.data(), nullptr, false },
        { nullptr, abc.data(), false },
        { abc.data(), abcAgain.data(), true },
        { abc.data(), abd.data(), false },
        { abc.data(), ab.data(), false },
        { empty.data(), emptyAgain.data(), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (EqualTexts (c.a, c.b), c.equal);
}
