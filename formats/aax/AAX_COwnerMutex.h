#pragma once

#include "platform/Mutex.h"

#include <atomic>
#include <cstdint>
#include <memory>

// A re-entrant lock that knows its owner thread: a thread that already owns
// it passes through without locking again.  The owner is written only by
// the thread that holds the mutex, and read by any thread.
class AAX_COwnerMutex
{
public:
    // Null when the system cannot make a mutex; callers then run unlocked.
    static std::unique_ptr<AAX_COwnerMutex> Create();

    // True when this call took the mutex (false when the caller already owned it).
    bool Lock();
    // Lets go of a lock that Lock took, when the caller is the owner.
    void Unlock();

    uint32_t OwnerThread() const noexcept { return ownerThread.load (std::memory_order_acquire); }

private:
    explicit AAX_COwnerMutex (std::unique_ptr<orq::platform::Mutex> mutex) : mutex (std::move (mutex)) {}

    std::atomic<uint32_t> ownerThread { 0 };   // 0: free
    std::unique_ptr<orq::platform::Mutex> mutex;
};

// Holds an owner mutex (if there is one) for one scope.
class AAX_COwnerLock
{
public:
    explicit AAX_COwnerLock (AAX_COwnerMutex* mutex) : mutex (mutex), locked (mutex != nullptr && mutex->Lock()) {}
    ~AAX_COwnerLock()
    {
        if (locked)
            mutex->Unlock();
    }

    AAX_COwnerLock (const AAX_COwnerLock&) = delete;
    AAX_COwnerLock& operator= (const AAX_COwnerLock&) = delete;

private:
    AAX_COwnerMutex* mutex;
    bool locked;
};
