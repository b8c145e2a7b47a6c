/*
 * Creates mutexes through a replaceable factory held in an atomic function pointer, so a test can
 * swap it while other threads call createMutex. The POSIX form wraps std::recursive_mutex to give
 * the re-entrancy the header promises.
 */
#include "platform/Mutex.h"

#include <atomic>
#include <new>
#if defined(_WIN32)
 #include "platform/win32/Win32Sync.h"
#else
 #include <mutex>
#endif

namespace orq::platform
{
namespace
{
#if defined(_WIN32)
std::unique_ptr<Mutex> createSystemMutex() { return win32::createWin32Mutex(); }
#else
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
    // The nothrow new yields null when allocation fails, which createMutex passes on as the "no
    // mutex" case.
    return std::unique_ptr<Mutex> (new (std::nothrow) SystemMutex());
}
#endif

std::atomic<MutexFactory> mutexFactory { &createSystemMutex };
} // namespace

std::unique_ptr<Mutex> createMutex()
{
    // The factory is read once per call, so a swap affects only later calls.
    return mutexFactory.load() ();
}

MutexFactory setMutexFactory (MutexFactory factory) noexcept
{
    // Null maps to the system factory, so createMutex never calls through a null pointer.
    return mutexFactory.exchange (factory != nullptr ? factory : &createSystemMutex);
}
} // namespace orq::platform
