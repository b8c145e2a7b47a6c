/*
 * Bounded operations on length-prefixed texts, where byte 0 holds the length. Each function first
 * checks the TextBuffer for a null pointer or a zero size. Every write is held to capacity(), so a
 * text stays within both the buffer's bytes and 255 characters.
 */
#include "formats/rtas/base/LengthPrefixedText.h"

#include <algorithm>
#include <cstring>

namespace rtas
{
int32_t TextBuffer::capacity() const noexcept
{
    if (text == nullptr || size == 0)
        return 0;

    // One byte goes to the length. A 32-byte buffer holds 31 characters, and a 300-byte buffer is
    // held to 255 because byte 0 cannot count higher.
    return int32_t (std::min<size_t> (size - 1, size_t (kMaxTextLength)));
}

void CopyText (const uint8_t* source, TextBuffer destination)
{
    if (destination.text == nullptr || destination.size == 0)
        return;

    const auto length = source != nullptr ? std::min<int32_t> (source[0], destination.capacity()) : 0;
    // memmove still works when the source is the destination buffer itself.
    if (length > 0)
        std::memmove (destination.text + 1, source + 1, size_t (length));

    destination.text[0] = uint8_t (length);
}

void AppendCharacters (int32_t maximum, const char* characters, size_t count, TextBuffer destination)
{
    if (destination.text == nullptr || destination.size == 0 || characters == nullptr)
        return;

    const int32_t limit = std::min (maximum, destination.capacity());
    const int32_t length = destination.text[0];
    const int32_t room = limit - length;
    // When the current length already meets or passes the limit, room is 0 or negative and nothing
    // is appended. For example, a length of 20 with a maximum of 14 gives a room of -6. The text
    // is never shortened here.
    if (room <= 0)
        return;

    const auto appended = std::min (size_t (room), count);
    std::memmove (destination.text + 1 + length, characters, appended);
    destination.text[0] = uint8_t (size_t (length) + appended);
}

void AppendText (int32_t maximum, const uint8_t* source, TextBuffer destination)
{
    if (source != nullptr)
        AppendCharacters (maximum, reinterpret_cast<const char*> (source + 1), source[0], destination);
}

bool EqualTexts (const uint8_t* a, const uint8_t* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;

    // The characters are compared only after the lengths match, so memcmp never reads past the
    // shorter text.
    return a[0] == b[0] && std::memcmp (a + 1, b + 1, a[0]) == 0;
}

void ClearText (TextBuffer text)
{
    if (text.text != nullptr && text.size > 0)
        text.text[0] = 0;
}
} // namespace rtas
