/*
 * Runs the processing callback. For each context instance the host passes, it reads the effect out
 * of the private field and calls its process with the context's channels, frame count and bypass
 * state.
 */
#include "formats/aax/wrapper/AaxAlgorithm.h"

#include "formats/aax/wrapper/JuceAAX_Processor.h"

#include <cstring>

namespace orq::aaxwrap
{
namespace
{
// A field's int32 value, or fallback without one.
int32_t readInt32 (const void* field, int32_t fallback) noexcept
{
    // A missing field gives the fallback, so no buffer-size field means 0 frames.
    if (field == nullptr)
        return fallback;
    int32_t value = 0;
    // Copied bytewise, so the field needs no int32 alignment.
    std::memcpy (&value, field, sizeof (value));
    return value;
}
} // namespace

void algorithmProcessCallback (void* const instancesBegin[], const void* instancesEnd)
{
    if (instancesBegin == nullptr)
        return;

    // Walks the pointers from begin while they are below end, so end is one past the last and
    // equal pointers mean no instances.
    for (auto* const* instance = instancesBegin; static_cast<const void*> (instance) < instancesEnd; ++instance)
    {
        const auto* fields = static_cast<void* const*> (*instance);
        // A context without fields or without private data is skipped, and the rest still run.
        if (fields == nullptr || fields[instanceField] == nullptr)
            continue;

        AlgorithmInstance owner {};
        std::memcpy (&owner, fields[instanceField], sizeof (owner));
        if (owner.processor == nullptr)
            continue;

        // Example: a buffer-size field pointing at 256 and a bypass field at 1 give process 256
        // frames, bypassed; an absent bypass field means not bypassed.
        owner.processor->process (static_cast<float* const*> (fields[inputChannelsField]),
                                  static_cast<float* const*> (fields[outputChannelsField]),
                                  readInt32 (fields[bufferSizeField], 0),
                                  readInt32 (fields[bypassField], 0) != 0);
    }
}
} // namespace orq::aaxwrap
