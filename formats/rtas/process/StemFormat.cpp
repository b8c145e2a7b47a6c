/*
 * Maps stem-format codes to channel counts, and copies the name for a channel count from a
 * caller's table into a length-prefixed text buffer.
 */
#include "formats/rtas/process/StemFormat.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"

#include <cstring>

namespace rtas
{
int32_t StemFormatChannelCount (int32_t stemFormat)
{
    // Mono, stereo, LCR, quad, LCRS, 5.0, 5.1, 6.0, 6.1, 7.0, 7.1.
    static constexpr int32_t channels[] = { 1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8 };
    // The bound comes from the array's own size, so codes below 0 or from 11 upward throw instead
    // of reading past the table.
    if (stemFormat < 0 || stemFormat >= int32_t (sizeof (channels) / sizeof (channels[0])))
        throw CDAEError (kErrUnexpected);
    return channels[stemFormat];
}

int32_t CopyStemFormatName (const StemFormatName* table, size_t entries, int32_t channels, TextBuffer name)
{
    constexpr int32_t kMaxNameLength = 31;
    // The name is cleared first, so a null table, zero entries or no match all leave it empty and
    // give kErrNotHandled.
    ClearText (name);
    for (size_t i = 0; table != nullptr && i < entries; ++i)
        if (table[i].channels == channels && table[i].name != nullptr)
        {
            AppendCharacters (kMaxNameLength, table[i].name, std::strlen (table[i].name), name);
            break;
        }
    return name.text[0] == 0 ? kErrNotHandled : 0;
}
} // namespace rtas
