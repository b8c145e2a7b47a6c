#pragma once

#include "formats/rtas/process/ConnectionTables.h"

namespace rtas
{
// A connection set-up with no operations of its own.
class PlugInConn
{
public:
    virtual ~PlugInConn() = default;
};

// The connections of an instance over two arrays that the caller owns.
class AS_Conn : public PlugInConn
{
public:
    // Zeroes the output array, then the input array.
    AS_Conn (int32_t inputCount, int32_t outputCount, ConnectionEntry* inputs, ConnectionEntry* outputs);

    virtual int32_t IsInputConnected (int32_t index, uint8_t* connected);
    virtual int32_t IsOutputConnected (int32_t index, uint8_t* connected);
    virtual int32_t IsOutputFree (int32_t index, uint8_t* isFree);
    virtual int32_t ConnectInput (int32_t index, ConnectionEntry partner);
    virtual int32_t DisconnectInput (int32_t index);
    virtual int32_t ConnectOutput (int32_t index, ConnectionEntry partner);
    virtual int32_t DisconnectOutput (int32_t index);
    virtual int32_t GetNumInputs (int16_t* count);
    virtual int32_t GetNumOutputs (int16_t* count);

private:
    int32_t inputCount, outputCount;
    ConnectionEntry* inputs;
    ConnectionEntry* outputs;
};
} // namespace rtas
