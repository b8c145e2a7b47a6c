#pragma once

// The host's DSP manager (DSPManager.dll) as the tests see it: a COM-style
// object handed out by GetDSPManager, answering the manager's interface
// identifier, with its references counted, the DSP processes registered and
// the free DSPs handed out recorded until they are given back.

#include "formats/rtas/host/DSPManagerInterface.h"
#include "hosts/rtas/StandInRecorder.h"

#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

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

    // DSP processes registered and not unregistered, free DSPs handed out
    // and not released: what a test must leave empty.
    std::set<rtas::IProcess2*> registeredProcesses() const;
    std::set<rtas::DSPHandle> freeDSPsHandedOut() const;
    std::vector<std::string> leftovers() const;

    // Releases that matched nothing the manager gave out.
    int32_t unmatchedReleases() const;

    // The DSPs NewFreeDSP hands out next, in order (a host hands out the
    // DSP-card interface's records); after them it numbers its own.
    void queueFreeDSPs (std::vector<rtas::DSPHandle> handles);

    // What else the manager does with a process it unregisters (a host may
    // take it off its DSP); nothing at first.
    void setOnUnregister (std::function<void (rtas::IProcess2*)> action);

    void reset();

    rtas::IHostUnknown* GetDSPManager();

    int32_t QueryInterface (const rtas::HostGUID& iid, void** object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    // The manager's own operations, recorded.  A null process is recorded
    // but never registered; free DSPs are numbered from kFirstFreeDSP.
    int32_t Operation3() override;
    int32_t RegisterDSPProcess (rtas::IProcess2* process) override;
    int32_t UnregisterDSPProcess (rtas::IProcess2* process, rtas::DSPHandle handle) override;
    int32_t SetUpDSPProcess (rtas::IProcess2* process) override;
    int32_t Operation7() override;
    int32_t NewFreeDSP (rtas::IProcessGroup* group, rtas::DSPHandle* handle) override;
    int32_t ReleaseFreeDSP (rtas::DSPHandle handle) override;

    static constexpr rtas::DSPHandle kFirstFreeDSP = 0x4400;

private:
    std::function<void (rtas::IProcess2*)> onUnregister;
    mutable std::mutex state;
    bool available = true;
    int32_t referenceCount = 0;
    std::set<rtas::IProcess2*> registered;
    std::set<rtas::DSPHandle> freeDSPs;
    rtas::DSPHandle nextFreeDSP = kFirstFreeDSP;
    std::deque<rtas::DSPHandle> queuedFreeDSPs;
    int32_t unmatched = 0;
};

DSPManagerStandIn& TheDSPManager();
} // namespace rtas_host
