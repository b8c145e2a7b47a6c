#pragma once

#include "formats/rtas/base/LengthPrefixedText.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
// The channel count of a stem-format code (0 mono ... 10 eight channels);
// any other code throws kErrUnexpected.
int32_t StemFormatChannelCount (int32_t stemFormat);

// A stem format's name for its channel count.
struct StemFormatName
{
    int32_t channels;
    const char* name;
};

// Copies the name the table gives for `channels` (the first match) into
// `name`, at most 31 characters; kErrNotHandled when that leaves it empty.
int32_t CopyStemFormatName (const StemFormatName* table, size_t entries, int32_t channels, TextBuffer name);
} // namespace rtas
