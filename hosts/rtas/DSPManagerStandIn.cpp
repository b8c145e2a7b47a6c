#include "hosts/rtas/DSPManagerStandIn.h"

namespace rtas_host
{
DSPManagerStandIn& TheDSPManager()
{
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

void DSPManagerStandIn::reset()
{
    recorder.clear();
    std::lock_guard<std::mutex> guard (state);
    available = true;
    referenceCount = 0;
}

rtas::IHostUnknown* DSPManagerStandIn::GetDSPManager()
{
    return recorder.call ("GetDSPManager", {}, static_cast<rtas::IHostUnknown*> (nullptr), [this] {
        std::lock_guard<std::mutex> guard (state);
        if (! available)
            return static_cast<rtas::IHostUnknown*> (nullptr);
        ++referenceCount;
        return static_cast<rtas::IHostUnknown*> (this);
    });
}

int32_t DSPManagerStandIn::QueryInterface (const rtas::HostGUID& iid, void** object)
{
    return recorder.call ("QueryInterface", {}, rtas::kHostNoInterface, [&] {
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
    return recorder.call ("Release", {}, uint32_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        // The manager lives with the host; an extra release is counted, not fatal.
        return uint32_t (--referenceCount < 0 ? 0 : referenceCount);
    });
}

int32_t DSPManagerStandIn::Operation3() { return recorder.call ("Operation3", {}, int32_t (-1), [] { return 0; }); }
int32_t DSPManagerStandIn::Operation7() { return recorder.call ("Operation7", {}, int32_t (-1), [] { return 0; }); }

int32_t DSPManagerStandIn::RegisterDSPProcess (void* process)
{
    return recorder.call ("RegisterDSPProcess", {}, int32_t (-1), [] { return 0; }, process);
}

int32_t DSPManagerStandIn::UnregisterDSPProcess (void* process)
{
    return recorder.call ("UnregisterDSPProcess", {}, int32_t (-1), [] { return 0; }, process);
}

int32_t DSPManagerStandIn::SetUpDSPProcess (void* process)
{
    return recorder.call ("SetUpDSPProcess", {}, int32_t (-1), [] { return 0; }, process);
}

int32_t DSPManagerStandIn::QueryGroup (void* processGroup, int32_t* out)
{
    return recorder.call ("QueryGroup", {}, int32_t (-1), [=] {
        if (out != nullptr)
            *out = 0;
        return 0;
    }, processGroup, out);
}

int32_t DSPManagerStandIn::Operation9 (int32_t value)
{
    return recorder.call ("Operation9", {}, int32_t (-1), [] { return 0; }, value);
}
} // namespace rtas_host
