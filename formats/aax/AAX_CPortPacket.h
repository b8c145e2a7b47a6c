#pragma once

#include <cstdint>
#include <vector>

// One packet buffer of a port the host's processing side reads.
struct AAX_CPortPacket
{
    explicit AAX_CPortPacket (int32_t port) : port (port) {}

    // Replaces the data by size bytes (the data size follows).
    void SetData (const void* bytes, int32_t size);

    int32_t port;
    bool dirty = true;   // a new packet is posted at the first dispatch
    int32_t dataSize = 0;
    std::vector<uint8_t> data = std::vector<uint8_t> (8, 0);
};
