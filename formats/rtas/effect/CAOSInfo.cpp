/*
 * Builds one stem's record and its per-channel flag array. The default constructor makes an absent
 * stem with sentinel fields and no flags. The other constructor sizes the flag array from the stem
 * format's channel count, with every flag zero, and copies the name into the zeroed record.
 */
#include "formats/rtas/effect/CAOSInfo.h"

#include "formats/rtas/process/StemFormat.h"

#include <cstring>

namespace rtas
{
namespace
{
// One byte of the name field is kept for the terminating zero.
constexpr size_t kMaxStemNameLength = sizeof (SFicPlugInStemInfo::name) - 1;
}

CAOSInfo::CAOSInfo() : info (new SFicPlugInStemInfo {})
{
    info->presence = UINT32_MAX;
    info->firstChannel = -1;
    info->stemFormat = -100;
}

CAOSInfo::CAOSInfo (int32_t stemFormat, int32_t firstChannel, const char* name, uint32_t presence)
    : info (new SFicPlugInStemInfo {}),
      channelCount (uint32_t (StemFormatChannelCount (stemFormat))),
      channelFlags (new uint8_t[channelCount] {})
{
    info->presence = presence;
    info->firstChannel = firstChannel;
    info->stemFormat = stemFormat;
    if (name != nullptr)
        std::strncpy (info->name, name, kMaxStemNameLength);   // the record is zeroed: always terminated
}

CAOSInfo::~CAOSInfo() = default;
} // namespace rtas
