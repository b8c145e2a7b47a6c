#pragma once

#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_Identifiers.h"
#include "hosts/aax/AaxHostState.h"

#include <atomic>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace orq::aaxhost
{
// What every stand-in host object shares: a reference count (1 for its
// creator), an entry in the host's register of live objects, and a table of
// what it answers to QueryInterface.
class AaxHostObjectBase
{
public:
    virtual ~AaxHostObjectBase();

    AaxHostObjectBase (const AaxHostObjectBase&) = delete;
    AaxHostObjectBase& operator= (const AaxHostObjectBase&) = delete;

    uint32_t referenceCount() const noexcept { return references.load(); }
    const std::string& name() const noexcept { return objectName; }

    uint32_t addReference() noexcept;
    uint32_t releaseReference();   // destroys the object at 0

    // Records a call and gives the scripted answer: the host's answer for
    // results and numbers, true for yes/no operations, null for pointers.
    template <class Result>
    struct Recorder
    {
        AaxHostObjectBase& object;
        int slot;
        const char* operation;

        template <class... Arguments>
        Result operator() (const Arguments&... arguments) const
        {
            object.state->record ({ object.name(), slot, operation, { object.state->describe (arguments)... } });
            if constexpr (std::is_same_v<Result, bool>)
                return true;
            else if constexpr (std::is_pointer_v<Result>)
                return nullptr;
            else
                return static_cast<Result> (object.state->answer());
        }
    };

protected:
    explicit AaxHostObjectBase (std::shared_ptr<AaxHostState> state);

    void enterRegister (const void* interfaceAddress, const std::string& kind);
    // Answers iid with this object's interface.
    void offer (const acfIID& iid, void* ownInterface);
    // Answers iid with another object's interface; keeps a reference on it.
    void offer (const acfIID& iid, AaxHostObjectBase& other, void* otherInterface);
    AAX_Result answerQuery (const acfIID& iid, void** outInterface);

    std::shared_ptr<AaxHostState> state;

private:
    struct Offer
    {
        void* interface;
        AaxHostObjectBase* holder;   // the object to reference; this one for own interfaces
    };

    std::atomic<uint32_t> references { 1 };
    std::string objectName;
    const void* registeredAddress = nullptr;
    std::map<acfIID, Offer> offers;
};

// A stand-in host object implementing Interface (an IACFUnknown-based host
// interface); it offers Interface under every identifier in ids.
template <class Interface>
class AaxHostObject : public Interface, public AaxHostObjectBase
{
public:
    AaxHostObject (std::shared_ptr<AaxHostState> hostState, const std::string& kind,
                   std::initializer_list<acfIID> ids)
        : AaxHostObjectBase (std::move (hostState))
    {
        Interface* self = this;
        enterRegister (self, kind);
        offer (kAAXIID_ACFUnknown, self);
        for (auto& id : ids)
            offer (id, self);
    }

    Interface* interface() noexcept { return this; }

    AAX_Result QueryInterface (const acfIID& iid, void** outInterface) override
    {
        state->record ({ name(), 0, "QueryInterface", { AaxHostState::describeIdentifier (iid) } });
        return answerQuery (iid, outInterface);
    }

    uint32_t AddRef() override
    {
        state->record ({ name(), 1, "AddRef", {} });
        return addReference();
    }

    uint32_t Release() override
    {
        state->record ({ name(), 2, "Release", {} });
        return releaseReference();
    }

protected:
    template <class Result>
    Recorder<Result> recordCall (int slot, const char* operation)
    {
        return { *this, slot, operation };
    }

    // Answers ids with a new child object, which lives at least as long as this one.
    template <class Child>
    void offerChild (std::initializer_list<acfIID> ids, Child* child)
    {
        for (auto& id : ids)
            offer (id, *child, child->interface());
        child->releaseReference();
    }
};

// Defines a host operation that is only recorded.
#define ORQ_AAXHOST_RECORD(slot, result, name, parameters, arguments) \
    result name parameters override { return this->template recordCall<result> (slot, #name) arguments; }
} // namespace orq::aaxhost
