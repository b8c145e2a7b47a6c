#pragma once

#include "formats/aax/IACFUnknown.h"

// How wrappers reach host objects.  Both answer null (and take no reference)
// when the host has no such object; a non-null answer carries one reference.

// Asks object for the interface iid.
void* AAX_QueryHostInterface (IACFUnknown* object, const acfIID& iid);

// Has the host's component factory (found on hostRoot) create an object of
// class classId and answers its interface iid.  Throws ACFException
// (kACFErrNullPointer) when the host reports a factory but hands out null.
void* AAX_CreateHostObject (IACFUnknown* hostRoot, const acfCLSID& classId, const acfIID& iid);

// The host object behind a wrapper that is passed to the host (its first
// version); null for null or for an object that is no Wrapper.
template <class Wrapper, class Interface>
IACFUnknown* AAX_HostObjectOf (const Interface* wrapper) noexcept
{
    const auto* typed = dynamic_cast<const Wrapper*> (wrapper);
    return typed != nullptr ? typed->GetIUnknown() : nullptr;
}
