#pragma once

// Speaker-layout records exchanged with the host by pointer.  The effect base
// copies every field and interprets none.

#include <cstddef>
#include <cstdint>

struct SpeakerEntry
{
    int32_t geometry[4];      // offsets 0, 4, 8, 12
    char    name[64];         // at most 63 characters and a terminating zero
    int32_t type;             // offset 80
    uint8_t reserved[28];     // offset 84
};

static_assert (sizeof (SpeakerEntry) == 112);
static_assert (offsetof (SpeakerEntry, name) == 16);
static_assert (offsetof (SpeakerEntry, type) == 80);
static_assert (offsetof (SpeakerEntry, reserved) == 84);

// A heap block: this header followed by `count` entries.
struct SpeakerLayout
{
    int32_t type;
    int32_t count;

    SpeakerEntry* entries() noexcept             { return reinterpret_cast<SpeakerEntry*> (this + 1); }
    const SpeakerEntry* entries() const noexcept { return reinterpret_cast<const SpeakerEntry*> (this + 1); }
};

static_assert (sizeof (SpeakerLayout) == 8);
static_assert (alignof (SpeakerEntry) <= alignof (SpeakerLayout));

namespace SpeakerLayouts
{
// Size of a layout of `count` entries; 0 when the count is negative or the
// size would not fit in size_t.
size_t byteSize (int32_t count) noexcept;

// Frees *layout (if any), then allocates a zeroed layout of `count` entries.
// False, with *layout null, when the count is rejected or memory runs out.
bool allocate (SpeakerLayout** layout, int32_t count) noexcept;

// Frees *layout (if any) and clears the pointer.
bool release (SpeakerLayout** layout) noexcept;

bool copyEntry (SpeakerEntry* destination, const SpeakerEntry* source) noexcept;
} // namespace SpeakerLayouts
