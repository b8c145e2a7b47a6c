#include "platform/Clock.h"

#include <atomic>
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

std::atomic<Clock*> replacementClock { nullptr };
} // namespace

Clock& currentClock()
{
    static SteadyClock clock;
    auto* replacement = replacementClock.load();
    return replacement != nullptr ? *replacement : clock;
}

Clock* replaceClock (Clock* replacement)
{
    return replacementClock.exchange (replacement);
}
} // namespace orq
