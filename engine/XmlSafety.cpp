#include "XmlSafety.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace BrastowORQ
{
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
    bool isSpace (unsigned char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    bool isDigit (unsigned char c) noexcept { return c >= '0' && c <= '9'; }

    bool isHexDigit (unsigned char c) noexcept
    {
        return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    bool isNameStartByte (unsigned char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    }

    bool isNameByte (unsigned char c) noexcept { return isNameStartByte (c) || isDigit (c) || c == '.' || c == '-'; }

    // XML's Char: what a character reference may name.
    bool isXmlCharacter (uint32_t c) noexcept
    {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
            || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    }

    // A part of the text: where a name starts and how long it is.
    struct Span
    {
        std::size_t start = 0, length = 0;
    };

    // Reads a document in the plain grammar once, front to back; nesting is
    // a count and a table of open names, so nothing here recurses.
    class PlainXmlReader
    {
    public:
        PlainXmlReader (const unsigned char* textIn, std::size_t sizeIn, const PlainXmlGrammar& grammarIn) noexcept
            : text (textIn), size (sizeIn), grammar (grammarIn) {}

        bool readDocument() noexcept
        {
            skipSpaces();
            if (startsWith ("<?") && ! readDeclaration())
                return false;
            if (! readMisc())
                return false;
            if (grammar.allowsDocumentTypeName && startsWith ("<!DOCTYPE") && ! (readDocumentType() && readMisc()))
                return false;
            return readRootElement() && readMisc() && at == size;
        }

    private:
        bool startsWith (const char* mark) const noexcept
        {
            const auto length = std::strlen (mark);
            return size - at >= length && std::memcmp (text + at, mark, length) == 0;
        }

        bool next (char c) const noexcept { return at < size && text[at] == (unsigned char) c; }

        // Moves past `mark` when the text goes on with it.
        bool take (const char* mark) noexcept
        {
            if (! startsWith (mark))
                return false;
            at += std::strlen (mark);
            return true;
        }

        // True when there was any white space.
        bool skipSpaces() noexcept
        {
            const auto start = at;
            while (at < size && isSpace (text[at]))
                ++at;
            return at != start;
        }

        bool readName (Span& name) noexcept
        {
            if (at >= size || ! isNameStartByte (text[at]))
                return false;
            name.start = at;
            while (at < size && isNameByte (text[at]))
                ++at;
            name.length = at - name.start;
            return true;
        }

        bool readName() noexcept
        {
            Span ignored;
            return readName (ignored);
        }

        // Up to the first "-->" after its opening, where the reader ends it too.
        bool readComment() noexcept
        {
            at += 4;
            static constexpr char closing[] = "-->";
            const auto* found = std::search (text + at, text + size, closing, closing + 3);
            if (found == text + size)
                return false;
            at = std::size_t (found - text) + 3;
            return true;
        }

        // White space and comments.
        bool readMisc() noexcept
        {
            for (;;)
            {
                skipSpaces();
                if (! startsWith ("<!--"))
                    return true;
                if (! readComment())
                    return false;
            }
        }

        // "<?xml", pseudo-attributes whose values hold no '?', "?>".
        bool readDeclaration() noexcept
        {
            if (! take ("<?xml"))
                return false;
            for (;;)
            {
                const bool spaced = skipSpaces();
                if (take ("?>"))
                    return true;
                if (! spaced || ! readAttribute (true))
                    return false;
            }
        }

        // A DOCTYPE that only names the root: no brackets, quotes or '<'.
        bool readDocumentType() noexcept
        {
            at += 9;
            if (! skipSpaces() || ! readName())
                return false;
            skipSpaces();
            return take (">");
        }

        bool readReference() noexcept
        {
            ++at;
            for (const char* named : { "amp;", "lt;", "gt;", "quot;", "apos;" })
                if (take (named))
                    return true;

            if (! take ("#"))
                return false;
            const bool hex = take ("x");
            const auto maximumDigits = hex ? 6u : 7u;
            uint32_t value = 0;
            unsigned digits = 0;
            for (; at < size && (hex ? isHexDigit (text[at]) : isDigit (text[at])) && digits < maximumDigits; ++at, ++digits)
            {
                const unsigned c = text[at];
                value = value * (hex ? 16u : 10u) + (isDigit (c) ? c - '0' : (c | 0x20u) - 'a' + 10u);
            }
            return digits > 0 && take (";") && isXmlCharacter (value);
        }

        // A name, '=' and a quoted value: in the declaration, name characters
        // only; elsewhere anything but '<', every '&' a reference.
        bool readAttribute (bool inDeclaration) noexcept
        {
            if (! readName())
                return false;
            skipSpaces();
            if (! take ("="))
                return false;
            skipSpaces();
            if (! next ('"') && ! next ('\''))
                return false;

            const auto quote = text[at++];
            while (at < size && text[at] != quote)
            {
                const auto c = text[at];
                if (inDeclaration ? ! isNameByte (c) : c == '<')
                    return false;
                if (c != '&')
                    ++at;
                else if (! readReference())
                    return false;
            }
            if (at >= size)
                return false;
            ++at;
            return true;
        }

        // Counts a name the reader will keep; false past the grammar's bound.
        bool countName() noexcept { return ++names <= grammar.maximumNames; }

        // From '<' to the end of the tag; `closed` when it is self-closing.
        bool readStartTag (Span& name, bool& closed) noexcept
        {
            ++at;
            if (! readName (name) || ! countName())
                return false;
            for (int attributes = 0;; ++attributes)
            {
                const bool spaced = skipSpaces();
                closed = take ("/>");
                if (closed || take (">"))
                    return true;
                // Attributes are set apart by white space.
                if (attributes >= grammar.maximumAttributes || ! countName() || ! spaced || ! readAttribute (false))
                    return false;
            }
        }

        bool readEndTag (const Span& open) noexcept
        {
            at += 2;
            Span name;
            if (! readName (name) || name.length != open.length
                || std::memcmp (text + name.start, text + open.start, name.length) != 0)
                return false;
            skipSpaces();
            return take (">");
        }

        bool readRootElement() noexcept
        {
            const int bound = std::min (grammar.maximumNesting, maximumPlainXmlNesting);
            Span open[maximumPlainXmlNesting];
            int depth = 0;
            do
            {
                Span name;
                bool closed = false;
                if (! next ('<') || depth >= bound || ! readStartTag (name, closed))
                    return false;
                if (! closed)
                    open[depth++] = name;

                // The element's content, up to a child's start tag or its end.
                while (depth > 0)
                {
                    if (at >= size)
                        return false;
                    if (startsWith ("</"))
                    {
                        if (! readEndTag (open[depth - 1]))
                            return false;
                        --depth;
                    }
                    else if (startsWith ("<!--"))
                    {
                        if (! readComment())
                            return false;
                    }
                    else if (next ('<'))
                    {
                        break;
                    }
                    else if (next ('&'))
                    {
                        if (! readReference())
                            return false;
                    }
                    else
                    {
                        ++at;
                    }
                }
            } while (depth > 0);
            return true;
        }

        const unsigned char* text;
        std::size_t size;
        const PlainXmlGrammar& grammar;
        std::size_t at = 0;
        int names = 0;
    };
} // namespace

bool isPlainXml (const void* text, std::size_t size, const PlainXmlGrammar& grammar) noexcept
{
    if (text == nullptr || size > grammar.maximumBytes)
        return false;

    // No zero (the reader would stop there) and no control character but
    // tab, CR and LF (some the reader calls white space).
    const auto* bytes = static_cast<const unsigned char*> (text);
    if (std::any_of (bytes, bytes + size, [] (unsigned char c) { return c < 0x20 && ! isSpace (c); }))
        return false;

    return isWellFormedUtf8 (bytes, size) && PlainXmlReader (bytes, size, grammar).readDocument();
}
} // namespace BrastowORQ
