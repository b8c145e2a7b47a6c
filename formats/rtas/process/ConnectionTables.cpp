/*
 * Keeps connection tables as plain arrays of partner words indexed from 1. Helpers clear, test and
 * set one slot, answering the host's error codes for a bad index or an occupied slot. The file
 * also fills and checks the single offline audio format the code accepts. It moves offline
 * position words and frame counts between input and output buffer records. No function keeps
 * state: every array, count and record comes from the caller.
 */
#include "formats/rtas/process/ConnectionTables.h"

#include "formats/rtas/host/ErrorCodes.h"

#include <algorithm>

namespace rtas
{
namespace
{
bool InRange (int32_t index, const ConnectionEntry* entries, int32_t count)
{
    // A null array fails every index, and so does any index when count is 0 or negative.
    return entries != nullptr && index >= 1 && index <= count;
}

void Zero (ConnectionEntry* entries, int32_t count)
{
    // A count of zero or less zeroes nothing.
    if (entries != nullptr && count > 0)
        std::fill (entries, entries + count, ConnectionEntry (0));
}
} // namespace

void ClearConnectionArrays (ConnectionEntry* a, ConnectionEntry* b, int32_t countA, int32_t countB)
{
    Zero (b, countB);
    Zero (a, countA);
}

int32_t IsConnectionSlotFree (int32_t index, uint8_t* isFree, const ConnectionEntry* entries, int32_t count)
{
    // Unlike the other queries this never reports an error: an index out of range or a null array
    // simply reads as not free.
    if (isFree != nullptr)
        *isFree = InRange (index, entries, count) && entries[index - 1] == 0;
    return kNoErr;
}

int32_t IsConnectionSlotUsed (int32_t index, uint8_t* isUsed, const ConnectionEntry* entries, int32_t count)
{
    if (! InRange (index, entries, count))
        return kErrConnectionIndex;
    if (isUsed != nullptr)
        *isUsed = entries[index - 1] != 0;
    return kNoErr;
}

int32_t ClearConnectionSlot (int32_t index, ConnectionEntry* entries, int32_t count)
{
    if (! InRange (index, entries, count))
        return kErrConnectionIndex;
    // Clearing a slot that is already free is an error, so a double disconnect is reported instead
    // of ignored.
    if (entries[index - 1] == 0)
        return kErrNotConnected;
    entries[index - 1] = 0;
    return kNoErr;
}

int32_t SetConnectionSlot (int32_t index, ConnectionEntry partner, ConnectionEntry* entries, int32_t count,
                           int32_t occupied)
{
    if (! InRange (index, entries, count))
        return kErrConnectionIndex;
    // Writing 0 always succeeds for an index in range and clears even a free slot. A non-zero
    // partner only goes into a free slot, so storing the same partner again still answers
    // `occupied`.
    if (entries[index - 1] != 0 && partner != 0)
        return occupied;
    entries[index - 1] = partner;
    return kNoErr;
}

int32_t SetInputConnectionSlot (int32_t index, ConnectionEntry partner, ConnectionEntry* entries, int32_t count)
{
    return SetConnectionSlot (index, partner, entries, count, kErrInputConnected);
}

int32_t SetOutputConnectionSlot (int32_t index, ConnectionEntry partner, ConnectionEntry* entries, int32_t count)
{
    return SetConnectionSlot (index, partner, entries, count, kErrOutputConnected);
}

//==============================================================================
int32_t FillDefaultAudioFormat (int16_t, int16_t, OfflineAudioFormat* format)
{
    if (format != nullptr)
    {
        format->first = 1;
        format->second = 2;
        format->third = 1;
        format->sampleRate = 44100.0f;
    }
    return kNoErr;
}

int32_t CheckAudioFormat (int16_t, int16_t, const OfflineAudioFormat* format)
{
    // The sample rate may be any non-zero value, including a negative one; only the three words
    // must match exactly.
    const bool supported = format != nullptr && format->first == 1 && format->second == 2 && format->third == 1
                        && format->sampleRate != 0.0f;
    return supported ? kNoErr : kErrAudioFormat;
}

//==============================================================================
void CopyOfflinePosition (const OfflineBufferRecord& from, OfflineBufferRecord& to)
{
    to.position[0] = from.position[0];
    to.position[1] = from.position[1];
}

void CopyOfflinePositionToAll (const OfflineBufferRecord& from, OfflineBufferRecord* const* records, int32_t count)
{
    // A null array or a count below 1 copies nothing, and null entries are skipped.
    for (int32_t i = 0; records != nullptr && i < count; ++i)
        if (records[i] != nullptr)
            CopyOfflinePosition (from, *records[i]);
}

void CopyFirstOfflinePositionToAll (OfflineBufferRecord* const* from, OfflineBufferRecord* const* records,
                                    int32_t count)
{
    if (from != nullptr && from[0] != nullptr)
        CopyOfflinePositionToAll (*from[0], records, count);
}

void PassOfflineFrameCount (int32_t* total, OfflineBufferRecord* const* inputs, int32_t inputCount,
                            OfflineBufferRecord* const* outputs, int32_t outputCount)
{
    // Without a first input nothing changes, not even the total.
    if (inputs == nullptr || inputCount < 1 || inputs[0] == nullptr)
        return;

    // Wrapping rather than overflowing: the total only counts frames on.
    const auto add = [] (int32_t a, int32_t b) { return int32_t (uint32_t (a) + uint32_t (b)); };
    // For example, with a total of 100, a first input of 64 frames and an output at 10, the total
    // becomes 164 and the output 74. Every input, including the first, then drops to 0.
    const int32_t frames = inputs[0]->frameCount;
    if (total != nullptr)
        *total = add (*total, frames);
    for (int32_t i = 0; outputs != nullptr && i < outputCount; ++i)
        if (outputs[i] != nullptr)
            outputs[i]->frameCount = add (outputs[i]->frameCount, frames);
    // Inputs are zeroed last, after their frame count has been read into a local, so the first
    // input's count is added before it is cleared.
    for (int32_t i = 0; i < inputCount; ++i)
        if (inputs[i] != nullptr)
            inputs[i]->frameCount = 0;
}
} // namespace rtas
