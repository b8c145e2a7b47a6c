/*
 * Gives a test one owner for a scripted AAX host: the shared host state, a root object and a view
 * object. Hosting an effect keeps a reference to the effect in the state and attaches the effect
 * to the root. The chunk methods pass records between the test and that effect. finishAndAudit
 * lets go of everything the host holds and reports which objects are still alive, and the
 * destructor runs it again.
 */
#include "hosts/aax/AaxHost.h"

#include <utility>

namespace orq::aaxhost
{
// Each object starts with one reference, which this class holds. The state is shared, so it
// outlives the host while the plug-in still keeps objects.
AaxHost::AaxHost()
    : hostState (std::make_shared<AaxHostState>()),
      hostRoot (new HostRoot (hostState)),
      hostViewObject (new HostViewObject (hostState))
{
}

AaxHost::~AaxHost()
{
    // If a test already called finishAndAudit, both pointers are null by now, so the root and view
    // object are not released twice.
    finishAndAudit();
}

IACFUnknown* AaxHost::root() const noexcept
{
    // Answers null once finishAndAudit has let go of the root.
    return hostRoot != nullptr ? hostRoot->interface() : nullptr;
}

IACFUnknown* AaxHost::viewObject() const noexcept
{
    return hostViewObject != nullptr ? hostViewObject->interface() : nullptr;
}

AAX_Result AaxHost::hostEffect (IACFUnknown* effectObject)
{
    // Any effect hosted earlier is released first, even when the new object then fails the query.
    releaseEffect();
    void* queried = nullptr;
    if (effectObject == nullptr || effectObject->QueryInterface (kAAXIID_EffectParametersV2, &queried) != AAX_SUCCESS
        || queried == nullptr)
        return kACFErrNoInterface;

    // The reference that QueryInterface added becomes the host's own; releaseEffect gives it back.
    auto* hosted = static_cast<AAX_IACFEffectParameters_V2*> (queried);
    hostState->setHostedEffect (hosted);
    // Once the effect is in the state, the root answers effect-parameter queries with it, so the
    // plug-in can find it through the root it was given.
    return hosted->AttachHost (root());
}

void AaxHost::releaseEffect()
{
    if (auto* hosted = hostState->takeHostedEffect())
        hosted->Release();
}

AAX_Result AaxHost::saveChunk (AAX_CTypeID chunkId, std::vector<uint8_t>& outRecord)
{
    auto* hosted = effect();
    if (hosted == nullptr)
        return kAAXErrNullObject;

    int32_t size = 0;
    if (const auto result = hosted->MeasureChunk (chunkId, &size); result != AAX_SUCCESS)
        return result;
    // A negative size would wrap in the size_t cast below.
    if (size < 0)
        return kAAXErrChunkSize;

    // The record is header plus payload, zero-filled: a measured size of 10 gives
    // kAAXChunkHeaderSize + 10 bytes. fSize and fChunkID are set so the plug-in sees the capacity
    // and the id.
    outRecord.assign (static_cast<size_t> (kAAXChunkHeaderSize + size), 0);
    auto* chunk = reinterpret_cast<AAX_SChunkBuffer*> (outRecord.data());
    chunk->fSize = size;
    chunk->fChunkID = chunkId;
    return hosted->FillChunk (chunkId, chunk);
}

AAX_Result AaxHost::restoreChunk (AAX_CTypeID chunkId, const std::vector<uint8_t>& record)
{
    auto* hosted = effect();
    // A record too short to hold a header is refused before the cast reads it.
    if (hosted == nullptr || record.size() < size_t (kAAXChunkHeaderSize))
        return kAAXErrNullObject;
    return hosted->ApplyChunk (chunkId, reinterpret_cast<const AAX_SChunkBuffer*> (record.data()));
}

AAX_Result AaxHost::compareChunk (const std::vector<uint8_t>& record, bool& outEqual)
{
    auto* hosted = effect();
    if (hosted == nullptr || record.size() < size_t (kAAXChunkHeaderSize))
        return kAAXErrNullObject;
    return hosted->CompareChunk (reinterpret_cast<const AAX_SChunkBuffer*> (record.data()), &outEqual);
}

std::vector<std::string> AaxHost::finishAndAudit()
{
    releaseEffect();
    // std::exchange nulls the member, so a later call skips it.
    if (auto* object = std::exchange (hostRoot, nullptr))
        object->releaseReference();
    if (auto* object = std::exchange (hostViewObject, nullptr))
        object->releaseReference();
    // Each object removes its entry when destroyed, so this lists only objects the plug-in still
    // holds.
    return hostState->liveObjects();
}
} // namespace orq::aaxhost
