#pragma once

// The host's DSP manager (DSPManager.dll) as the tests see it: a COM-style
// object handed out by GetDSPManager, answering the manager's interface
// identifier, with its references counted.

#include "formats/rtas/DSPManagerInterface.h"
#include "hosts/rtas/StandInRecorder.h"

#include <mutex>

namespace rtas_host
{
class DSPManagerStandIn final : public rtas::IHostDSPManager
{
public:
    ~DSPManagerStandIn() override = default;

    StandInRecorder recorder;

    // Without the manager, GetDSPManager gives null.
    void setAvailable (bool available);

    // References handed out and not yet released.
    int32_t references() const;

    void reset();

    rtas::IHostUnknown* GetDSPManager();

    int32_t QueryInterface (const rtas::HostGUID& iid, void** object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    // The manager's own operations: recorded, answering 0.
    int32_t Operation3() override;
    int32_t RegisterDSPProcess (void* process) override;
    int32_t UnregisterDSPProcess (void* process) override;
    int32_t SetUpDSPProcess (void* process) override;
    int32_t Operation7() override;
    int32_t QueryGroup (void* processGroup, int32_t* out) override;
    int32_t Operation9 (int32_t value) override;

private:
    mutable std::mutex state;
    bool available = true;
    int32_t referenceCount = 0;
};

DSPManagerStandIn& TheDSPManager();
} // namespace rtas_host
