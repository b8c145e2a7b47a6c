#include "hosts/aax/AaxHost.h"

#include <utility>

namespace orq::aaxhost
{
AaxHost::AaxHost()
    : hostState (std::make_shared<AaxHostState>()),
      hostRoot (new HostRoot (hostState)),
      hostViewObject (new HostViewObject (hostState))
{
}

AaxHost::~AaxHost()
{
    finishAndAudit();
}

IACFUnknown* AaxHost::root() const noexcept
{
    return hostRoot != nullptr ? hostRoot->interface() : nullptr;
}

IACFUnknown* AaxHost::viewObject() const noexcept
{
    return hostViewObject != nullptr ? hostViewObject->interface() : nullptr;
}

std::vector<std::string> AaxHost::finishAndAudit()
{
    if (auto* object = std::exchange (hostRoot, nullptr))
        object->releaseReference();
    if (auto* object = std::exchange (hostViewObject, nullptr))
        object->releaseReference();
    return hostState->liveObjects();
}
} // namespace orq::aaxhost
