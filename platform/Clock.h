#pragma once

#include <cstdint>

namespace orq
{
// Seam for the millisecond tick counter (GetTickCount): milliseconds since an
// arbitrary start, wrapping at 2^32.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual uint32_t milliseconds() = 0;
};

Clock& currentClock();
Clock* replaceClock (Clock* replacement);
} // namespace orq
