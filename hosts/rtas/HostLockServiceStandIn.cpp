/*
 * Stands in for the engine's lock service. Locks are records in a map keyed by made-up handle
 * addresses, and each record holds a name and a hold depth; one mutex guards the map, the version
 * and the handle counter. Each interface method hands the recorder the call's name, an argument
 * text, a value of its return type and a lambda that does the work. The helpers above them let a
 * test set the version and read back counts, depths and names without going through the recorder.
 */
#include "hosts/rtas/HostLockServiceStandIn.h"

namespace rtas_host
{
void HostLockServiceStandIn::setVersion (int32_t newVersion)
{
    std::lock_guard<std::mutex> guard (state);
    version = newVersion;
}

size_t HostLockServiceStandIn::liveLockCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return locks.size();
}

int32_t HostLockServiceStandIn::lockDepth (void* lock) const
{
    std::lock_guard<std::mutex> guard (state);
    auto found = locks.find (lock);
    // -1 marks an unknown handle, apart from depth 0, which is a lock that exists but is not held.
    return found != locks.end() ? found->second.depth : -1;
}

std::string HostLockServiceStandIn::lockName (void* lock) const
{
    std::lock_guard<std::mutex> guard (state);
    auto found = locks.find (lock);
    return found != locks.end() ? found->second.name : std::string();
}

void HostLockServiceStandIn::reset()
{
    std::lock_guard<std::mutex> guard (state);
    recorder.clear();
    // These are the same starting values as the member initialisers, so after a reset the first
    // new handle is 0x7010 again.
    version = 2;
    nextLock = 0x7000;
    locks.clear();
}

void* HostLockServiceStandIn::newLock (std::string name)
{
    std::lock_guard<std::mutex> guard (state);
    // Pre-increment by 0x10 makes the first handle 0x7010 and the next 0x7020; no handle is null,
    // and none is ever dereferenced here.
    auto* lock = reinterpret_cast<void*> (nextLock += 0x10);
    locks[lock] = { std::move (name), 0 };
    return lock;
}

int32_t HostLockServiceStandIn::GetVersion()
{
    return recorder.call ("GetVersion", {}, int32_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        return version;
    });
}

void* HostLockServiceStandIn::CreateLock()
{
    // No guard in this lambda, since newLock takes the state mutex itself.
    return recorder.call ("CreateLock", {}, static_cast<void*> (nullptr), [this] { return newLock ({}); });
}

void* HostLockServiceStandIn::CreateNamedLock (const char* name)
{
    // A null name is stored as empty text, the same as an unnamed CreateLock.
    const std::string text = name != nullptr ? name : "";
    return recorder.call ("CreateNamedLock", text, static_cast<void*> (nullptr), [this, text] { return newLock (text); },
                          name);
}

int32_t HostLockServiceStandIn::DestroyLock (void* lock)
{
    return recorder.call ("DestroyLock", {}, int32_t (-1), [this, lock] {
        std::lock_guard<std::mutex> guard (state);
        // Destroying an unknown or already destroyed handle gives -1; a lock that is still held is
        // destroyed anyway, and its depth is discarded.
        return locks.erase (lock) > 0 ? int32_t (0) : int32_t (-1);
    }, lock);
}

int32_t HostLockServiceStandIn::Lock (void* lock)
{
    return recorder.call ("Lock", {}, int32_t (-1), [this, lock] {
        std::lock_guard<std::mutex> guard (state);
        auto found = locks.find (lock);
        if (found == locks.end())
            return int32_t (-1);
        // Locks never block or exclude: each Lock from any thread just adds one, so two Locks give
        // depth 2 and need two Unlocks.
        ++found->second.depth;
        return int32_t (0);
    }, lock);
}

uint8_t HostLockServiceStandIn::TryLock (void* lock)
{
    return recorder.call ("TryLock", {}, uint8_t (0), [this, lock] {
        std::lock_guard<std::mutex> guard (state);
        auto found = locks.find (lock);
        if (found == locks.end())
            return uint8_t (0);
        // On a known lock TryLock always succeeds, exactly as Lock does.
        ++found->second.depth;
        return uint8_t (1);
    }, lock);
}

int32_t HostLockServiceStandIn::Unlock (void* lock)
{
    return recorder.call ("Unlock", {}, int32_t (-1), [this, lock] {
        std::lock_guard<std::mutex> guard (state);
        auto found = locks.find (lock);
        // Depth never goes below zero: unlocking a lock that is not held gives -1 and leaves the
        // depth at 0.
        if (found == locks.end() || found->second.depth == 0)
            return int32_t (-1);
        --found->second.depth;
        return int32_t (0);
    }, lock);
}
} // namespace rtas_host
