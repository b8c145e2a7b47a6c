#include "XmlSafety.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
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

namespace
{
    // The framework's judgement of a name's characters (XmlElement's
    // isValidXmlName), less two characters that its tokeniser may take for
    // white space in some locales and so split a name at.
    bool isNameStartCharacter (uint32_t c) noexcept
    {
        if (c == 0x1680 || c == 0x180E)
            return false;

        return c == ':' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c >= 0xC0 && c <= 0xD6)       || (c >= 0xD8 && c <= 0xF6)       || (c >= 0xF8 && c <= 0x2FF)
            || (c >= 0x370 && c <= 0x37D)     || (c >= 0x37F && c <= 0x1FFF)    || (c >= 0x200C && c <= 0x200D)
            || (c >= 0x2070 && c <= 0x218F)   || (c >= 0x2C00 && c <= 0x2FEF)   || (c >= 0x3001 && c <= 0xD7FF)
            || (c >= 0xF900 && c <= 0xFDCF)   || (c >= 0xFDF0 && c <= 0xFFFD)   || (c >= 0x10000 && c <= 0xEFFFF);
    }

    bool isNameBodyCharacter (uint32_t c) noexcept
    {
        return isNameStartCharacter (c) || c == '-' || c == '.' || c == 0xB7 || (c >= '0' && c <= '9')
            || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
    }

    bool isAsciiNameByte (unsigned char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == ':' || c == '.' || c == '-';
    }

    // The parser's tokeniser ends a name at the first ASCII byte outside its
    // set; beyond ASCII it asks the locale, so every such byte is taken into
    // the span here and judged with it.
    bool isNameSpanByte (unsigned char c) noexcept { return c >= 0x80 || isAsciiNameByte (c); }

    bool isSpace (unsigned char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    bool isHexDigit (unsigned char c) noexcept
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // Reads the text once, front to back, keeping only how many elements are
    // open: nothing in it recurses.
    class MarkupScanner
    {
    public:
        MarkupScanner (const unsigned char* textIn, std::size_t sizeIn, int maximumNestingIn) noexcept
            : text (textIn), size (sizeIn), maximumNesting (maximumNestingIn) {}

        bool scan() noexcept
        {
            if (! skipProlog())
                return false;

            for (int depth = 0;;)
            {
                if (at >= size)
                    return false;   // an element never closed

                if (text[at] == '&')
                {
                    if (! skipReference())
                        return false;
                    continue;
                }

                if (text[at] != '<')
                {
                    if (depth == 0)
                        return false;
                    ++at;
                    continue;
                }

                if (skipCommentOrInstruction (depth > 0))
                {
                    if (at == npos)
                        return false;
                    continue;
                }

                if (startsWith ("</"))
                {
                    if (depth == 0 || ! skipPast (">"))
                        return false;
                    if (--depth == 0)
                        return true;
                    continue;
                }

                if (depth >= maximumNesting)
                    return false;

                bool closed = false;
                if (! readStartTag (closed))
                    return false;
                if (closed && depth == 0)
                    return true;
                if (! closed)
                    ++depth;
            }
        }

    private:
        static constexpr std::size_t npos = ~std::size_t (0);

        bool startsWith (const char* mark) const noexcept
        {
            const auto length = std::strlen (mark);
            return size - at >= length && std::memcmp (text + at, mark, length) == 0;
        }

        // Moves past the next `mark`; false (at npos) when there is none.
        bool skipPast (const char* mark) noexcept
        {
            const auto length = std::strlen (mark);
            const auto* found = std::search (text + at, text + size, mark, mark + length);
            at = found == text + size ? npos : std::size_t (found - text) + length;
            return at != npos;
        }

        void skipSpaces() noexcept
        {
            while (at < size && isSpace (text[at]))
                ++at;
        }

        // A comment, a processing instruction (the XML declaration among
        // them) or, inside an element, a CDATA section: true when one starts
        // here, with `at` past its end or npos when it has none.
        bool skipCommentOrInstruction (bool insideElement) noexcept
        {
            const char* opening = nullptr;
            const char* closing = nullptr;
            if (startsWith ("<!--"))                               { opening = "<!--"; closing = "-->"; }
            else if (startsWith ("<?"))                            { opening = "<?"; closing = "?>"; }
            else if (insideElement && startsWith ("<![CDATA["))    { opening = "<![CDATA["; closing = "]]>"; }
            else                                                   return false;

            at += std::strlen (opening);
            skipPast (closing);
            return true;
        }

        // White space, comments, instructions and one DOCTYPE before the
        // first element, whose "<" it stops at.
        bool skipProlog() noexcept
        {
            bool doctypeSeen = false;
            for (;;)
            {
                skipSpaces();
                if (at >= size)
                    return false;

                if (skipCommentOrInstruction (false))
                {
                    if (at == npos)
                        return false;
                    continue;
                }

                if (startsWith ("<!DOCTYPE") && ! doctypeSeen)
                {
                    // The parser counts every '<' and '>' inside it, quoted or not.
                    doctypeSeen = true;
                    at += 9;
                    for (int open = 1; open > 0; ++at)
                    {
                        if (at >= size)
                            return false;
                        open += text[at] == '<' ? 1 : text[at] == '>' ? -1 : 0;
                    }
                    continue;
                }

                return text[at] == '<';
            }
        }

        // A name as the parser's tokeniser spans it, judged whole.
        bool readName() noexcept
        {
            const auto end = std::size_t (std::find_if_not (text + at, text + size, isNameSpanByte) - text);
            if (end == at)
                return false;

            for (bool first = true; at < end; first = false)
            {
                uint32_t character = 0;
                if (! decode (end, character)
                    || ! (first ? isNameStartCharacter (character) : isNameBodyCharacter (character)))
                    return false;
            }
            return true;
        }

        // One UTF-8 character before `end`; false for a malformed one.
        bool decode (std::size_t end, uint32_t& character) noexcept
        {
            const unsigned lead = text[at];
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
            if (length == 0 || lead >= 0xF5 || end - at < length)
                return false;

            character = length == 1 ? lead : lead & (0x7Fu >> length);
            for (std::size_t k = 1; k < length; ++k)
            {
                if ((text[at + k] & 0xC0) != 0x80)
                    return false;
                character = (character << 6) | (text[at + k] & 0x3Fu);
            }
            at += length;
            return true;
        }

        // "&name;", "&#digits;" or "&#xhex;" within the parser's digit limits.
        // It takes anything else up to the next ';' as an entity's name and
        // reads that name again as markup, or steps over the byte after a bad
        // character number, a closing quote or '<' among them.
        bool skipReference() noexcept
        {
            ++at;
            std::size_t digits = 0, limit = 0;
            bool (*accepts) (unsigned char) noexcept = isAsciiNameByte;
            if (startsWith ("#x") || startsWith ("#X"))
            {
                at += 2;
                accepts = isHexDigit;
                limit = 8;
            }
            else if (startsWith ("#"))
            {
                at += 1;
                accepts = [] (unsigned char c) noexcept { return c >= '0' && c <= '9'; };
                limit = 12;
            }

            while (at < size && accepts (text[at]))
                ++at, ++digits;

            if (digits == 0 || (limit != 0 && digits > limit) || at >= size || text[at] != ';')
                return false;
            ++at;
            return true;
        }

        // A quoted attribute value: either quote, '<' and '>' inside it taken
        // as text.
        bool skipQuotedValue() noexcept
        {
            const auto quote = text[at++];
            while (at < size && text[at] != quote)
            {
                if (text[at] == '&')
                {
                    if (! skipReference())
                        return false;
                }
                else
                {
                    ++at;
                }
            }
            if (at >= size)
                return false;
            ++at;
            return true;
        }

        // From '<' to the end of the tag; `closed` when it is self-closing.
        bool readStartTag (bool& closed) noexcept
        {
            ++at;
            if (! readName())
                return false;

            for (;;)
            {
                skipSpaces();
                if (startsWith ("/>"))
                {
                    at += 2;
                    closed = true;
                    return true;
                }
                if (startsWith (">"))
                {
                    ++at;
                    closed = false;
                    return true;
                }
                if (at >= size || ! isNameSpanByte (text[at]) || ! readName())
                    return false;

                skipSpaces();
                if (! startsWith ("="))
                    return false;
                ++at;
                skipSpaces();
                if (! startsWith ("\"") && ! startsWith ("'"))
                    return false;
                if (! skipQuotedValue())
                    return false;
            }
        }

        const unsigned char* text;
        std::size_t size;
        int maximumNesting;
        std::size_t at = 0;
    };
} // namespace

bool isShallowXmlWithValidNames (const void* text, std::size_t size, int maximumNesting) noexcept
{
    if (text == nullptr)
        return false;

    const auto* bytes = static_cast<const unsigned char*> (text);
    const auto readable = std::size_t (std::find (bytes, bytes + size, 0) - bytes);
    return MarkupScanner (bytes, readable, maximumNesting).scan();
}
} // namespace BrastowORQ
