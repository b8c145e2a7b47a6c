/*
 * Implements the shared reference count and interface lookup of the COM-style model. It also keeps
 * a library-wide count of live objects, which each constructor raises and each destructor lowers.
 */
#include "formats/rtas/dsp/DOAUnknown.h"

#include "formats/rtas/host/LibraryState.h"

namespace rtas::DOA
{
CUnknown::CUnknown (IUnknown* aggregating) : outer (aggregating) { ++TheLibraryState().values.liveObjectCount; }

CUnknown::~CUnknown() { --TheLibraryState().values.liveObjectCount; }

int32_t CUnknown::AnswerInterface (void* face, void** object)
{
    *object = face;
    NondelegatingAddRef();
    return 0;
}

int32_t CUnknown::NondelegatingQueryInterface (const HostGUID& iid, void** object)
{
    // A null out-pointer gets the no-interface status without being written; otherwise it is
    // cleared first, so a failed lookup leaves null.
    if (object == nullptr)
        return kHostNoInterface;
    *object = nullptr;
    if (iid == kIID_IUnknown)
        return AnswerInterface (static_cast<INondelegatingUnknown*> (this), object);
    return kHostNoInterface;
}

uint32_t CUnknown::NondelegatingAddRef() { return uint32_t (++references); }

uint32_t CUnknown::NondelegatingRelease()
{
    // Going from 1 to 0 deletes the object, after which no member may be read, so 0 is returned as
    // a literal rather than read from the count.
    if (--references == 0)
    {
        delete this;
        return 0;
    }
    return uint32_t (references);
}

int32_t CUnknown::OuterQueryInterface (const HostGUID& iid, void** object)
{
    return outer != nullptr ? outer->QueryInterface (iid, object) : NondelegatingQueryInterface (iid, object);
}

uint32_t CUnknown::OuterAddRef() { return outer != nullptr ? outer->AddRef() : NondelegatingAddRef(); }

uint32_t CUnknown::OuterRelease() { return outer != nullptr ? outer->Release() : NondelegatingRelease(); }

int32_t LiveObjectCount() { return TheLibraryState().values.liveObjectCount; }
} // namespace rtas::DOA
