#include "XmlSafety.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace BrastowORQ
{
bool declaresXmlEntities (const void* data, std::size_t size) noexcept
{
    if (data == nullptr)
        return false;

    static constexpr char declaration[] = "<!ENTITY";
    const auto* begin = static_cast<const char*> (data);
    const auto* end = begin + size;

    return std::search (begin, end, declaration, declaration + std::strlen (declaration),
                        [] (char a, char b) { return std::toupper ((unsigned char) a) == b; }) != end;
}

bool isWellFormedUtf8 (const void* data, std::size_t size) noexcept
{
    const auto* bytes = static_cast<const unsigned char*> (data);

    for (std::size_t i = 0; i < size;)
    {
        const unsigned lead = bytes[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The lead byte gives the sequence's length and the range its second
        // byte must fall in (narrower than 80..BF where that rules out overlong
        // forms, surrogates and values above U+10FFFF).
        std::size_t length = 0;
        unsigned secondLow = 0x80, secondHigh = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)       length = 2;
        else if (lead == 0xE0)                  { length = 3; secondLow = 0xA0; }
        else if (lead == 0xED)                  { length = 3; secondHigh = 0x9F; }
        else if (lead >= 0xE1 && lead <= 0xEF)  length = 3;
        else if (lead == 0xF0)                  { length = 4; secondLow = 0x90; }
        else if (lead == 0xF4)                  { length = 4; secondHigh = 0x8F; }
        else if (lead >= 0xF1 && lead <= 0xF3)  length = 4;
        else                                    return false;

        if (size - i < length || bytes[i + 1] < secondLow || bytes[i + 1] > secondHigh)
            return false;

        for (std::size_t k = 2; k < length; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;

        i += length;
    }

    return true;
}
} // namespace BrastowORQ
