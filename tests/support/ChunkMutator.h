#pragma once

// Seeded random mutations of settings-chunk data, shared by the chunk fuzz
// tests of the format libraries.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace orq_test
{
class ChunkMutator
{
public:
    explicit ChunkMutator (uint32_t seed) : random (seed) {}

    size_t below (size_t limit) { return limit == 0 ? 0 : std::uniform_int_distribution<size_t> (0, limit - 1) (random); }

    void mutate (std::vector<uint8_t>& data)
    {
        static const uint8_t interesting[] { 0, 1, 0xFF, 0x7F, 0x80, '_', 'd', 'f', 'l', 's', 'r', '0', '7' };
        const auto steps = 1 + below (4);
        for (size_t step = 0; step < steps; ++step)
        {
            switch (below (8))
            {
                case 0: if (! data.empty()) data[below (data.size())] ^= uint8_t (1u << below (8)); break;
                case 1: if (! data.empty()) data[below (data.size())] = uint8_t (below (256)); break;
                case 2: if (! data.empty()) data[below (data.size())] = interesting[below (sizeof (interesting))]; break;
                case 3: data.resize (below (data.size() + 1)); break;   // cut short
                case 4: for (auto n = below (12); n > 0; --n) data.push_back (uint8_t (below (256))); break;
                case 5:   // a stretch repeated
                    if (! data.empty())
                    {
                        const auto from = below (data.size());
                        const auto length = 1 + below (std::min<size_t> (24, data.size() - from));
                        data.insert (data.begin() + long (below (data.size())), data.begin() + long (from),
                                     data.begin() + long (from + length));
                    }
                    break;
                case 6:   // a stretch removed
                    if (! data.empty())
                    {
                        const auto from = below (data.size());
                        data.erase (data.begin() + long (from), data.begin() + long (from + below (data.size() - from + 1)));
                    }
                    break;
                default:   // the header word hit
                    if (data.size() >= 4) data[below (4)] = uint8_t (below (3));
                    break;
            }
        }
    }

    // Makes a settings document's text stop being UTF-8 without changing any
    // size: a lead byte alone at the end of the text or before its closing
    // mark, a sequence cut short inside it, or its terminating zero (the
    // first zero after the 8-byte envelope header) overwritten.
    void breakUtf8 (std::vector<uint8_t>& data)
    {
        static const uint8_t leads[] { 0xC3, 0xE2, 0xF0, 0xF4, 0xF8, 0xFF, 0x80 };
        constexpr size_t headerSize = 8;
        if (data.size() <= headerSize + 2)
            return;

        auto* const text = data.data() + headerSize;
        const auto textLength = size_t (std::find (text, data.data() + data.size(), uint8_t (0)) - text);
        const auto lead = leads[below (sizeof (leads))];
        switch (below (4))
        {
            case 0:
                if (textLength > 0)
                    text[textLength - 1] = lead;
                break;
            case 1:
                for (auto i = textLength; i-- > 1;)
                    if (text[i] == '/')
                    {
                        text[i - 1] = lead;
                        break;
                    }
                break;
            case 2:
                if (textLength > 1)
                {
                    const auto at = below (textLength - 1);
                    text[at] = 0xE2;   // three bytes announced, two given
                    text[at + 1] = 0x82;
                }
                break;
            default:
                if (headerSize + textLength < data.size())
                    text[textLength] = 'x';
                break;
        }
    }

    // Makes an element or attribute name of a settings document no longer
    // an XML name without changing any size: its first character becomes a
    // digit, '-' or '.', or its first two bytes a character beyond ASCII that
    // may not start a name (U+00D7, or U+00B7, which may only follow).  Names
    // inside the XML declaration are not the document's and are left alone.
    void damageName (std::vector<uint8_t>& data)
    {
        static const char* const starts[] { "7", "-", ".", "\xC3\x97", "\xC2\xB7" };
        constexpr size_t headerSize = 8;
        const auto textEnd = size_t (std::find (data.begin() + long (std::min (headerSize, data.size())), data.end(),
                                                uint8_t (0)) - data.begin());
        const auto isNameByte = [] (uint8_t c) { return std::isalnum (c) != 0 || c == '_' || c == ':' || c == '.' || c == '-'; };

        static constexpr uint8_t declarationEnd[] { '?', '>' };
        const auto afterDeclaration = std::search (data.begin() + long (std::min (headerSize, textEnd)), data.begin() + long (textEnd),
                                                   std::begin (declarationEnd), std::end (declarationEnd));
        std::vector<size_t> names;
        for (auto i = afterDeclaration == data.begin() + long (textEnd) ? headerSize + 1 : size_t (afterDeclaration - data.begin()) + 2;
             i + 1 < textEnd; ++i)
        {
            if (! std::isalpha (data[i]) || ! isNameByte (data[i + 1]))
                continue;
            auto end = i;
            while (end < textEnd && isNameByte (data[end]))
                ++end;
            if (data[i - 1] == '<' || (data[i - 1] == ' ' && end < textEnd && data[end] == '='))
                names.push_back (i);
            i = end;
        }
        if (names.empty())
            return;

        const auto at = names[below (names.size())];
        const char* start = starts[below (sizeof (starts) / sizeof (starts[0]))];
        for (size_t k = 0; start[k] != 0; ++k)
            data[at + k] = uint8_t (start[k]);
    }

    // Damage to a settings document in its envelope (8-byte header, text,
    // terminating zero, anything a format keeps after it) that leaves every
    // XML name in the text a valid one: the header's magic number or text
    // length hit, the whole cut short, a character of a number changed, or
    // the bytes after the text hit or added to.
    void damageDocument (std::vector<uint8_t>& data)
    {
        constexpr size_t headerSize = 8;
        static const char numberCharacters[] = "0123456789.-+eE";
        const auto textEnd = size_t (std::find (data.begin() + long (std::min (headerSize, data.size())), data.end(),
                                                uint8_t (0)) - data.begin());
        switch (below (4))
        {
            case 0:
                if (! data.empty())
                    data[below (std::min (headerSize, data.size()))] = uint8_t (below (256));
                break;
            case 1:
                data.resize (below (data.size() + 1));
                break;
            case 2:
            {
                std::vector<size_t> digits;
                for (size_t i = headerSize; i < textEnd; ++i)
                    if (data[i] >= '0' && data[i] <= '9')
                        digits.push_back (i);
                if (! digits.empty())
                    data[digits[below (digits.size())]] = uint8_t (numberCharacters[below (sizeof (numberCharacters) - 1)]);
                break;
            }
            default:
                if (textEnd + 1 < data.size() && below (2) == 0)
                    data[textEnd + 1 + below (data.size() - textEnd - 1)] = uint8_t (below (256));
                else
                    for (auto n = 1 + below (12); n > 0; --n)
                        data.push_back (uint8_t (below (256)));
                break;
        }
    }

    // Mostly the data's own size; sometimes less, zero or negative (never more
    // than the host allocated, which the size field is all it has to tell).
    int32_t sizeFieldFor (size_t dataSize)
    {
        switch (below (16))
        {
            case 0: return static_cast<int32_t> (below (dataSize + 1));
            case 1: return -static_cast<int32_t> (1 + below (1000));
            case 2: return std::numeric_limits<int32_t>::min();
            default: return static_cast<int32_t> (dataSize);
        }
    }

private:
    std::mt19937 random;
};
} // namespace orq_test
