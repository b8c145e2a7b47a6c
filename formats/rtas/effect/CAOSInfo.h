#pragma once

#include "formats/rtas/host/HostRecords.h"

#include <cstdint>
#include <memory>

namespace rtas
{
// One auxiliary output stem of an instance: a group of extra output
// channels after the main outputs, with its stem format, name and one flag
// byte per channel.  Its record has the host's stem information layout.
class CAOSInfo
{
public:
    // An absent stem: presence all bits set, first channel -1, format -100,
    // no name and no channels.
    CAOSInfo();

    // The stem's channel count comes from its format; a format outside 0 to
    // 10 throws kErrUnexpected.  The name is cut to 255 characters; a null
    // name is the empty one.
    CAOSInfo (int32_t stemFormat, int32_t firstChannel, const char* name, uint32_t presence);

    CAOSInfo (const CAOSInfo&) = delete;
    CAOSInfo& operator= (const CAOSInfo&) = delete;
    virtual ~CAOSInfo();

    const SFicPlugInStemInfo& GetInfo() const noexcept { return *info; }
    uint32_t GetChannelCount() const noexcept { return channelCount; }
    uint8_t& ChannelFlag (uint32_t stemChannel) noexcept { return channelFlags[stemChannel]; }

private:
    std::unique_ptr<SFicPlugInStemInfo> info;
    uint32_t channelCount = 0;
    std::unique_ptr<uint8_t[]> channelFlags;
};
} // namespace rtas
