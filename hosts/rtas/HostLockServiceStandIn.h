#pragma once

#include "formats/rtas/host/DAEInterface.h"
#include "hosts/rtas/StandInRecorder.h"

#include <map>
#include <mutex>
#include <string>

namespace rtas_host
{
// The engine's lock service: locks are counted, not real; a test sets the
// version and reads what was created, held and destroyed.
class HostLockServiceStandIn final : public rtas::IHostLockService
{
public:
    StandInRecorder recorder;

    void setVersion (int32_t version);
    size_t liveLockCount() const;
    int32_t lockDepth (void* lock) const;
    std::string lockName (void* lock) const;
    void reset();

    int32_t GetVersion() override;
    void* CreateLock() override;
    int32_t DestroyLock (void* lock) override;
    int32_t Lock (void* lock) override;
    uint8_t TryLock (void* lock) override;
    int32_t Unlock (void* lock) override;
    void* CreateNamedLock (const char* name) override;

private:
    struct HostLock
    {
        std::string name;
        int32_t depth = 0;
    };

    void* newLock (std::string name);

    mutable std::mutex state;
    int32_t version = 2;
    uintptr_t nextLock = 0x7000;
    std::map<void*, HostLock> locks;
};
} // namespace rtas_host
