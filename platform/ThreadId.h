#pragma once

#include <cstdint>

// The calling thread's identifier, like GetCurrentThreadId: never 0, so 0 can
// mean "no thread"; unique among the threads alive.
namespace orq::platform
{
uint32_t currentThreadId() noexcept;

using ThreadIdSource = uint32_t (*)();

// Replaces where currentThreadId comes from; null restores the system's.
// Returns the source in force before.
ThreadIdSource setThreadIdSource (ThreadIdSource source) noexcept;
} // namespace orq::platform
