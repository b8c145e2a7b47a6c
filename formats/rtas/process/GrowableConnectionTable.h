#pragma once

#include "formats/rtas/process/ConnectionTables.h"

#include <memory>

namespace rtas
{
// Connections up to a highest index, with room allocated only as far as the
// highest index connected so far.
class GrowableConnectionTable
{
public:
    GrowableConnectionTable (int32_t highestIndex, int32_t occupied);

    int32_t IsConnected (int32_t index, uint8_t* connected) const;
    int32_t IsFree (int32_t index, uint8_t* isFree) const;
    // Grows to twice the index when it lies beyond the room allocated.
    int32_t Connect (int32_t index, ConnectionEntry partner);
    int32_t Disconnect (int32_t index);

    int32_t Capacity() const noexcept { return capacity; }

private:
    int32_t capacity = 0;
    std::unique_ptr<ConnectionEntry[]> entries;
    int32_t occupied;
    int32_t highestIndex;
};
} // namespace rtas
