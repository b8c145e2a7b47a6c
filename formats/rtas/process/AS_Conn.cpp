/*
 * Forwards each connection query and change of an instance to the shared slot helpers, passing the
 * input or output array with its count. The caller owns both arrays, and each must hold at least
 * the count given for it. The object keeps only the pointers and the counts, and clears the arrays
 * once when it is constructed.
 */
#include "formats/rtas/process/AS_Conn.h"

#include "formats/rtas/host/ErrorCodes.h"

namespace rtas
{
AS_Conn::AS_Conn (int32_t numInputs, int32_t numOutputs, ConnectionEntry* inputEntries, ConnectionEntry* outputEntries)
    : inputCount (numInputs), outputCount (numOutputs), inputs (inputEntries), outputs (outputEntries)
{
    ClearConnectionArrays (inputs, outputs, inputCount, outputCount);
}

int32_t AS_Conn::IsInputConnected (int32_t index, uint8_t* connected)
{
    return IsConnectionSlotUsed (index, connected, inputs, inputCount);
}

int32_t AS_Conn::IsOutputConnected (int32_t index, uint8_t* connected)
{
    return IsConnectionSlotUsed (index, connected, outputs, outputCount);
}

// Only outputs have a free-slot query.
int32_t AS_Conn::IsOutputFree (int32_t index, uint8_t* isFree)
{
    return IsConnectionSlotFree (index, isFree, outputs, outputCount);
}

int32_t AS_Conn::ConnectInput (int32_t index, ConnectionEntry partner)
{
    return SetInputConnectionSlot (index, partner, inputs, inputCount);
}

int32_t AS_Conn::DisconnectInput (int32_t index)
{
    return ClearConnectionSlot (index, inputs, inputCount);
}

int32_t AS_Conn::ConnectOutput (int32_t index, ConnectionEntry partner)
{
    return SetOutputConnectionSlot (index, partner, outputs, outputCount);
}

int32_t AS_Conn::DisconnectOutput (int32_t index)
{
    return ClearConnectionSlot (index, outputs, outputCount);
}

// The count is narrowed to 16 bits. A null pointer is skipped, and the call still returns kNoErr.
int32_t AS_Conn::GetNumInputs (int16_t* count)
{
    if (count != nullptr)
        *count = int16_t (inputCount);
    return kNoErr;
}

int32_t AS_Conn::GetNumOutputs (int16_t* count)
{
    if (count != nullptr)
        *count = int16_t (outputCount);
    return kNoErr;
}
} // namespace rtas
