#pragma once

#include "hosts/aax/AaxHostObjects.h"

#include <memory>
#include <string>
#include <vector>

namespace orq::aaxhost
{
// The AAX host stand-in a test drives: a root interface (with component
// factory, automation delegate, controller and transport) and a view object,
// a script of which identifiers the host offers and what it answers, the
// record of every call, and an audit of the objects still alive.
class AaxHost
{
public:
    AaxHost();
    ~AaxHost();

    AaxHost (const AaxHost&) = delete;
    AaxHost& operator= (const AaxHost&) = delete;

    IACFUnknown* root() const noexcept;
    IACFUnknown* viewObject() const noexcept;

    void setAvailability (const acfIID& id, Availability availability) { hostState->setAvailability (id, availability); }
    void setAnswer (AAX_Result answer) { hostState->setAnswer (answer); }

    AaxHostState& state() noexcept { return *hostState; }
    std::vector<HostCall> operationCalls() const { return hostState->operationCalls(); }
    void clearCalls() { hostState->clearCalls(); }

    // Lets go of the host's own references (root and view object) and lists
    // every host object still alive: empty when the plug-in released all it took.
    std::vector<std::string> finishAndAudit();

private:
    std::shared_ptr<AaxHostState> hostState;
    HostRoot* hostRoot;
    HostViewObject* hostViewObject;
};
} // namespace orq::aaxhost
