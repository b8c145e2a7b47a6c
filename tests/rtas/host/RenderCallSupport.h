/*
 * Builds the memory a host hands an adaptor for one render call: a port table whose entries each
 * point at a slot holding that port's float buffer, plus a call record whose failure buffer has
 * `frames` samples. The constructor fills the table from the buffers once, so the vectors must not
 * be resized afterwards, because the entries and the table pointer point into them. The raw
 * storage has room for at least 16 entries after the table header, and it starts zeroed.
 */
#pragma once

#include "formats/rtas/host/RenderRecords.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rtas_test
{
// A host's render call over an adaptor's description data: a buffer of
// `frames` samples per port, and the host's failure buffer.
struct HostRenderCall
{
    HostRenderCall (void* dataBlock, int32_t ports, int32_t frames = 1)
        : buffers (size_t (ports), std::vector<float> (size_t (frames))), bufferOf (size_t (ports)),
          storage (sizeof (rtas::RenderPortTable) + size_t (std::max (ports, 16)) * sizeof (void*), 0),
          failure (size_t (frames), 0.0f)
    {
        // The table lives in the byte vector so that it can hold more port entries than the struct
        // declares; storage is never resized, so this pointer stays valid.
        table = reinterpret_cast<rtas::RenderPortTable*> (storage.data());
        table->dataBlock = dataBlock;
        for (int32_t k = 0; k < ports; ++k)
        {
            bufferOf[size_t (k)] = buffer (k);
            // Each entry points at the slot in bufferOf, not at the samples, so a reader must
            // dereference twice; target(k) returns what that slot holds.
            entry (k) = &bufferOf[size_t (k)];
        }
        call.failureBuffer = failure.data();
        call.frameCount = 512;
        call.processValue = 77;
    }

    // Treats firstPort as the first of consecutive pointer slots and returns a reference, so the
    // constructor can write entry k in place.
    void**& entry (int32_t k) { return reinterpret_cast<void***> (&table->firstPort)[k]; }
    void* target (int32_t k) { return bufferOf[size_t (k)]; }
    float* buffer (int32_t k) { return buffers[size_t (k)].data(); }
    float* failureBuffer() { return failure.data(); }

    std::vector<std::vector<float>> buffers;
    std::vector<void*> bufferOf;
    std::vector<uint8_t> storage;
    rtas::RenderPortTable* table;
    rtas::RenderCallRecord call {};
    std::vector<float> failure;
};
} // namespace rtas_test
