/*
 * Owns an ordered list of auxiliary output stems and keeps a running total of their channels.
 * Channel lookups walk the stems in order. A lookup maps an output channel number to a stem and an
 * offset within it, using each stem's first channel and channel count. The flag accessors are
 * built on that lookup.
 */
#include "formats/rtas/effect/AOSInfoList.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"

#include <cstring>

namespace rtas
{
AOSInfoList::~AOSInfoList() = default;

uint32_t AOSInfoList::Add (CAOSInfo* info)
{
    if (info == nullptr)
        throw CDAEError (kErrNullPointer);
    // Ownership is taken before push_back, so a push_back that fails leaves the stem with owned,
    // which frees it.
    std::unique_ptr<CAOSInfo> owned (info);
    stems.push_back (std::move (owned));
    // Example: adding a 2-channel stem and then a 6-channel stem answers 2, then 8.
    totalChannels += info->GetChannelCount();
    return totalChannels;
}

CAOSInfo& AOSInfoList::GetAt (int32_t index) const
{
    if (index < 0 || index >= GetCount())
        throw CDAEError (kErrIndexOutOfList);
    return *stems[size_t (index)];
}

void AOSInfoList::CopyStemInfo (int32_t index, SFicPlugInStemInfo* record) const
{
    if (record == nullptr || index < 0 || index >= GetCount())
        return;

    const auto& info = stems[size_t (index)]->GetInfo();
    // Presence is reduced to 0 or 1. A 0 stays 0, and any other value, including the all-bits-set
    // default, becomes 1.
    record->presence = info.presence < 1u ? info.presence : 1u;
    // For an absent stem, the record's other fields keep whatever the host passed.
    if (record->presence == 0)
        return;
    record->firstChannel = info.firstChannel;
    record->stemFormat = info.stemFormat;
    std::memcpy (record->name, info.name, sizeof (record->name));   // terminated within its 256 bytes
}

bool AOSInfoList::FindChannel (int32_t channel, int32_t& stem, int32_t& stemChannel) const
{
    stem = -1;
    stemChannel = -1;
    for (size_t i = 0; i < stems.size(); ++i)
    {
        // The subtraction is done in 64 bits so it cannot overflow. Example: with first channel 4
        // and 2 channels, channel 5 gives offset 1, a match at stem channel 1. Channel 6 gives
        // offset 2, which lies outside this stem.
        const auto offset = int64_t (channel) - int64_t (stems[i]->GetInfo().firstChannel);
        if (offset >= 0 && offset < int64_t (stems[i]->GetChannelCount()))
        {
            stem = int32_t (i);
            stemChannel = int32_t (offset);
            // Stems are searched in list order, so if two stems overlap, the earlier one wins.
            return true;
        }
    }
    return false;
}

bool AOSInfoList::IsStemChannel (int32_t channel) const
{
    int32_t stem, stemChannel;
    return FindChannel (channel, stem, stemChannel);
}

uint8_t AOSInfoList::GetChannelFlag (int32_t channel) const
{
    int32_t stem, stemChannel;
    if (! FindChannel (channel, stem, stemChannel))
        return 1;
    return stems[size_t (stem)]->ChannelFlag (uint32_t (stemChannel));
}

int32_t AOSInfoList::SetChannelFlag (int32_t channel, uint8_t flag)
{
    int32_t stem, stemChannel;
    if (FindChannel (channel, stem, stemChannel))
        stems[size_t (stem)]->ChannelFlag (uint32_t (stemChannel)) = flag;
    // Answers 0 whether or not a stem held the channel.
    return 0;
}
} // namespace rtas
