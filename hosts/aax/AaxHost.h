#pragma once

#include "hosts/aax/AaxHostObjects.h"

#include <cstdint>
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
    std::vector<PostedPacket> postedPackets() const { return hostState->postedPackets(); }
    void clearCalls() { hostState->clearCalls(); }
    void setApplyRequests (bool apply) { hostState->setApplyRequests (apply); }
    void setRecording (bool on) { hostState->setRecording (on); }
    void setKeepPackets (bool keep) { hostState->setKeepPackets (keep); }
    void setProcessingSetup (const ProcessingSetup& setup) { hostState->setProcessingSetup (setup); }
    void setNativeView (int32_t kind, void* view) { hostState->setNativeView (kind, view); }

    // What the plug-in described through ACFRegisterPlugin on this host.
    PlugInDescription description() const { return hostState->description(); }

    // Runs an effect the plug-in created: takes a reference of the host's
    // own and attaches the effect to the root; answers AttachHost's result
    // (kACFErrNoInterface for an object that is no effect).  From then on
    // value requests are applied to it, and the root hands it to a GUI.
    AAX_Result hostEffect (IACFUnknown* effectObject);
    AAX_IACFEffectParameters_V2* effect() const { return hostState->hostedEffect(); }
    // Lets go of the host's reference (without detaching).
    void releaseEffect();

    // What a host does to save and restore a chunk of the hosted effect:
    // measure, then fill a record of exactly that size; apply; compare.
    AAX_Result saveChunk (AAX_CTypeID chunkId, std::vector<uint8_t>& outRecord);
    AAX_Result restoreChunk (AAX_CTypeID chunkId, const std::vector<uint8_t>& record);
    AAX_Result compareChunk (const std::vector<uint8_t>& record, bool& outEqual);

    // Lets go of the host's own references (effect, root and view object) and lists
    // every host object still alive: empty when the plug-in released all it took.
    std::vector<std::string> finishAndAudit();

private:
    std::shared_ptr<AaxHostState> hostState;
    HostRoot* hostRoot;
    HostViewObject* hostViewObject;
};
} // namespace orq::aaxhost
