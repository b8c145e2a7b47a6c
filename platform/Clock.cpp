#include "platform/Clock.h"
#include "platform/ReplaceableSeam.h"

#include <chrono>

namespace orq
{
namespace
{
class SteadyClock final : public Clock
{
public:
    uint32_t milliseconds() override
    {
        const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
        return uint32_t (std::chrono::duration_cast<std::chrono::milliseconds> (elapsed).count());
    }
};

ReplaceableSeam<Clock, SteadyClock> seam;
} // namespace

Clock& currentClock() { return seam.current(); }

Clock* replaceClock (Clock* replacement) { return seam.replace (replacement); }
} // namespace orq
