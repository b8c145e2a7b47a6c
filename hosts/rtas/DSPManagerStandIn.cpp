/*
 * Serves the host's DSP manager from one shared instance: each interface entry passes its name, a
 * default result, a body and its arguments to recorder.call, and the body changes the counters
 * under the state mutex. GetDSPManager, QueryInterface and AddRef raise the reference count and
 * Release lowers it. Processes are registered and unregistered, and free DSPs are handed out and
 * released. Anything given back that was never handed out, or a process registered twice, adds to
 * the unmatched count. leftovers and the getters read these counts for the test, and reset puts
 * everything back to its first state.
 */
#include "hosts/rtas/DSPManagerStandIn.h"

namespace rtas_host
{
DSPManagerStandIn& TheDSPManager()
{
    // A function-local static, built on first use; every export and test shares this one object.
    static DSPManagerStandIn manager;
    return manager;
}

void DSPManagerStandIn::setAvailable (bool isAvailable)
{
    std::lock_guard<std::mutex> guard (state);
    available = isAvailable;
}

int32_t DSPManagerStandIn::references() const
{
    std::lock_guard<std::mutex> guard (state);
    return referenceCount;
}

std::set<rtas::IProcess2*> DSPManagerStandIn::registeredProcesses() const
{
    std::lock_guard<std::mutex> guard (state);
    return registered;
}

std::set<rtas::DSPHandle> DSPManagerStandIn::freeDSPsHandedOut() const
{
    std::lock_guard<std::mutex> guard (state);
    return freeDSPs;
}

int32_t DSPManagerStandIn::unmatchedReleases() const
{
    std::lock_guard<std::mutex> guard (state);
    return unmatched;
}

// Only nonzero counts produce a line, so an empty result means nothing was left outstanding; a
// count driven below zero by extra releases produces no line.
std::vector<std::string> DSPManagerStandIn::leftovers() const
{
    std::lock_guard<std::mutex> guard (state);
    std::vector<std::string> lines;
    if (referenceCount > 0)
        lines.push_back (std::to_string (referenceCount) + " DSP manager references");
    if (! registered.empty())
        lines.push_back (std::to_string (registered.size()) + " DSP processes registered");
    if (! freeDSPs.empty())
        lines.push_back (std::to_string (freeDSPs.size()) + " free DSPs handed out");
    if (unmatched > 0)
        lines.push_back (std::to_string (unmatched) + " DSP manager releases of nothing");
    return lines;
}

void DSPManagerStandIn::reset()
{
    // The recorder is cleared before the lock is taken; the state mutex guards only the fields
    // below.
    recorder.clear();
    std::lock_guard<std::mutex> guard (state);
    available = true;
    referenceCount = 0;
    registered.clear();
    freeDSPs.clear();
    nextFreeDSP = kFirstFreeDSP;
    queuedFreeDSPs.clear();
    unmatched = 0;
    onUnregister = nullptr;
}

void DSPManagerStandIn::setOnUnregister (std::function<void (rtas::IProcess2*)> action)
{
    std::lock_guard<std::mutex> guard (state);
    onUnregister = std::move (action);
}

void DSPManagerStandIn::queueFreeDSPs (std::vector<rtas::DSPHandle> handles)
{
    std::lock_guard<std::mutex> guard (state);
    queuedFreeDSPs.insert (queuedFreeDSPs.end(), handles.begin(), handles.end());
}

rtas::IHostUnknown* DSPManagerStandIn::GetDSPManager()
{
    return recorder.call ("GetDSPManager", {}, static_cast<rtas::IHostUnknown*> (nullptr), [this] {
        std::lock_guard<std::mutex> guard (state);
        // An unavailable manager answers null and adds no reference.
        if (! available)
            return static_cast<rtas::IHostUnknown*> (nullptr);
        ++referenceCount;
        return static_cast<rtas::IHostUnknown*> (this);
    });
}

int32_t DSPManagerStandIn::QueryInterface (const rtas::HostGUID& iid, void** object)
{
    return recorder.call ("QueryInterface", {}, rtas::kHostNoInterface, [&] {
        // A null out-pointer gets no interface and nothing is written; otherwise the pointer is
        // nulled first, so a refused identifier leaves it null.
        if (object == nullptr)
            return rtas::kHostNoInterface;
        *object = nullptr;
        if (! (iid == rtas::kIID_DSPManager))
            return rtas::kHostNoInterface;
        std::lock_guard<std::mutex> guard (state);
        ++referenceCount;
        *object = static_cast<rtas::IHostUnknown*> (this);
        return int32_t (0);
    }, object);
}

uint32_t DSPManagerStandIn::AddRef()
{
    return recorder.call ("AddRef", {}, uint32_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        return uint32_t (++referenceCount);
    });
}

uint32_t DSPManagerStandIn::Release()
{
    // The count may go below zero while the answer stays at 0: from 1, two releases answer 0 and 0
    // and leave the count at -1.
    return recorder.call ("Release", {}, uint32_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        // The manager lives with the host; an extra release is counted, not fatal.
        return uint32_t (--referenceCount < 0 ? 0 : referenceCount);
    });
}

// These two only record the call and answer 0.
int32_t DSPManagerStandIn::Operation3() { return recorder.call ("Operation3", {}, int32_t (-1), [] { return 0; }); }
int32_t DSPManagerStandIn::Operation7() { return recorder.call ("Operation7", {}, int32_t (-1), [] { return 0; }); }

int32_t DSPManagerStandIn::RegisterDSPProcess (rtas::IProcess2* process)
{
    return recorder.call ("RegisterDSPProcess", {}, int32_t (-1), [=] {
        std::lock_guard<std::mutex> guard (state);
        // A null process is ignored; registering a process already in the set leaves the set as it
        // is and adds one to the unmatched count.
        if (process != nullptr && ! registered.insert (process).second)
            ++unmatched; // registered twice
        return 0;
    }, process);
}

int32_t DSPManagerStandIn::UnregisterDSPProcess (rtas::IProcess2* process, rtas::DSPHandle handle)
{
    return recorder.call ("UnregisterDSPProcess", {}, int32_t (-1), [=] {
        // The hook is copied under the lock and run after the lock is released, so it can call
        // back into the manager without deadlocking on the non-recursive mutex. It runs even for a
        // process that was never registered; the handle is only recorded.
        std::function<void (rtas::IProcess2*)> action;
        {
            std::lock_guard<std::mutex> guard (state);
            if (registered.erase (process) == 0)
                ++unmatched;
            action = onUnregister;
        }
        if (action)
            action (process);
        return 0;
    }, process, handle);
}

int32_t DSPManagerStandIn::SetUpDSPProcess (rtas::IProcess2* process)
{
    return recorder.call ("SetUpDSPProcess", {}, int32_t (-1), [] { return 0; }, process);
}

int32_t DSPManagerStandIn::NewFreeDSP (rtas::IProcessGroup* group, rtas::DSPHandle* handle)
{
    return recorder.call ("NewFreeDSP", {}, int32_t (-1), [=] {
        // A null out-pointer fails with -1 before the queue is touched.
        if (handle == nullptr)
            return -1;
        std::lock_guard<std::mutex> guard (state);
        // Queued handles come out first in FIFO order and do not advance the counter: after
        // queueing {7, 9}, the calls give 7, 9, 0x4400, 0x4401. Handles are kept in a set, so a
        // handle given out twice is held once.
        if (queuedFreeDSPs.empty())
            *handle = nextFreeDSP++;
        else
        {
            *handle = queuedFreeDSPs.front();
            queuedFreeDSPs.pop_front();
        }
        freeDSPs.insert (*handle);
        return 0;
    }, group, handle);
}

int32_t DSPManagerStandIn::ReleaseFreeDSP (rtas::DSPHandle handle)
{
    return recorder.call ("ReleaseFreeDSP", {}, int32_t (-1), [=] {
        std::lock_guard<std::mutex> guard (state);
        // Releasing a handle that is not held, including a second release, adds to the unmatched
        // count.
        if (freeDSPs.erase (handle) == 0)
            ++unmatched;
        return 0;
    }, handle);
}
} // namespace rtas_host
