#pragma once

// The COM-style object model the library shows the host's DSP manager:
// reference-counted interfaces found by identifier, and an implementation
// that several interfaces of one object (or an aggregating object) share.

#include "formats/rtas/host/DSPManagerInterface.h"
#include "formats/rtas/host/HostRecords.h"

#include <cstdint>

namespace rtas
{
// Identifiers the library answers.
inline constexpr HostGUID kIID_IUnknown = { 0x00000000, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
inline constexpr HostGUID kIID_IProcessType2 = { 0x297F5762, 0x2366, 0x11D2,
                                                 { 0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16 } };
inline constexpr HostGUID kIID_IProcessType2Later = { 0x51811C94, 0x80D1, 0x11D3,
                                                      { 0xA4, 0xB0, 0x00, 0x60, 0x94, 0xEB, 0x6D, 0x0A } };
inline constexpr HostGUID kIID_IProcessGroup = { 0xE01FF6A0, 0x3865, 0x11D2,
                                                 { 0xB4, 0xBE, 0xB8, 0x7E, 0x91, 0x8E, 0x1B, 0x5A } };
inline constexpr HostGUID kIID_IProcess2 = { 0x297F5760, 0x2366, 0x11D2,
                                             { 0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16 } };
inline constexpr HostGUID kIID_IProcess2Later = { 0x297F5761, 0x2366, 0x11D2,
                                                  { 0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16 } };

namespace DOA
{
// The interface root every interface of the library's objects starts with.
class IUnknown
{
public:
    virtual int32_t QueryInterface (const HostGUID& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual ~IUnknown() noexcept (false) = default; // as the group's, which may throw
};

// The same three operations on the object's own count, for aggregation:
// the object's interfaces forward to the outer object, which is the object
// itself unless another object aggregates it.
class INondelegatingUnknown
{
public:
    virtual int32_t NondelegatingQueryInterface (const HostGUID& iid, void** object) = 0;
    virtual uint32_t NondelegatingAddRef() = 0;
    virtual uint32_t NondelegatingRelease() = 0;
    virtual ~INondelegatingUnknown() noexcept (false) = default;
};

class CUnknown : public INondelegatingUnknown
{
public:
    // The count starts at 1; an aggregating object, when given, receives
    // every forwarded call.
    explicit CUnknown (IUnknown* outer = nullptr);
    ~CUnknown() override;

    CUnknown (const CUnknown&) = delete;
    CUnknown& operator= (const CUnknown&) = delete;

    // IUnknown's identifier gives this part itself, with a reference added;
    // any other gives null and E_NOINTERFACE.
    int32_t NondelegatingQueryInterface (const HostGUID& iid, void** object) override;
    uint32_t NondelegatingAddRef() override;
    // At 0 the object deletes itself and 0 is answered.
    uint32_t NondelegatingRelease() override;

    // What an interface part of the object forwards to.
    int32_t OuterQueryInterface (const HostGUID& iid, void** object);
    uint32_t OuterAddRef();
    uint32_t OuterRelease();

    int32_t ReferenceCount() const noexcept { return references; }

protected:
    // Hands out one interface of the object with a reference added.
    int32_t AnswerInterface (void* face, void** object);

private:
    int32_t references = 1;
    IUnknown* outer;
};

// Objects made and not yet deleted, over the whole library.
int32_t LiveObjectCount();
} // namespace DOA

// The three forwarders every interface part of an object carries: each
// operation goes to the object's CUnknown part.
#define ORQ_RTAS_DOA_FORWARDERS(unknownPart)                                                       \
    int32_t QueryInterface (const rtas::HostGUID& iid, void** object) override                     \
    {                                                                                              \
        return (unknownPart).OuterQueryInterface (iid, object);                                    \
    }                                                                                              \
    uint32_t AddRef() override { return (unknownPart).OuterAddRef(); }                             \
    uint32_t Release() override { return (unknownPart).OuterRelease(); }
} // namespace rtas
