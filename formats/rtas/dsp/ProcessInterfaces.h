#pragma once

// The COM-style interfaces the host's DSP manager reaches the library's
// group, process types and DSP processes by.  Operations in the host's slot
// order; each interface part forwards the first three to its object's
// CUnknown part.

#include "formats/rtas/dsp/DOAUnknown.h"
#include "formats/rtas/host/DSIInterface.h"

#include <cstdint>

namespace rtas
{
class CProcessDSP;

class IProcessGroup : public DOA::IUnknown
{
public:
    virtual int32_t Routine35 (int32_t* out, uint8_t** text) = 0;
    virtual int32_t Routine136 (int16_t which, int32_t* first, int32_t count, uint32_t* second) = 0;
};

class IProcessType : public DOA::IUnknown
{
public:
    virtual int32_t ReleaseDSPProcess (DSPHandle handle) = 0;
    virtual int32_t FindOrAllocateDSP (CProcessDSP** dsp, int32_t key) = 0;
    virtual int32_t GetTypeName (int32_t maxLength, uint8_t* name) = 0;
    virtual int32_t ReleaseDSPRequest (DSPHandle handle) = 0;
    virtual int32_t FindOrMakeFreeDSP (DSPHandle* handle) = 0;
    virtual IProcessGroup* GetGroupInterface() = 0;
    virtual int32_t GetTypeID (uint32_t* typeId) = 0;
};

class IProcessType2 : public IProcessType
{
public:
    virtual int32_t Routine35 (int32_t* out, uint8_t** text) = 0;
    virtual int32_t Routine136 (int16_t which, int32_t* first, int32_t count, uint32_t* second) = 0;
};

// What a DSP process tells the object associated with it (none in this
// library; whatever supplies one receives these calls).
class IAssociatedObject
{
public:
    virtual void AttachmentChanged() = 0;               // operation 22
    virtual int32_t Operation23 (int32_t value) = 0;
    virtual int32_t Operation24() = 0;

protected:
    ~IAssociatedObject() = default;
};

class IProcess2 : public DOA::IUnknown
{
public:
    virtual IAssociatedObject* GetAssociatedObject() = 0;
    virtual CProcessDSP* GetAttachedDSP() = 0;
    virtual int32_t DetachFromDSP() = 0;
    virtual int32_t AttachToDSP (CProcessDSP* dsp) = 0;
    virtual uint8_t IsAttachedToDSP() = 0;
    virtual int32_t Routine9() = 0;
    virtual int32_t AssociatedOperation23 (int32_t value) = 0;
    virtual int32_t AssociatedOperation24() = 0;
    virtual int32_t ClearDSPAssignment() = 0;
    virtual int32_t SetDSPAssignment (int32_t value) = 0;
    virtual uintptr_t GetAttachmentRecord() = 0;
    virtual int32_t GetDSPAssignment() = 0;
    virtual int32_t CallProcessFunction() = 0;
};

// A DSP process's attachment as its interface tells it, read in one go
// before the host's DSP manager is told of the process (which may take the
// process off its DSP).  Five 32-bit words on the host; the three pointers
// are widened here.
struct ProcessDSPState
{
    int32_t assignment;              // the DSP the host assigned: the process's DSP handle
    uint8_t attached;
    uintptr_t attachmentRecord;
    CProcessDSP* attachedDSP;
    IAssociatedObject* associated;

    static ProcessDSPState Of (IProcess2& process)
    {
        return { process.GetDSPAssignment(), process.IsAttachedToDSP(), process.GetAttachmentRecord(),
                 process.GetAttachedDSP(), process.GetAssociatedObject() };
    }
};
static_assert (sizeof (void*) != 4 || sizeof (ProcessDSPState) == 20);
} // namespace rtas
