#pragma once

#include "formats/rtas/process/ConnectionTables.h"

#include <cstdint>

namespace rtas
{
// An effect instance's input and output connection arrays, each `count`
// entries long (none while the arrays do not exist), with the host's
// connection operations and their codes.
struct EffectConnections
{
    ConnectionEntry* inputs = nullptr;
    ConnectionEntry* outputs = nullptr;
    int32_t count = 0;

    int32_t InputCount() const noexcept { return inputs != nullptr ? count : 0; }
    int32_t OutputCount() const noexcept { return outputs != nullptr ? count : 0; }

    int32_t IsInputConnected (int32_t input, uint8_t* connected) const
    {
        return IsConnectionSlotUsed (input, connected, inputs, InputCount());
    }
    int32_t IsOutputFree (int32_t output, uint8_t* free) const
    {
        return IsConnectionSlotFree (output, free, outputs, OutputCount());
    }
    int32_t IsOutputConnected (int32_t output, uint8_t* connected) const
    {
        return IsConnectionSlotUsed (output, connected, outputs, OutputCount());
    }
    int32_t ConnectInput (int32_t input, int32_t connection)
    {
        return SetInputConnectionSlot (input, Partner (connection), inputs, InputCount());
    }
    int32_t ConnectOutput (int32_t output, int32_t connection)
    {
        return SetOutputConnectionSlot (output, Partner (connection), outputs, OutputCount());
    }
    int32_t DisconnectInput (int32_t input) { return ClearConnectionSlot (input, inputs, InputCount()); }
    int32_t DisconnectOutput (int32_t output) { return ClearConnectionSlot (output, outputs, OutputCount()); }

    // The host's 32-bit connection word.
    static ConnectionEntry Partner (int32_t connection) noexcept { return ConnectionEntry (uint32_t (connection)); }
};
} // namespace rtas
