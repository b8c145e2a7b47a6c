/*
 * Tests the connection-slot helpers and the offline and naming records of the process layer; the
 * slot helpers report errors as returned codes. Slots are numbered from 1 over a caller's array of
 * ConnectionEntry, where 0 means free and any other value is the connected partner. AS_Conn
 * applies the same rules to an input array and an output array that it clears on construction.
 * GrowableConnectionTable allocates room on demand up to a fixed highest index. The remaining
 * cases check audio-format defaults, frame-count passing between buffer records, choosing among
 * newline-separated names, and channel counts per stem code.
 */
#include "formats/rtas/process/AS_Conn.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/process/GrowableConnectionTable.h"
#include "formats/rtas/process/NameChoice.h"
#include "formats/rtas/process/StemFormat.h"
#include "tests/rtas/RtasTestSupport.h"

#include <string>

using namespace rtas;
using rtas_test::thrownCode;

TEST (ConnectionSlots, AnswerByIndexAndEntry)
{
    // Index 1 maps to entries[0]: slot 2 holds partner 0x5000, and slots 1 and 3 are free.
    ConnectionEntry entries[3] = { 0, 0x5000, 0 };
    struct Case { int32_t index; int32_t usedCode; uint8_t used; uint8_t isFree; };
    // Out-of-range indices (0, 4, -1) make IsConnectionSlotUsed fail and leave the flag at 0xEE,
    // while IsConnectionSlotFree still succeeds and answers 0, not free.
    const Case cases[] = {
        { 1, kNoErr, 0, 1 },
        { 2, kNoErr, 1, 0 },
        { 0, kErrConnectionIndex, 0xEE, 0 },
        { 4, kErrConnectionIndex, 0xEE, 0 },
        { -1, kErrConnectionIndex, 0xEE, 0 },
    };
    for (const auto& c : cases)
    {
        uint8_t used = 0xEE, isFree = 0xEE;
        EXPECT_EQ (IsConnectionSlotUsed (c.index, &used, entries, 3), c.usedCode) << c.index;
        EXPECT_EQ (used, c.used) << c.index;
        EXPECT_EQ (IsConnectionSlotFree (c.index, &isFree, entries, 3), kNoErr);
        EXPECT_EQ (isFree, c.isFree) << c.index;
    }

    EXPECT_EQ (SetInputConnectionSlot (2, 0x6000, entries, 3), kErrInputConnected);
    EXPECT_EQ (SetOutputConnectionSlot (2, 0x6000, entries, 3), kErrOutputConnected);
    // The last argument of SetConnectionSlot is the code returned for an occupied slot; the input
    // and output variants answer with their own codes.
    EXPECT_EQ (SetConnectionSlot (2, 0x6000, entries, 3, -1234), -1234);
    EXPECT_EQ (SetInputConnectionSlot (4, 0x6000, entries, 3), kErrConnectionIndex);
    EXPECT_EQ (SetInputConnectionSlot (2, 0, entries, 3), kNoErr); // a partner of 0 clears
    EXPECT_EQ (entries[1], 0u);
    EXPECT_EQ (SetOutputConnectionSlot (3, 0x7000, entries, 3), kNoErr);
    EXPECT_EQ (entries[2], 0x7000u);

    EXPECT_EQ (ClearConnectionSlot (3, entries, 3), kNoErr);
    // Clearing an already free slot reports kErrNotConnected, and index 0 is out of range.
    EXPECT_EQ (ClearConnectionSlot (3, entries, 3), kErrNotConnected);
    EXPECT_EQ (ClearConnectionSlot (0, entries, 3), kErrConnectionIndex);
}

TEST (ConnectionSlots, ASConnOverTheCallersArrays)
{
    ConnectionEntry inputs[2] = { 1, 1 }, outputs[3] = { 1, 1, 1 };
    // The object works on the caller's arrays in place, and construction zeroes every entry,
    // turning the 1s into free slots.
    AS_Conn connections (2, 3, inputs, outputs);
    for (auto entry : inputs)
        EXPECT_EQ (entry, 0u);
    for (auto entry : outputs)
        EXPECT_EQ (entry, 0u);

    uint8_t flag = 0;
    EXPECT_EQ (connections.ConnectInput (2, 0x10), kNoErr);
    EXPECT_EQ (connections.ConnectInput (2, 0x11), kErrInputConnected);
    EXPECT_EQ (connections.ConnectOutput (3, 0x20), kNoErr);
    EXPECT_EQ (connections.ConnectOutput (3, 0x21), kErrOutputConnected);
    EXPECT_EQ (connections.IsInputConnected (2, &flag), kNoErr);
    EXPECT_EQ (flag, 1);
    EXPECT_EQ (connections.IsOutputConnected (4, &flag), kErrConnectionIndex);
    // As with the free functions, an out-of-range output is an error for IsOutputConnected but
    // simply not free for IsOutputFree.
    EXPECT_EQ (connections.IsOutputFree (4, &flag), kNoErr);
    EXPECT_EQ (flag, 0);
    EXPECT_EQ (connections.DisconnectOutput (3), kNoErr);
    EXPECT_EQ (connections.DisconnectOutput (3), kErrNotConnected);
    EXPECT_EQ (connections.DisconnectInput (0), kErrConnectionIndex);

    int16_t count = 0;
    EXPECT_EQ (connections.GetNumInputs (&count), kNoErr);
    EXPECT_EQ (count, 2);
    EXPECT_EQ (connections.GetNumOutputs (&count), kNoErr);
    EXPECT_EQ (count, 3);
}

TEST (ConnectionSlots, GrowableTableGrowsToTwiceTheIndex)
{
    // Highest index 10; kErrOutputConnected is the code for connecting an occupied slot.
    GrowableConnectionTable table (10, kErrOutputConnected);
    uint8_t flag = 0xEE;
    EXPECT_EQ (table.IsConnected (7, &flag), kNoErr); // beyond the room allocated: not connected
    EXPECT_EQ (flag, 0);
    EXPECT_EQ (table.IsFree (7, &flag), kNoErr);
    EXPECT_EQ (flag, 1);
    EXPECT_EQ (table.IsConnected (11, &flag), kErrConnectionIndex);
    // Disconnecting a slot beyond the allocated room succeeds, unlike an allocated but free slot,
    // which gives kErrNotConnected below.
    EXPECT_EQ (table.Disconnect (7), kNoErr);

    EXPECT_EQ (table.Connect (3, 0x30), kNoErr);
    // Connecting index 3 allocates room for twice the index, 6.
    EXPECT_EQ (table.Capacity(), 6);
    EXPECT_EQ (table.Connect (5, 0x50), kNoErr);
    EXPECT_EQ (table.Connect (9, 0x90), kNoErr);
    // Index 5 fits in 6; index 9 grows the room to 18, past the highest index of 10, which still
    // limits Connect.
    EXPECT_EQ (table.Capacity(), 18);
    EXPECT_EQ (table.IsConnected (3, &flag), kNoErr); // kept when it grew
    EXPECT_EQ (flag, 1);
    EXPECT_EQ (table.Connect (3, 0x31), kErrOutputConnected);
    // Index 11, past the highest, and index 0 are refused without growing the room.
    EXPECT_EQ (table.Connect (11, 0x1), kErrConnectionIndex);
    EXPECT_EQ (table.Connect (0, 0x1), kErrConnectionIndex);
    EXPECT_EQ (table.Disconnect (4), kErrNotConnected);
    EXPECT_EQ (table.Disconnect (9), kNoErr);
}

TEST (ConnectionSlots, GrowableTableGrowsForTheFirstIndexBeyondItsRoom)
{
    // Room for 6 after index 3: index 6 fits as it is, index 7 grows the
    // table to 14; the highest index connects and one past it is refused.
    GrowableConnectionTable table (20, kErrOutputConnected);
    ASSERT_EQ (table.Connect (3, 0x30), kNoErr);
    ASSERT_EQ (table.Capacity(), 6);

    struct Case { int32_t index; int32_t capacity; };
    // Index 15 grows the room to 30, again twice the index and beyond the highest index 20; index
    // 20 then fits as it is.
    for (const auto& c : { Case { 6, 6 }, Case { 7, 14 }, Case { 14, 14 }, Case { 15, 30 }, Case { 20, 30 } })
    {
        // Flags start at 0xEE so a flag left unwritten would fail the checks.
        uint8_t connected = 0xEE, isFree = 0xEE;
        EXPECT_EQ (table.IsConnected (c.index, &connected), kNoErr) << c.index;
        EXPECT_EQ (connected, 0) << c.index;
        EXPECT_EQ (table.IsFree (c.index, &isFree), kNoErr) << c.index;
        EXPECT_EQ (isFree, 1) << c.index;

        EXPECT_EQ (table.Connect (c.index, ConnectionEntry (0x100 + c.index)), kNoErr) << c.index;
        EXPECT_EQ (table.Capacity(), c.capacity) << c.index;
        EXPECT_EQ (table.IsConnected (c.index, &connected), kNoErr) << c.index;
        EXPECT_EQ (connected, 1) << c.index;
    }
    // Index 21 is past the highest index and leaves the room at 30.
    EXPECT_EQ (table.Connect (21, 0x121), kErrConnectionIndex);
    EXPECT_EQ (table.Capacity(), 30);

    uint8_t flag = 0;
    EXPECT_EQ (table.IsConnected (3, &flag), kNoErr); // every entry kept through both growths
    EXPECT_EQ (flag, 1);
    for (int32_t index : { 3, 6, 7, 14, 15, 20 })
        EXPECT_EQ (table.Disconnect (index), kNoErr) << index;
}

TEST (OfflineRecords, AudioFormatAndBufferFields)
{
    OfflineAudioFormat format {};
    format.hostWord[0] = 0x77;
    // Filling the defaults leaves the host's word untouched.
    EXPECT_EQ (FillDefaultAudioFormat (9, 9, &format), kNoErr);
    EXPECT_EQ (format.hostWord[0], 0x77);
    EXPECT_EQ (CheckAudioFormat (0, 0, &format), kNoErr);
    // The default format passes CheckAudioFormat with a sample rate of 44100.
    EXPECT_EQ (format.sampleRate, 44100.0f);

    struct Change { int16_t OfflineAudioFormat::*field; int16_t value; };
    // Each case changes one field of a valid copy through a pointer to member, and any one of
    // these changes makes the format invalid.
    for (auto change : { Change { &OfflineAudioFormat::first, 2 }, Change { &OfflineAudioFormat::second, 1 },
                         Change { &OfflineAudioFormat::third, 0 } })
    {
        auto other = format;
        other.*change.field = change.value;
        EXPECT_EQ (CheckAudioFormat (0, 0, &other), kErrAudioFormat);
    }
    auto silent = format;
    silent.sampleRate = 0;
    // A zero sample rate is refused, and 8000 is accepted.
    EXPECT_EQ (CheckAudioFormat (0, 0, &silent), kErrAudioFormat);
    silent.sampleRate = 8000;
    EXPECT_EQ (CheckAudioFormat (0, 0, &silent), kNoErr);

    OfflineBufferRecord in1 {}, in2 {}, out1 {}, out2 {};
    in1.position[0] = 11, in1.position[1] = 12, in1.frameCount = 64, in2.frameCount = 5, out1.frameCount = 100;
    OfflineBufferRecord* inputs[] = { &in1, &in2 };
    OfflineBufferRecord* outputs[] = { &out1, nullptr, &out2 };
    // The first input's position is copied to every output; the null output in the middle is
    // skipped.
    CopyFirstOfflinePositionToAll (inputs, outputs, 3);
    EXPECT_EQ (out1.position[0], 11);
    EXPECT_EQ (out2.position[1], 12);

    int32_t total = 1000;
    // The first input's 64 frames are added to the total (1000 to 1064) and to each output (100 to
    // 164, 0 to 64), and every input's count is then zeroed, in2's 5 included.
    PassOfflineFrameCount (&total, inputs, 2, outputs, 3);
    EXPECT_EQ (total, 1064);
    EXPECT_EQ (out1.frameCount, 164);
    EXPECT_EQ (out2.frameCount, 64);
    EXPECT_EQ (in1.frameCount, 0);
    EXPECT_EQ (in2.frameCount, 0);
}

TEST (NameChoice, FirstAlternativeThatFitsElseTheLastCut)
{
    struct Case { const char* names; int32_t maximum; const char* chosen; };
    // The first alternative of at most maximum characters wins, so "MastrByp" fits 8 exactly. When
    // none fits, the last is cut, as "Byp" to "By" and "Frequency" to "Freq". Empty, 0-length and
    // null inputs give empty text.
    const Case cases[] = {
        { "Master Bypass\nMastrByp\nMByp\nByp", 8, "MastrByp" },
        { "Master Bypass\nMastrByp\nMByp\nByp", 3, "Byp" },
        { "Master Bypass\nMastrByp\nMByp\nByp", 2, "By" },
        { "Master Bypass\nMastrByp\nMByp\nByp", 100, "Master Bypass" },
        { "Frequency", 4, "Freq" },
        { "", 4, "" },
        { "A\n", 0, "" },
        { nullptr, 4, "" },
    };
    for (const auto& c : cases)
    {
        // The seven '#' bytes beyond maximum plus the terminator must survive, showing nothing is
        // written past maximum + 1 bytes.
        std::string buffer (size_t (c.maximum) + 8, '#');
        ChooseNameForLength (buffer.data(), c.names, c.maximum);
        EXPECT_EQ (buffer.substr (0, buffer.find ('\0')), c.chosen) << c.maximum;
        EXPECT_EQ (buffer.substr (size_t (c.maximum) + 1), std::string (7, '#')) << "written past the buffer";
    }

    char untouched[4] = "abc";
    // A negative maximum writes nothing.
    ChooseNameForLength (untouched, "Name", -1);
    EXPECT_STREQ (untouched, "abc");
}

TEST (StemFormats, ChannelCountsAndUnknownCodes)
{
    // Channel counts indexed by stem code, 0 to 10.
    const int32_t channels[] = { 1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8 };
    for (int32_t code = 0; code <= 10; ++code)
        EXPECT_EQ (StemFormatChannelCount (code), channels[code]) << code;
    // Codes outside 0 to 10 throw kErrUnexpected instead of returning a count.
    for (int32_t code : { -1, 11, INT32_MAX, INT32_MIN })
        EXPECT_EQ (thrownCode ([=] { StemFormatChannelCount (code); }), kErrUnexpected) << code;
}
