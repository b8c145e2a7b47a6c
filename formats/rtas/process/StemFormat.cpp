#include "formats/rtas/process/StemFormat.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"

namespace rtas
{
int32_t StemFormatChannelCount (int32_t stemFormat)
{
    // Mono, stereo, LCR, quad, LCRS, 5.0, 5.1, 6.0, 6.1, 7.0, 7.1.
    static constexpr int32_t channels[] = { 1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8 };
    if (stemFormat < 0 || stemFormat >= int32_t (sizeof (channels) / sizeof (channels[0])))
        throw CDAEError (kErrUnexpected);
    return channels[stemFormat];
}
} // namespace rtas
