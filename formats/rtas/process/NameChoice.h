#pragma once

#include <cstdint>

namespace rtas
{
// Names hold newline-separated alternatives of decreasing length.  Writes the
// first alternative of at most `maximumLength` characters (else the last one,
// cut to that length) and a terminating zero into `destination`, which holds
// maximumLength + 1 bytes.  Null alternatives give the empty text; a negative
// length writes nothing.
void ChooseNameForLength (char* destination, const char* alternatives, int32_t maximumLength);
} // namespace rtas
