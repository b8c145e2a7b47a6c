#pragma once

#include "formats/rtas/pluginapi/CSet.h"

#include <cstdint>

namespace rtas
{
// A fixed-capacity text for the older plug-in API's names: `capacity`
// characters and a terminator, held wherever `text` points.
class NameBuffer
{
public:
    NameBuffer (char* storage, uint32_t capacityInCharacters) noexcept;

    NameBuffer (const NameBuffer&) = delete;
    NameBuffer& operator= (const NameBuffer&) = delete;

    // Copies at most `capacity` characters of a NUL-terminated text (none of
    // a null one) and always terminates, also at position `capacity`.
    void SetText (const char* source) noexcept;
    void CopyFrom (const NameBuffer& other) noexcept { SetText (other.text); }

    uint32_t GetCapacity() const noexcept { return capacity; }
    const char* GetText() const noexcept { return text; }

private:
    uint32_t capacity;
    char* text;
};

// The stored-name form: up to 63 characters held inside the object.
class StoredName : public NameBuffer
{
public:
    static constexpr uint32_t kCapacity = 63;

    StoredName() noexcept : NameBuffer (characters, kCapacity) {}
    explicit StoredName (const char* source) noexcept : StoredName() { SetText (source); }

private:
    char characters[kCapacity + 1] = {};
};

// Copies the first name of the set that fits `buffer` with room to spare;
// when none does, the buffer holds the last one cut to its capacity, and an
// empty set leaves it empty.
void ChooseFittingName (const CSet<NameBuffer>& names, NameBuffer& buffer) noexcept;
} // namespace rtas
