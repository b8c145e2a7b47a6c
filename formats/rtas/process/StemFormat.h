#pragma once

#include <cstdint>

namespace rtas
{
// The channel count of a stem-format code (0 mono ... 10 eight channels);
// any other code throws kErrUnexpected.
int32_t StemFormatChannelCount (int32_t stemFormat);
} // namespace rtas
