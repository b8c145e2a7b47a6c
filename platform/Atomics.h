#pragma once

#include <atomic>
#include <cstdint>

// Interlocked 32-bit counts (reference counts, live-object counts).  Each
// operation returns the value that the atomic operation itself produced, so a
// caller decides on that value and never on a second read.
namespace orq::platform
{
using AtomicCount = std::atomic<int32_t>;

static_assert (AtomicCount::is_always_lock_free, "interlocked counts must not take a lock");

// Adds one and returns the new value.
inline int32_t atomicIncrement (AtomicCount& count) noexcept
{
    return count.fetch_add (1, std::memory_order_acq_rel) + 1;
}

// Subtracts one and returns the new value.
inline int32_t atomicDecrement (AtomicCount& count) noexcept
{
    return count.fetch_sub (1, std::memory_order_acq_rel) - 1;
}
} // namespace orq::platform
