/*
 * Supplies the process-wide Clock: a replacement installed with replaceClock, or else the system
 * clock, which is the Win32 tick count or std::chrono::steady_clock elsewhere.
 */
#include "platform/Clock.h"
#include "platform/ReplaceableSeam.h"

#if defined(_WIN32)
 #include "platform/win32/Win32Sync.h"
#else
 #include <chrono>
#endif

namespace orq
{
namespace
{
#if defined(_WIN32)
using SystemClock = win32::TickCountClock;
#else
class SteadyClock final : public Clock
{
public:
    uint32_t milliseconds() override
    {
        const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits, so the count wraps at 2^32 ms; the epoch is arbitrary,
        // so only differences between readings mean anything.
        return uint32_t (std::chrono::duration_cast<std::chrono::milliseconds> (elapsed).count());
    }
};

using SystemClock = SteadyClock;
#endif

ReplaceableSeam<Clock, SystemClock> seam;
} // namespace

Clock& currentClock() { return seam.current(); }

Clock* replaceClock (Clock* replacement) { return seam.replace (replacement); }
} // namespace orq
