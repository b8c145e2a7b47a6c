#pragma once

#include <cstddef>

namespace BrastowORQ
{
/** True when XML bytes from outside (a host's stored state, a server's
    answer) declare an entity.  The framework's parser expands declared
    entities without bound (one that refers to itself recurses until the
    stack runs out), and nothing this plug-in reads declares any, so such
    text is refused before it reaches the parser. */
bool declaresXmlEntities (const void* data, std::size_t size) noexcept;

/** True when all `size` bytes are well-formed UTF-8: no stray or missing
    continuation byte, no sequence cut off at the end, no overlong form,
    surrogate or value above U+10FFFF.  The framework's text reading trusts
    its input to be so and, for a sequence that claims more bytes than are
    left, reads past the end of the buffer. */
bool isWellFormedUtf8 (const void* data, std::size_t size) noexcept;

/** How deep a stored settings document may nest its elements.  The document
    is one element without children; the bound leaves room for a document
    that groups its values one day, and keeps the framework's reader, which
    reads each level of nesting recursively, far from the end of any thread's
    stack (a Windows thread has 1 MB; a host's may have less). */
inline constexpr int maximumSettingsNesting = 16;

/** True when the XML text in `size` bytes (read up to its first zero, as the
    framework's parser reads it) nests no element deeper than `maximumNesting`,
    counting start tags that are never closed, and names every element and
    attribute as the framework's isValidXmlName would take it.  The parser
    reads nesting recursively and only asserts on invalid names, so both are
    checked here, without recursion, before it sees the text.  The text is
    read as the parser reads it (quoted values, comments, processing
    instructions, CDATA, a DOCTYPE, self-closing and end tags) up to the end
    of its first element; where the two might read it differently (markup the
    parser would forgive, a reference that is not "&name;" or a character
    number, white space between a tag's "<" and its name), the text is
    refused. */
bool isShallowXmlWithValidNames (const void* text, std::size_t size, int maximumNesting) noexcept;
} // namespace BrastowORQ
