/*
 * Sets and copies bounded name texts, and picks from a set of candidate names the first one that
 * fits a buffer uncut.
 */
#include "formats/rtas/pluginapi/NameBuffer.h"

#include <cstring>

namespace rtas
{
NameBuffer::NameBuffer (char* storage, uint32_t capacityInCharacters) noexcept
    : capacity (capacityInCharacters), text (storage)
{
    // Both terminators are written, so the storage must hold capacity + 1 characters.
    text[0] = 0;
    text[capacity] = 0;
}

void NameBuffer::SetText (const char* source) noexcept
{
    uint32_t length = 0;
    if (source != nullptr)
        while (length < capacity && source[length] != 0)
        {
            text[length] = source[length];
            ++length;
        }

    text[length] = 0;
    text[capacity] = 0;
}

void ChooseFittingName (const CSet<NameBuffer>& names, NameBuffer& buffer) noexcept
{
    buffer.SetText ("");
    for (CSetIterator<NameBuffer> name (names); name.IsValid(); name.Next())
    {
        buffer.CopyFrom (*name.Current());
        // A length equal to the capacity counts as cut: with capacity 31, a 40-character name is
        // copied as 31 and the loop moves on, while a 20-character one returns.
        if (std::strlen (buffer.GetText()) < buffer.GetCapacity())
            return;
    }
}
} // namespace rtas
