/*
 * Keeps connections for indices 1 to a highest index and allocates entries only when Connect
 * reaches an index beyond the room already held. An index above the allocated capacity but within
 * the highest one counts as unconnected and free, and is answered without touching storage. Every
 * other query, every clear and every write goes to the shared slot helpers, along with the entries
 * and the current capacity.
 */
#include "formats/rtas/process/GrowableConnectionTable.h"

#include "formats/rtas/host/ErrorCodes.h"

#include <algorithm>

namespace rtas
{
GrowableConnectionTable::GrowableConnectionTable (int32_t highest, int32_t occupiedCode)
    : occupied (occupiedCode), highestIndex (highest)
{
}

int32_t GrowableConnectionTable::IsConnected (int32_t index, uint8_t* connected) const
{
    // Room that was never allocated was never connected. An index below 1 or above highestIndex
    // falls through to the slot helper, which checks it against the current capacity.
    if (index > capacity && index <= highestIndex)
    {
        if (connected != nullptr)
            *connected = 0;
        return kNoErr;
    }
    return IsConnectionSlotUsed (index, connected, entries.get(), capacity);
}

int32_t GrowableConnectionTable::IsFree (int32_t index, uint8_t* isFree) const
{
    if (index > capacity && index <= highestIndex)
    {
        if (isFree != nullptr)
            *isFree = 1;
        return kNoErr;
    }
    return IsConnectionSlotFree (index, isFree, entries.get(), capacity);
}

int32_t GrowableConnectionTable::Connect (int32_t index, ConnectionEntry partner)
{
    if (index < 1 || index > highestIndex)
        return kErrConnectionIndex;

    // Example: from capacity 0, Connect(5) allocates 10 entries and copies nothing; a later
    // Connect(12) allocates 24 and copies the first 10. The 64-bit product and the min stop index
    // * 2 from overflowing when the highest index is large.
    if (index > capacity)
    {
        // Twice the index, held to what 32 bits count.
        const int32_t grown = int32_t (std::min<int64_t> (int64_t (index) * 2, INT32_MAX));
        auto larger = std::make_unique<ConnectionEntry[]> (size_t (grown));
        if (capacity > 0)
            std::copy (entries.get(), entries.get() + capacity, larger.get());
        entries = std::move (larger);
        capacity = grown;
    }
    return SetConnectionSlot (index, partner, entries.get(), capacity, occupied);
}

int32_t GrowableConnectionTable::Disconnect (int32_t index)
{
    // Nothing is stored beyond the allocated room, so there is nothing to clear.
    if (index > capacity && index <= highestIndex)
        return kNoErr;
    return ClearConnectionSlot (index, entries.get(), capacity);
}
} // namespace rtas
