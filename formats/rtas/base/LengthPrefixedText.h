#pragma once

#include <cstddef>
#include <cstdint>

namespace rtas
{
// The toolbox's text form: byte 0 the length (0 to 255), then that many
// characters, no terminator.
inline constexpr int32_t kMaxTextLength = 255;

// A buffer that holds a length-prefixed text, with its size in bytes, so
// that nothing is ever written past it.
struct TextBuffer
{
    template <size_t N>
    TextBuffer (uint8_t (&buffer)[N]) noexcept : text (buffer), size (N)
    {
        static_assert (N >= 1 && N <= 256, "a length-prefixed text buffer holds 1 to 256 bytes");
    }

    TextBuffer (uint8_t* buffer, size_t bytes) noexcept : text (buffer), size (bytes) {}

    // The most characters the buffer can hold (at most 255).
    int32_t capacity() const noexcept;

    uint8_t* text;
    size_t size;
};

// Copies a text into the buffer, keeping as many characters as the buffer
// holds (31, 63 or 255 for the usual 32-, 64- and 256-byte buffers).
void CopyText (const uint8_t* source, TextBuffer destination);

// Appends the source's characters, the destination's total length held to
// `maximum`, to 255 and to what the destination buffer holds; nothing is
// appended when the destination is already at or beyond that length.
void AppendText (int32_t maximum, const uint8_t* source, TextBuffer destination);

// The same for `count` plain characters.
void AppendCharacters (int32_t maximum, const char* characters, size_t count, TextBuffer destination);

// Both null: true; one null: false; otherwise equal lengths and characters.
bool EqualTexts (const uint8_t* a, const uint8_t* b);

// Sets the buffer to the empty text.
void ClearText (TextBuffer text);
} // namespace rtas
