#pragma once

// The processing context of the plug-in's components, as the effect
// description lays it out and the processing callback reads it.  Free of
// JUCE, so the description entry needs nothing else.

#include "formats/aax/AAX_Types.h"

namespace orq::aaxwrap
{
class JuceAAX_Processor;

// Field indexes of the context (each field is one pointer).
enum AlgorithmField : AAX_CFieldIndex
{
    inputChannelsField = 0,   // float* const*: the host's input channels
    outputChannelsField = 1,  // float* const*: the host's output channels
    bufferSizeField = 2,      // int32_t*: frames in this call
    bypassField = 3,          // int32_t*: the master bypass packet (port 3), non-zero when bypassed
    instanceField = 4,        // AlgorithmInstance*: private data, filled by FillFieldDefaults
    numAlgorithmFields
};

// The private data of instanceField: the effect the context belongs to.
// 64-bit: a pointer, so 8 bytes where a 32-bit build had 4.
struct AlgorithmInstance
{
    JuceAAX_Processor* processor;
};

static_assert (sizeof (AlgorithmInstance) == sizeof (void*), "the instance field holds exactly one pointer");

// The bypass arrives on the data port of the same number.
constexpr AAX_CFieldIndex bypassPort = bypassField;
constexpr uint32_t bypassPortSize = sizeof (int32_t);
constexpr int32_t bypassPortType = 1;
constexpr int32_t instanceDataOptions = 0;

// The processing callback registered for every component.
void algorithmProcessCallback (void* const instancesBegin[], const void* instancesEnd);
} // namespace orq::aaxwrap
