#include "platform/Mutex.h"

#include <atomic>
#include <mutex>
#include <new>

namespace orq::platform
{
namespace
{
class SystemMutex final : public Mutex
{
public:
    void lock() override   { mutex.lock(); }
    void unlock() override { mutex.unlock(); }

private:
    std::recursive_mutex mutex;
};

std::unique_ptr<Mutex> createSystemMutex()
{
    return std::unique_ptr<Mutex> (new (std::nothrow) SystemMutex());
}

std::atomic<MutexFactory> mutexFactory { &createSystemMutex };
} // namespace

std::unique_ptr<Mutex> createMutex()
{
    return mutexFactory.load() ();
}

MutexFactory setMutexFactory (MutexFactory factory) noexcept
{
    return mutexFactory.exchange (factory != nullptr ? factory : &createSystemMutex);
}
} // namespace orq::platform
