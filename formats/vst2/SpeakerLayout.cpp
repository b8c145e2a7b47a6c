/*
 * Manages speaker-layout heap blocks. byteSize guards the size, allocate frees the old block and
 * then callocs a zeroed one with its count set, release frees the block and nulls the slot, and
 * copyEntry copies one entry field by field.
 */
#include "formats/vst2/SpeakerLayout.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace SpeakerLayouts
{
size_t byteSize (int32_t count) noexcept
{
    if (count < 0)
        return 0;

    constexpr size_t maxSize = std::numeric_limits<size_t>::max();
    // This guards 8 + count × 112 against overflowing size_t. For example, a count of 2 gives 8 +
    // 224 = 232 bytes.
    if (size_t (count) > (maxSize - sizeof (SpeakerLayout)) / sizeof (SpeakerEntry))
        return 0;

    return sizeof (SpeakerLayout) + size_t (count) * sizeof (SpeakerEntry);
}

bool allocate (SpeakerLayout** layout, int32_t count) noexcept
{
    if (layout == nullptr)
        return false;

    // Releasing first means a rejected count or a failed calloc leaves *layout null.
    release (layout);

    const size_t size = byteSize (count);
    if (size == 0)
        return false;

    auto* block = static_cast<SpeakerLayout*> (std::calloc (1, size));
    if (block == nullptr)
        return false;

    block->count = count;
    *layout = block;
    return true;
}

bool release (SpeakerLayout** layout) noexcept
{
    if (layout == nullptr)
        return false;

    std::free (*layout);
    *layout = nullptr;
    return true;
}

bool copyEntry (SpeakerEntry* destination, const SpeakerEntry* source) noexcept
{
    if (destination == nullptr || source == nullptr)
        return false;

    constexpr size_t maxNameLength = sizeof (destination->name) - 1;
    // The name is copied up to its first zero within 63 bytes, and the zero-fill keeps the result
    // terminated.
    const auto* end = static_cast<const char*> (std::memchr (source->name, 0, maxNameLength));
    const size_t length = end != nullptr ? size_t (end - source->name) : maxNameLength;
    std::memset (destination->name, 0, sizeof (destination->name));
    std::memcpy (destination->name, source->name, length);

    destination->type = source->type;
    std::memcpy (destination->geometry, source->geometry, sizeof (destination->geometry));
    std::memcpy (destination->reserved, source->reserved, sizeof (destination->reserved));
    return true;
}
} // namespace SpeakerLayouts
