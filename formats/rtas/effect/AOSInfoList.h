#pragma once

#include "formats/rtas/effect/CAOSInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rtas
{
// An instance's auxiliary output stems, in order, answering the host's stem
// questions and which output channels belong to a stem.  It owns its stems.
class AOSInfoList
{
public:
    AOSInfoList() = default;
    AOSInfoList (const AOSInfoList&) = delete;
    AOSInfoList& operator= (const AOSInfoList&) = delete;
    ~AOSInfoList();

    // Takes the stem; a null one throws kErrNullPointer.  Answers the new
    // channel total.
    uint32_t Add (CAOSInfo* info);

    int32_t GetCount() const noexcept { return int32_t (stems.size()); }
    uint32_t GetTotalChannels() const noexcept { return totalChannels; }

    // The stem at a 0-based index; any other index throws kErrIndexOutOfList.
    CAOSInfo& GetAt (int32_t index) const;

    // Writes the stem's presence (0 or 1) into the host's record and, when it
    // is present, its first channel, format and name.  An index outside the
    // list, or a null record, writes nothing.
    void CopyStemInfo (int32_t index, SFicPlugInStemInfo* record) const;

    // The first stem holding the output channel and the channel's place in
    // it; false with both -1 when no stem holds it.
    bool FindChannel (int32_t channel, int32_t& stem, int32_t& stemChannel) const;
    bool IsStemChannel (int32_t channel) const;

    // A stem channel's flag byte; 1 for a channel of no stem.
    uint8_t GetChannelFlag (int32_t channel) const;
    // Stores the flag of a stem channel (nothing for any other); 0.
    int32_t SetChannelFlag (int32_t channel, uint8_t flag);

private:
    std::vector<std::unique_ptr<CAOSInfo>> stems;
    uint32_t totalChannels = 0;
};
} // namespace rtas
