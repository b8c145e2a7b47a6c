/*
 * Implements the reference counting and interface lookup behind the objects handed to the host.
 * Calls on a primary interface go to the outer object. When nothing aggregates the object, that
 * outer object is the private unknown, which forwards to the own-interface methods, so a derived
 * class overrides QueryOwnInterface to expose more interfaces. The last release runs the hook,
 * then deletes.
 */
#include "formats/aax/CACFUnknown.h"

#include "formats/aax/AAX_Identifiers.h"
#include "formats/aax/AAX_ModuleState.h"

using orq::platform::atomicDecrement;
using orq::platform::atomicIncrement;

// With no outer object, the object's own private unknown receives the forwarded calls.
CACFUnknown::CACFUnknown (IACFUnknown* outer)
    : outerUnknown (outer != nullptr ? outer : &privateUnknown)
{
    atomicIncrement (gACFLiveObjectCount);
}

// Runs also when a derived constructor throws, so the count stays true.
CACFUnknown::~CACFUnknown()
{
    atomicDecrement (gACFLiveObjectCount);
}

AAX_Result CACFUnknown::Reserved()
{
    return AAX_SUCCESS;
}

void CACFUnknown::FinalReleaseHook() {}

void CACFUnknown::DestroySelf()
{
    delete this;
}

AAX_Result CACFUnknown::QueryOwnInterface (const acfIID& iid, void** outInterface)
{
    if (outInterface == nullptr)
        return kACFErrNullPointer;

    *outInterface = nullptr;
    if (iid != kAAXIID_ACFUnknown)
        return kACFErrNoInterface;

    // The reference is taken through the private unknown, so it counts on this object even when
    // aggregated.
    privateUnknown.AddRef();
    *outInterface = static_cast<IACFUnknown*> (&privateUnknown);
    return AAX_SUCCESS;
}

uint32_t CACFUnknown::AddOwnReference()
{
    // The count starts at 0, so the first reference returns 1.
    return static_cast<uint32_t> (atomicIncrement (referenceCount));
}

uint32_t CACFUnknown::ReleaseOwnReference()
{
    // Only the decrement that reached zero destroys, whatever other threads do.
    const auto remaining = atomicDecrement (referenceCount);
    if (remaining == 0)
    {
        FinalReleaseHook();
        DestroySelf();
    }
    // The object may already be deleted here; only the local value is read.
    return static_cast<uint32_t> (remaining);
}

AAX_Result CACFUnknown::PrivateUnknown::QueryInterface (const acfIID& iid, void** outInterface)
{
    return owner->QueryOwnInterface (iid, outInterface);
}

uint32_t CACFUnknown::PrivateUnknown::AddRef()
{
    return owner->AddOwnReference();
}

uint32_t CACFUnknown::PrivateUnknown::Release()
{
    return owner->ReleaseOwnReference();
}
