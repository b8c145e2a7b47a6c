// Auxiliary output stems: which output channels a stem holds, their flags,
// and the stem records the host is given.
#include "formats/rtas/effect/AOSInfoList.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "tests/rtas/RtasTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using rtas::AOSInfoList;
using rtas::CAOSInfo;
using rtas_test::thrownCode;

namespace
{
// Every byte is filled with 0xEE, so any field the code under test writes shows up as a change.
rtas::SFicPlugInStemInfo markedRecord()
{
    rtas::SFicPlugInStemInfo record;
    std::memset (&record, 0xEE, sizeof (record));
    return record;
}

// Compares the whole record byte for byte against a freshly marked one.
bool untouched (const rtas::SFicPlugInStemInfo& record)
{
    const auto marked = markedRecord();
    return std::memcmp (&record, &marked, sizeof (record)) == 0;
}
} // namespace

TEST (AuxiliaryStems, AnEmptyListHasNoStemChannelsAndCopiesNothing)
{
    AOSInfoList list;
    EXPECT_EQ (list.GetCount(), 0);
    EXPECT_EQ (list.GetTotalChannels(), 0u);
    for (int32_t channel : { -1, 0, 1, 7 })
    {
        EXPECT_FALSE (list.IsStemChannel (channel));
        // A channel in no stem reads as flag 1, even on an empty list.
        EXPECT_EQ (list.GetChannelFlag (channel), 1);
    }
    auto record = markedRecord();
    // An index past the end leaves the record as it was, without throwing.
    list.CopyStemInfo (0, &record);
    EXPECT_TRUE (untouched (record));
    EXPECT_EQ (thrownCode ([&] { list.GetAt (0); }), rtas::kErrIndexOutOfList);
    EXPECT_EQ (thrownCode ([&] { list.Add (nullptr); }), rtas::kErrNullPointer);
}

TEST (AuxiliaryStems, StemsHoldTheChannelsOfTheirFormatFromTheirFirstChannel)
{
    AOSInfoList list;
    // Add returns the running channel total: the two-channel stem gives 2, and the one-channel
    // stem then brings it to 3.
    EXPECT_EQ (list.Add (new CAOSInfo (1, 2, "Aux", 1)), 2u);   // two channels: 2 and 3
    EXPECT_EQ (list.Add (new CAOSInfo (0, 6, "Mono", 1)), 3u);  // one channel: 6

    struct ChannelCase
    {
        int32_t channel, stem, stemChannel;
    };
    for (auto c : { ChannelCase { 1, -1, -1 }, ChannelCase { 2, 0, 0 }, ChannelCase { 3, 0, 1 },
                    ChannelCase { 4, -1, -1 }, ChannelCase { 6, 1, 0 }, ChannelCase { 7, -1, -1 },
                    ChannelCase { INT32_MIN, -1, -1 }, ChannelCase { INT32_MAX, -1, -1 } })
    {
        // The outputs are preset to 9, so each miss shows that FindChannel wrote -1 to both.
        int32_t stem = 9, stemChannel = 9;
        // For example, channel 3 lies in stem 0, which starts at channel 2, so its stem channel is
        // 3 - 2 = 1.
        EXPECT_EQ (list.FindChannel (c.channel, stem, stemChannel), c.stem >= 0) << c.channel;
        EXPECT_EQ (stem, c.stem) << c.channel;
        EXPECT_EQ (stemChannel, c.stemChannel) << c.channel;
    }

    // Flags are kept per stem channel, start at 0, and others read as 1.
    EXPECT_EQ (list.GetChannelFlag (3), 0);
    EXPECT_EQ (list.SetChannelFlag (3, 5), 0);
    // Setting a flag on channel 4, which is in no stem, still returns 0 but stores nothing, as the
    // read of 1 below shows.
    EXPECT_EQ (list.SetChannelFlag (4, 5), 0);
    EXPECT_EQ (list.GetChannelFlag (3), 5);
    EXPECT_EQ (list.GetChannelFlag (2), 0);
    EXPECT_EQ (list.GetChannelFlag (4), 1);
    EXPECT_EQ (list.GetAt (1).GetChannelCount(), 1u);
    EXPECT_EQ (thrownCode ([&] { list.GetAt (2); }), rtas::kErrIndexOutOfList);
    EXPECT_EQ (thrownCode ([&] { list.GetAt (-1); }), rtas::kErrIndexOutOfList);
}

TEST (AuxiliaryStems, TheHostSeesPresenceAsZeroOrOneAndAbsentStemsWithoutDetails)
{
    const std::string longName (300, 'n');
    AOSInfoList list;
    // Format 10 gives eight channels, and the 300-character name is cut to 255.
    list.Add (new CAOSInfo (10, 2, longName.c_str(), 7));
    list.Add (new CAOSInfo (1, 10, "Gone", 0));
    list.Add (new CAOSInfo());

    auto present = markedRecord();
    list.CopyStemInfo (0, &present);
    EXPECT_EQ (present.presence, 1u);
    EXPECT_EQ (present.firstChannel, 2);
    EXPECT_EQ (present.stemFormat, 10);
    EXPECT_EQ (std::string (present.name), std::string (255, 'n'));
    EXPECT_EQ (list.GetAt (0).GetChannelCount(), 8u);

    auto absent = markedRecord();
    list.CopyStemInfo (1, &absent);
    EXPECT_EQ (absent.presence, 0u);
    // For an absent stem only the presence is written; firstChannel keeps its marker bytes.
    EXPECT_EQ (absent.firstChannel, int32_t (0xEEEEEEEE));

    auto byDefault = markedRecord();
    list.CopyStemInfo (2, &byDefault);
    EXPECT_EQ (byDefault.presence, 1u);   // all bits set, compared unsigned
    // A default-made stem reports first channel -1, format -100 and an empty name.
    EXPECT_EQ (byDefault.firstChannel, -1);
    EXPECT_EQ (byDefault.stemFormat, -100);
    EXPECT_EQ (byDefault.name[0], 0);
    EXPECT_EQ (list.GetTotalChannels(), 10u);

    auto outside = markedRecord();
    list.CopyStemInfo (3, &outside);
    // A negative index and a null record are both ignored without throwing.
    list.CopyStemInfo (-1, &outside);
    EXPECT_TRUE (untouched (outside));
    list.CopyStemInfo (0, nullptr);
}

TEST (AuxiliaryStems, AFormatWithoutAChannelCountIsRefused)
{
    // Each of these formats has no channel count, so construction throws, although a default-made
    // stem carries format -100, as the test above shows.
    for (int32_t format : { -100, -1, 11 })
        EXPECT_EQ (thrownCode ([&] { CAOSInfo stem (format, 0, "x", 1); }), rtas::kErrUnexpected) << format;
}
