/*
 * Reference counts the host objects, registers each with the host state and answers QueryInterface
 * from a table of offers. Each offer maps an identifier to an interface and the object that owns
 * it: the object itself, or another object it keeps referenced until destruction. A successful
 * query adds a reference to the owner, so a child's interface keeps the child alive rather than
 * the parent.
 */
#include "hosts/aax/AaxHostObject.h"

namespace orq::aaxhost
{
AaxHostObjectBase::AaxHostObjectBase (std::shared_ptr<AaxHostState> hostState)
    : state (std::move (hostState))
{
}

AaxHostObjectBase::~AaxHostObjectBase()
{
    // Own offers are skipped, since releasing this object here would delete it again.
    for (auto& [iid, entry] : offers)
        if (entry.holder != this)
            entry.holder->releaseReference();
    state->leave (registeredAddress);
}

uint32_t AaxHostObjectBase::addReference() noexcept
{
    return references.fetch_add (1) + 1;
}

uint32_t AaxHostObjectBase::releaseReference()
{
    // fetch_sub returns the old count, so a release from 1 leaves 0 and deletes.
    const auto remaining = references.fetch_sub (1) - 1;
    if (remaining == 0)
        delete this;
    return remaining;
}

void AaxHostObjectBase::enterRegister (const void* interfaceAddress, const std::string& kind)
{
    registeredAddress = interfaceAddress;
    objectName = state->enter (interfaceAddress, *this, kind);
}

void AaxHostObjectBase::offer (const acfIID& iid, void* ownInterface)
{
    offers[iid] = { ownInterface, this };
}

void AaxHostObjectBase::offer (const acfIID& iid, AaxHostObjectBase& other, void* otherInterface)
{
    other.addReference();
    // The new reference is taken before the old one is dropped, so re-offering the same object
    // never reaches zero.
    if (auto old = offers.find (iid); old != offers.end() && old->second.holder != this)
        old->second.holder->releaseReference();
    offers[iid] = { otherInterface, &other };
}

AAX_Result AaxHostObjectBase::answerQuery (const acfIID& iid, void** outInterface)
{
    if (outInterface == nullptr)
        return kACFErrNullPointer;
    *outInterface = nullptr;

    const auto found = offers.find (iid);
    // The base identifier is always present. Other identifiers follow the test's script.
    const auto availability = iid == kAAXIID_ACFUnknown ? Availability::present : state->availabilityOf (iid);
    if (found == offers.end() || availability == Availability::absent)
        return kACFErrNoInterface;
    // No reference is added when the answer is a null pointer.
    if (availability == Availability::presentButNull)
        return AAX_SUCCESS;

    found->second.holder->addReference();
    *outInterface = found->second.interface;
    return AAX_SUCCESS;
}
} // namespace orq::aaxhost
