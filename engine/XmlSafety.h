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
} // namespace BrastowORQ
