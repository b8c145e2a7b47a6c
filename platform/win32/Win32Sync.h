#pragma once

#include "platform/Clock.h"
#include "platform/Mutex.h"

#include <cstdint>
#include <memory>

// The Win32 side of the mutex, clock and thread-id seams.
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
} // namespace orq::win32
