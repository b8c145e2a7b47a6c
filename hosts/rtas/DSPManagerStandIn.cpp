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
} // namespace rtas_host
