/*
 * Copies a run of bytes into a packet's buffer and records its size.
 */
#include "formats/aax/AAX_CPortPacket.h"

#include <cstring>

void AAX_CPortPacket::SetData (const void* bytes, int32_t size)
{
    const auto count = size > 0 ? static_cast<size_t> (size) : 0;
    data.assign (count, 0);
    // Null bytes leave that many zero bytes.
    if (count > 0 && bytes != nullptr)
        std::memcpy (data.data(), bytes, count);
    dataSize = static_cast<int32_t> (count);
}
