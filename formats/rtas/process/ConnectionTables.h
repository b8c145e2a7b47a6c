#pragma once

// Which inputs and outputs of an instance are connected: arrays of one entry
// per input or output, 0 when free and otherwise the connected partner (a
// host word that may carry a pointer, so pointer-width here), with 1-based
// indices.  Also the offline audio-format record and the offline buffer
// records that connections carry.

#include <cstddef>
#include <cstdint>

namespace rtas
{
using ConnectionEntry = uintptr_t;

// Zeroes `countB` entries of B, then `countA` entries of A.
void ClearConnectionArrays (ConnectionEntry* a, ConnectionEntry* b, int32_t countA, int32_t countB);

// Out 1 when the index is in 1..count and its entry is 0, else 0; answers 0.
int32_t IsConnectionSlotFree (int32_t index, uint8_t* isFree, const ConnectionEntry* entries, int32_t count);

// kErrConnectionIndex outside 1..count (out untouched); else out = entry in use.
int32_t IsConnectionSlotUsed (int32_t index, uint8_t* isUsed, const ConnectionEntry* entries, int32_t count);

// kErrConnectionIndex outside 1..count, kErrNotConnected for a free entry.
int32_t ClearConnectionSlot (int32_t index, ConnectionEntry* entries, int32_t count);

// Stores the partner (0 clears).  kErrConnectionIndex outside 1..count;
// `occupied` when the entry is set and the partner is not 0.
int32_t SetConnectionSlot (int32_t index, ConnectionEntry partner, ConnectionEntry* entries, int32_t count,
                           int32_t occupied);
int32_t SetInputConnectionSlot (int32_t index, ConnectionEntry partner, ConnectionEntry* entries, int32_t count);
int32_t SetOutputConnectionSlot (int32_t index, ConnectionEntry partner, ConnectionEntry* entries, int32_t count);

//==============================================================================
// The host's offline audio-format record (little-endian).
#pragma pack(push, 1)
struct OfflineAudioFormat
{
    uint8_t hostWord[2]; // the host's, not touched
    int16_t first;       // 1
    int16_t second;      // 2
    int16_t third;       // 1
    float sampleRate;
};
#pragma pack(pop)
static_assert (sizeof (OfflineAudioFormat) == 12);

// Writes the one supported format (1, 2, 1 at 44100 Hz); answers 0.
int32_t FillDefaultAudioFormat (int16_t, int16_t, OfflineAudioFormat* format);

// 0 for the supported format at any rate but 0, else kErrAudioFormat.
int32_t CheckAudioFormat (int16_t, int16_t, const OfflineAudioFormat* format);

//==============================================================================
// The host's offline buffer record, as far as the library reads it: the
// buffer (a pointer, pointer-width here) at byte 16, the frame count at byte
// 20 and the two position words at bytes 24 and 28 of the host layout.
struct OfflineBufferRecord
{
    uint8_t hostHeader[16];
    uintptr_t buffer;
    int32_t frameCount;
    int32_t position[2];
};
static_assert (sizeof (void*) != 4
               || (sizeof (OfflineBufferRecord) == 32 && offsetof (OfflineBufferRecord, buffer) == 16
                   && offsetof (OfflineBufferRecord, frameCount) == 20
                   && offsetof (OfflineBufferRecord, position) == 24));

// Copies the two position words of one record into another, or into every
// non-null record of an array.
void CopyOfflinePosition (const OfflineBufferRecord& from, OfflineBufferRecord& to);
void CopyOfflinePositionToAll (const OfflineBufferRecord& from, OfflineBufferRecord* const* records, int32_t count);

// The same from the first record of one array (when it is not null).
void CopyFirstOfflinePositionToAll (OfflineBufferRecord* const* from, OfflineBufferRecord* const* records,
                                    int32_t count);

// Adds the first input's frame count to the total and to every output's,
// then zeroes it in every input.
void PassOfflineFrameCount (int32_t* total, OfflineBufferRecord* const* inputs, int32_t inputCount,
                            OfflineBufferRecord* const* outputs, int32_t outputCount);
} // namespace rtas
