#pragma once

#include "formats/aax/AAX_Types.h"

// The chunk record the host hands over to fill or to apply: a 56-byte
// header (native byte order) and then fSize bytes of data.  Wire record:
// exact layout, no pointers.
struct AAX_SChunkBuffer
{
    int32_t fSize;           // data bytes from offset 56
    int32_t fVersion;        // this library writes -1
    uint8_t fReserved[12];   // the host's
    AAX_CTypeID fChunkID;    // four-character code, set by the host
    char fName[32];          // NUL-padded, at most 31 characters
    uint8_t fData[1];        // fSize bytes; reach them through AAX_ChunkData
};

constexpr int32_t kAAXChunkHeaderSize = 56;
constexpr int32_t kAAXChunkNameCapacity = 32;

static_assert (offsetof (AAX_SChunkBuffer, fSize) == 0, "chunk record layout");
static_assert (offsetof (AAX_SChunkBuffer, fVersion) == 4, "chunk record layout");
static_assert (offsetof (AAX_SChunkBuffer, fReserved) == 8, "chunk record layout");
static_assert (offsetof (AAX_SChunkBuffer, fChunkID) == 20, "chunk record layout");
static_assert (offsetof (AAX_SChunkBuffer, fName) == 24, "chunk record layout");
static_assert (offsetof (AAX_SChunkBuffer, fData) == kAAXChunkHeaderSize, "chunk record layout");

// The data bytes that follow the header.
inline uint8_t* AAX_ChunkData (AAX_SChunkBuffer* chunk) noexcept
{
    return reinterpret_cast<uint8_t*> (chunk) + kAAXChunkHeaderSize;
}

inline const uint8_t* AAX_ChunkData (const AAX_SChunkBuffer* chunk) noexcept
{
    return reinterpret_cast<const uint8_t*> (chunk) + kAAXChunkHeaderSize;
}
