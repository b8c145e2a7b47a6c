#pragma once

#include <cstdint>
#include <string>

namespace orq
{
// A four-character code: the first character is the most significant byte.
constexpr uint32_t fourCC (const char (&code)[5]) noexcept
{
    return (uint32_t (uint8_t (code[0])) << 24) | (uint32_t (uint8_t (code[1])) << 16)
         | (uint32_t (uint8_t (code[2])) << 8)  |  uint32_t (uint8_t (code[3]));
}

constexpr uint32_t fourCC (char a, char b, char c, char d) noexcept
{
    return (uint32_t (uint8_t (a)) << 24) | (uint32_t (uint8_t (b)) << 16)
         | (uint32_t (uint8_t (c)) << 8)  |  uint32_t (uint8_t (d));
}

// The four characters of a code, first character most significant.
inline std::string fourCCText (uint32_t code)
{
    return { char (code >> 24), char (code >> 16), char (code >> 8), char (code) };
}
} // namespace orq
