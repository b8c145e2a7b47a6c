#pragma once

#include "platform/Clock.h"
#include "platform/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The Win32 side of the mutex, clock, thread-id and thread seams.
namespace orq::win32
{
// An unnamed Win32 mutex; null when Windows cannot create one.
std::unique_ptr<platform::Mutex> createWin32Mutex();

class TickCountClock final : public Clock
{
public:
    uint32_t milliseconds() override;
};

uint32_t win32ThreadId();

// runOnThreadWithStack: the stack size is the thread's reservation, not its
// first commitment (which the module's default reservation would round up).
bool runOnWin32Thread (std::size_t stackBytes, void (*body) (void*), void* context) noexcept;

// The calling thread's stack reservation in bytes: from the bottom of its
// allocation to the top its thread block names.
std::size_t win32ThreadStackReservation() noexcept;
} // namespace orq::win32
