/*
 * Picks from a newline-separated list of name alternatives the one that fits a requested length,
 * using ChooseNameForLength. It returns the choice either as a std::string or as a length-prefixed
 * text written into a host buffer.
 */
#include "formats/rtas/process/ChosenNameText.h"

#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/process/NameChoice.h"

#include <algorithm>
#include <cstring>

namespace rtas
{
std::string ChosenName (const std::string& alternatives, int32_t maxLength)
{
    char chosen[kMaxTextLength + 1] = {};
    // The length is clamped to 0 ... kMaxTextLength, so the zeroed buffer of kMaxTextLength + 1
    // bytes always keeps a terminating zero.
    ChooseNameForLength (chosen, alternatives.c_str(), std::clamp (maxLength, 0, kMaxTextLength));
    return chosen;
}

void WriteChosenName (const std::string& alternatives, int32_t maxLength, uint8_t* text)
{
    if (text == nullptr || maxLength < 0)
        return;

    const auto limit = std::min (maxLength, kMaxTextLength);
    const auto name = ChosenName (alternatives, limit);
    // The length byte never exceeds the limit, so at most limit + 1 bytes are written into the
    // host's buffer of maxLength + 1 bytes.
    const auto length = std::min (name.size(), size_t (limit));
    text[0] = uint8_t (length);
    std::memcpy (text + 1, name.data(), length);
}
} // namespace rtas
