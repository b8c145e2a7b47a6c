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
} // namespace BrastowORQ
