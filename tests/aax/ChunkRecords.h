#pragma once

// Chunk records as a host keeps them: the 56-byte header and the data.
#include "formats/aax/AAX_SChunkBuffer.h"
#include "formats/controlsstate/ControlsStateCodec.h"
#include "platform/FourCC.h"

#include <cstring>
#include <vector>

// A record holding the data bytes as they are, with a size field to match.
inline std::vector<uint8_t> rawRecord (const std::vector<uint8_t>& data, AAX_CTypeID chunkId = orq::fourCC ("elck"))
{
    std::vector<uint8_t> record (kAAXChunkHeaderSize + data.size(), 0);
    auto* chunk = reinterpret_cast<AAX_SChunkBuffer*> (record.data());
    chunk->fSize = static_cast<int32_t> (data.size());
    chunk->fVersion = -1;
    chunk->fChunkID = chunkId;
    if (! data.empty())
        std::memcpy (AAX_ChunkData (chunk), data.data(), data.size());
    return record;
}

// A record of these entries in the controls-state layout.
inline std::vector<uint8_t> entriesRecord (const std::vector<orq::controlsstate::Entry>& entries)
{
    std::vector<uint8_t> data (orq::controlsstate::DataSize (entries));
    orq::controlsstate::Write (entries, data.data());
    return rawRecord (data);
}

inline const AAX_SChunkBuffer* asChunk (const std::vector<uint8_t>& record)
{
    return reinterpret_cast<const AAX_SChunkBuffer*> (record.data());
}

inline std::vector<uint8_t> dataOf (const std::vector<uint8_t>& record)
{
    return { record.begin() + kAAXChunkHeaderSize, record.end() };
}
