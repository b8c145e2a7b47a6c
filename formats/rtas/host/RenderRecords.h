#pragma once

#include <cstddef>
#include <cstdint>

namespace rtas
{
// What the host hands a render callback.  Both records are the host's; the
// library reads and writes only the fields below.

// The ports of one render call: at byte 8 the worker's first data block,
// from byte 12 one entry per port, each pointing at the port's buffer
// pointer (main inputs, then the side-chain input when there is one, then
// the outputs).  Widened: the data block and the entries are pointers.
struct RenderPortTable
{
    uint8_t hostHeader[8];
    void* dataBlock;
    void** firstPort;

    // Entry k of the port array.
    void** Port (int32_t k) noexcept
    {
        return reinterpret_cast<void***> (reinterpret_cast<uint8_t*> (this) + offsetof (RenderPortTable, firstPort))[k];
    }
};
static_assert (offsetof (RenderPortTable, dataBlock) == 8);
static_assert (sizeof (void*) != 4 || offsetof (RenderPortTable, firstPort) == 12);

// The call itself: at byte 12 the buffer every output plays when rendering
// fails, at byte 84 a value for the process, at byte 88 the frame count.
// Widened: the failure buffer is a pointer (pointer-aligned, so the later
// fields move by 8 bytes on a 64-bit host).
struct RenderCallRecord
{
    uint8_t hostHeader[12];
    void* failureBuffer;
    uint8_t hostMiddle[68];
    int32_t processValue;
    int32_t frameCount;
};
static_assert (sizeof (void*) != 4
               || (offsetof (RenderCallRecord, failureBuffer) == 12 && offsetof (RenderCallRecord, processValue) == 84
                   && offsetof (RenderCallRecord, frameCount) == 88));

// Frames rendered per call when the host does not give a count.
inline constexpr int32_t kDefaultRenderFrames = 32;

// More ports than a render call can name are refused.
inline constexpr int32_t kMaxRenderPorts = 256;
} // namespace rtas
