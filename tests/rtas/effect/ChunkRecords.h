#pragma once

#include "formats/rtas/effect/ChunkDataParser.h"
#include "formats/rtas/host/HostRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace rtas_test
{
// A settings chunk record as the host hands it over: one heap block of
// exactly the header and the data, so that a read or write past it shows
// under the address sanitizer.
class ChunkRecord
{
public:
    // The data after the header; the size field says data + 56 unless given.
    explicit ChunkRecord (const std::vector<uint8_t>& data)
        : ChunkRecord (data, int32_t (rtas::kChunkHeaderSize + data.size()))
    {
    }

    ChunkRecord (const std::vector<uint8_t>& data, int32_t sizeField)
        : bytes (rtas::kChunkHeaderSize + data.size()), block (new uint8_t[bytes])
    {
        std::memset (block.get(), 0, rtas::kChunkHeaderSize);
        if (! data.empty())
            std::memcpy (block.get() + rtas::kChunkHeaderSize, data.data(), data.size());
        record()->size = sizeField;
    }

    // An empty record of that many bytes in all, filled with a marker.
    static ChunkRecord OfSize (size_t total)
    {
        ChunkRecord chunk (std::vector<uint8_t> (total - rtas::kChunkHeaderSize, 0xEE));
        std::memset (chunk.block.get(), 0xEE, total);
        return chunk;
    }

    rtas::SFicPlugInChunk* record() { return reinterpret_cast<rtas::SFicPlugInChunk*> (block.get()); }
    std::vector<uint8_t> all() const { return { block.get(), block.get() + bytes }; }
    std::vector<uint8_t> data() const { return { block.get() + rtas::kChunkHeaderSize, block.get() + bytes }; }

private:
    size_t bytes;
    std::unique_ptr<uint8_t[]> block;
};

inline std::vector<uint8_t> withHeaderWord (std::initializer_list<uint8_t> entries)
{
    std::vector<uint8_t> data (4 + entries.size(), 1);
    std::copy (entries.begin(), entries.end(), data.begin() + 4);
    return data;
}
} // namespace rtas_test
