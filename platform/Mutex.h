#pragma once

#include <memory>

// A re-entrant mutex like an unnamed Win32 mutex: the owning thread may lock
// it again, and waiting has no time limit.  Creation can fail, so callers
// must cope with having no mutex; tests replace the factory to make it fail.
namespace orq::platform
{
class Mutex
{
public:
    virtual ~Mutex() = default;

    // Waits until the mutex is free or already held by this thread.
    virtual void lock() = 0;
    // Gives up one level of ownership; only the owning thread may call it.
    virtual void unlock() = 0;
};

// A new mutex, or null when the system cannot create one.
std::unique_ptr<Mutex> createMutex();

using MutexFactory = std::unique_ptr<Mutex> (*)();

// Replaces how createMutex makes mutexes; null restores the system's.
// Returns the factory in force before.
MutexFactory setMutexFactory (MutexFactory factory) noexcept;
} // namespace orq::platform
