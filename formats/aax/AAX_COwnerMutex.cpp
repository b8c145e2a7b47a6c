/*
 * Builds an owner mutex from a platform mutex, and takes and releases it while tracking the owning
 * thread. A nested Lock on the owning thread returns false without blocking, so only the outermost
 * holder unlocks.
 */
#include "formats/aax/AAX_COwnerMutex.h"

#include "platform/ThreadId.h"

#include <new>

std::unique_ptr<AAX_COwnerMutex> AAX_COwnerMutex::Create()
{
    auto mutex = orq::platform::createMutex();
    if (mutex == nullptr)
        return nullptr;
    // Null also when the allocation fails.
    return std::unique_ptr<AAX_COwnerMutex> (new (std::nothrow) AAX_COwnerMutex (std::move (mutex)));
}

bool AAX_COwnerMutex::Lock()
{
    const auto caller = orq::platform::currentThreadId();
    if (OwnerThread() == caller)
        return false;

    mutex->lock();
    ownerThread.store (caller, std::memory_order_release);
    return true;
}

void AAX_COwnerMutex::Unlock()
{
    if (OwnerThread() != orq::platform::currentThreadId())
        return;

    ownerThread.store (0, std::memory_order_release);
    mutex->unlock();
}
