#pragma once

#include "formats/aax/IACFUnknown.h"
#include "platform/Atomics.h"

// Implementation base of every object this library hands to the host:
// reference counted, aggregatable, and counted in gACFLiveObjectCount for
// its whole life.  A host-visible class derives first from its primary host
// interface and then from this class (see CACFObject below).
class CACFUnknown
{
public:
    // outer: the object that receives the primary interface's IACFUnknown
    // calls when aggregated; null makes the object its own outer object.
    explicit CACFUnknown (IACFUnknown* outer = nullptr);
    virtual ~CACFUnknown();

    CACFUnknown (const CACFUnknown&) = delete;
    CACFUnknown& operator= (const CACFUnknown&) = delete;

    virtual AAX_Result Reserved();
    // Runs when the last reference goes, before the object destroys itself.
    virtual void FinalReleaseHook();
    virtual void DestroySelf();
    // Hands out the interface for iid with a reference taken, or answers
    // kACFErrNoInterface; the base knows only kAAXIID_ACFUnknown.
    virtual AAX_Result QueryOwnInterface (const acfIID& iid, void** outInterface);
    virtual uint32_t AddOwnReference();
    virtual uint32_t ReleaseOwnReference();

protected:
    IACFUnknown* GetOuter() const noexcept { return outerUnknown; }

private:
    // The object's own IACFUnknown: what the outer object is when nobody
    // aggregates this one.
    class PrivateUnknown final : public IACFUnknown
    {
    public:
        explicit PrivateUnknown (CACFUnknown& owner) noexcept : owner (&owner) {}
        AAX_Result QueryInterface (const acfIID& iid, void** outInterface) override;
        uint32_t AddRef() override;
        uint32_t Release() override;

    private:
        CACFUnknown* owner;
    };

    orq::platform::AtomicCount referenceCount { 0 };
    IACFUnknown* outerUnknown;
    PrivateUnknown privateUnknown { *this };
};

// A host-visible object whose primary interface is Primary (a host interface
// derived from IACFUnknown): the primary interface's IACFUnknown operations
// go to the outer object.
template <class Primary>
class CACFObject : public Primary, public CACFUnknown
{
public:
    explicit CACFObject (IACFUnknown* outer = nullptr) : CACFUnknown (outer) {}

    AAX_Result QueryInterface (const acfIID& iid, void** outInterface) override
    {
        return GetOuter()->QueryInterface (iid, outInterface);
    }
    uint32_t AddRef() override  { return GetOuter()->AddRef(); }
    uint32_t Release() override { return GetOuter()->Release(); }

protected:
    // For QueryOwnInterface overrides: hands out the primary interface.
    AAX_Result HandOutPrimaryInterface (void** outInterface)
    {
        Primary* primary = this;
        primary->AddRef();
        *outInterface = primary;
        return AAX_SUCCESS;
    }
};
