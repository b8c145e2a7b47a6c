#pragma once

#include <cstdint>
#include <string>

namespace rtas
{
// Names hold newline-separated alternatives of decreasing length; these
// pick the one that fits a length the host asks for, held to 0 ... 255.

// The chosen alternative.
std::string ChosenName (const std::string& alternatives, int32_t maxLength);

// The chosen alternative as a length-prefixed text in the host's buffer of
// maxLength + 1 bytes (at most 256).  A negative length or a null buffer
// writes nothing.
void WriteChosenName (const std::string& alternatives, int32_t maxLength, uint8_t* text);
} // namespace rtas
