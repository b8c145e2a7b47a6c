/*
 * Carries a DSP process type's share of chip management. It finds or allocates a chip for the
 * type, creates the host-side handle records that pair a chip with its host DSP, and keeps the
 * free-DSP list. Instance creation and deletion go through the host's DSP manager. The three lists
 * belong to the group and reach the type through setters, while dspGroup and processGroup supply
 * the host calls. Allocation runs AllocateForType, then AllocateDSP, then AddDSP, then the group's
 * AllocateDSP. Release runs DisposeDSPProcess and then FreeDSP, which undoes the host calls that
 * AddDSP made. Interface entry points are wrapped by Guarded, so nothing is thrown to the host.
 */
#include "formats/rtas/dsp/CDSPProcessType.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/dsp/CDSPProcess.h"
#include "formats/rtas/dsp/CDSPProcessGroup.h"
#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/base/DSIBinding.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/dsp/ProcessDSP.h"
#include "formats/rtas/process/ProcessModelSeams.h"
#include "formats/rtas/base/RoutineBoundary.h"

#include <algorithm>
#include <memory>

namespace rtas
{
namespace
{
// Runs an interface operation: nothing it throws reaches the host.
template <typename Operation>
int32_t Guarded (Operation&& operation, bool answerDAEErrors = false) noexcept
{
    try
    {
        // A CDAEError gives its own code only when answerDAEErrors is set; otherwise it, like any
        // other exception, gives kErrUnexpected.
        return operation();
    }
    catch (const CDAEError& error)
    {
        return answerDAEErrors ? error.GetCode() : kErrUnexpected;
    }
    catch (...)
    {
        return kErrUnexpected;
    }
}

constexpr uint32_t kDSPTypeId = orq::fourCC ("swDS");
constexpr int32_t kTDM2LimitsSelector = 29, kLimitsSelector = 21, kLimitsCount = 10;

// The host's chip hooks: a DSP mode asks for the chip's input and output
// masks, type property 35 brackets the allocation with host calls 19 (the
// chip's address, preset like the masks) and 20.
constexpr int32_t kNarrowMaskMode = 2;
constexpr uint16_t kNarrowMask = 0xFC00, kFullMask = 0xFFFF;
constexpr int32_t kHostAddressProperty = 35;
} // namespace

// A host that releases a type once more than it took a reference must not
// delete it while the group still lists it.
void AddTypeReference (CProcessType& type)
{
    // Types that are not CDSPProcessType take no reference.
    if (auto* dspType = dynamic_cast<CDSPProcessType*> (&type))
        dspType->OuterAddRef();
}

CDSPProcessType::CDSPProcessType() = default;

CDSPProcessType::~CDSPProcessType() noexcept = default;

int32_t CDSPProcessType::NondelegatingQueryInterface (const HostGUID& iid, void** object)
{
    // Both IProcessType2 ids are answered with the same face. Every other id, and a null out
    // pointer, goes to the CUnknown part.
    if (object != nullptr && (iid == kIID_IProcessType2 || iid == kIID_IProcessType2Later))
        return AnswerInterface (static_cast<IProcessType2*> (this), object);
    return DOA::CUnknown::NondelegatingQueryInterface (iid, object);
}

//==============================================================================
int32_t CDSPProcessType::ReleaseDSPProcess (DSPHandle handle)
{
    return Guarded ([&] { return DisposeDSPProcess (handle); });
}

int32_t CDSPProcessType::FindOrAllocateDSP (CProcessDSP** dsp, int32_t key)
{
    // This entry point alone passes DAE error codes through to the caller.
    return Guarded ([&] { return AllocateForType (dsp, key); }, true);
}

int32_t CDSPProcessType::GetTypeName (int32_t maxLength, uint8_t* name)
{
    return Guarded ([&] { return CProcessType::GetTypeName (maxLength, name); });
}

int32_t CDSPProcessType::ReleaseDSPRequest (DSPHandle handle)
{
    return Guarded ([&] {
        // A handle that any instance still holds as its assignment is left alone, and 0 is
        // answered.
        if (dspGroup != nullptr && dspGroup->IsDSPAssigned (int32_t (handle)) != 0)
            return 0;
        return ReleaseFreeDSP (handle);
    });
}

int32_t CDSPProcessType::FindOrMakeFreeDSP (DSPHandle* handle)
{
    return Guarded ([&] {
        // The first listed free DSP that has both room and rate headroom is reused. Only when none
        // qualifies is a new one asked for.
        if (freeDSPList != nullptr)
            for (auto candidate : *freeDSPList)
                if (HasRoomOnDSP (candidate) && CanAddToFreeDSP (candidate))
                {
                    *handle = candidate;
                    return 0;
                }
        return AllocateFreeDSP (handle);
    });
}

IProcessGroup* CDSPProcessType::GetGroupInterface()
{
    return dspGroup != nullptr ? static_cast<IProcessGroup*> (dspGroup) : nullptr;
}

int32_t CDSPProcessType::GetTypeID (uint32_t* typeId) { return AnswerOut (typeId, kDSPTypeId); }

int32_t CDSPProcessType::Routine35 (int32_t* out, uint8_t** text)
{
    return Guarded ([&] {
        // Because Guarded is called without DAE pass-through, the thrown kErrNoDSPObject reaches
        // the caller as kErrUnexpected.
        if (processGroup == nullptr)
            throw CDAEError (kErrNoDSPObject);
        return processGroup->Routine35 (out, text);
    });
}

int32_t CDSPProcessType::Routine136 (int16_t which, int32_t* first, int32_t count, uint32_t* second)
{
    return Guarded ([&] {
        if (processGroup == nullptr)
            throw CDAEError (kErrNoDSPObject);
        return processGroup->Routine136 (which, first, count, second);
    });
}

//==============================================================================
// A handle the type never made runs nothing.
bool CDSPProcessType::IsDSPProcessIdle (DSPHandle handle)
{
    const auto* entry = FindDSPHandleRecord (dspProcessList, handle);
    return entry == nullptr || entry->UseCount() == 0;
}

int32_t CDSPProcessType::DisposeDSPProcess (DSPHandle handle)
{
    auto* entry = FindDSPHandleRecord (dspProcessList, handle);
    // An unknown handle answers kErrNoDSPObject. A handle still in use answers 0 and leaves
    // everything in place.
    if (entry == nullptr)
        return kErrNoDSPObject;
    if (entry->UseCount() != 0)
        return 0;

    // The host identifiers are copied out first, because FreeDSP deletes the record they live in.
    const auto hostDSP = entry->hostDSP, hostHandle = entry->hostHandle;
    int32_t released = 0;
    if (auto* dsp = entry->dsp)
    {
        entry->dsp = nullptr;
        std::unique_ptr<CProcessDSP> leaving (dsp); // deleted whatever its unload does
        if (dspGroup != nullptr)
            released = dspGroup->ReleaseChipDSP (dsp);
        if (dspList != nullptr)
            dspList->erase (std::remove (dspList->begin(), dspList->end(), dsp), dspList->end());
        // The chip leaves the list before its shell is unloaded, and it is deleted even if the
        // unload throws.
        dsp->UnloadShell();
    }
    const auto freed = FreeDSP (hostDSP, hostHandle, handle);
    // A failing ReleaseChipDSP code wins over the FreeDSP code, but FreeDSP still runs.
    return released != 0 ? released : freed;
}

int32_t CDSPProcessType::AllocateForType (CProcessDSP** dsp, int32_t key)
{
    if (dspList != nullptr)
        for (auto* candidate : *dspList)
        {
            // A chip is reused only if both CanUseDSP and CanAddToDSP accept its record. CanUseDSP
            // answers false in this class, so here a new DSP is always allocated.
            const auto record = DSPHandle (reinterpret_cast<uintptr_t> (candidate->GetDSPRecord()));
            if (CanUseDSP (record) && CanAddToDSP (record))
                return AnswerOut (dsp, candidate);
        }

    DSPHandle handle = 0;
    uintptr_t owner = 0;
    // The handle and owner outputs are local, so this caller sees only the chip.
    return AllocateDSP (dsp, &handle, &owner);
}

int32_t CDSPProcessType::GetDSPNeeds (int16_t* a, int16_t* b, int32_t)
{
    AnswerOut (a, 0);
    return AnswerOut (b, 0);
}

int32_t CDSPProcessType::GetDSPRequest (int32_t* a, int32_t* b, int32_t* c, int32_t* d)
{
    // These default request words, 1, 1, 0 and 0, are passed in order to the group's
    // AllocateHostDSP.
    AnswerOut (a, 1);
    AnswerOut (b, 1);
    AnswerOut (c, 0);
    return AnswerOut (d, 0);
}

int32_t CDSPProcessType::NumberDSPInstances()
{
    // The counter restarts at 1 whenever the record differs from the previous instance's record.
    // For example, records A, A, B give slots 1, 2 and 1, and a later A starts again at 1. Non-DSP
    // instances still advance the counter.
    int32_t counter = 1, lastRecord = -1;
    for (auto* instance : instances)
    {
        const auto record = instance->GetDSPRecord();
        if (record != lastRecord)
            counter = 1;
        lastRecord = record;
        if (auto* dspProcess = dynamic_cast<CDSPProcess*> (instance))
            dspProcess->SetDSPSlotNumber (int16_t (counter));
        ++counter;
    }
    return 0;
}

int32_t CDSPProcessType::Routine23() { return 0; }

int32_t CDSPProcessType::GetDSPLimits (int32_t* first, uint32_t* second)
{
    // The limits selector depends on whether any TDM2 DSP is present. Ten entries are asked for
    // either way.
    const auto selector = dsi::IsAnyTDM2DSPPresent() ? kTDM2LimitsSelector : kLimitsSelector;
    return Routine136 (int16_t (selector), first, kLimitsCount, second);
}

int32_t CDSPProcessType::AllocateDSP (CProcessDSP** dsp, DSPHandle* handle, uintptr_t* owner)
{
    // All three outputs are zeroed before checking, so a caller never reads stale values on
    // failure.
    AnswerOut (dsp, nullptr);
    AnswerOut (handle, DSPHandle (0));
    AnswerOut (owner, uintptr_t (0));
    if (processGroup == nullptr || dsp == nullptr || handle == nullptr || owner == nullptr)
        return kErrNoDSPObject;

    int32_t words[4] = {};
    GetDSPRequest (&words[0], &words[1], &words[2], &words[3]);
    uintptr_t record = 0, hostHandle = 0;
    auto result = processGroup->AllocateHostDSP (&record, &hostHandle, words[0], words[1], words[2], words[3]);
    // A reported success with no record is turned into kErrNoDSPAllocated.
    if (result == 0 && record == 0)
        result = kErrNoDSPAllocated;
    if (result != 0)
        return result;

    try
    {
        *dsp = AddDSP (reinterpret_cast<dsi::DSPRecord*> (record), hostHandle, handle);
        *owner = record;
    }
    catch (...)
    {
        // If AddDSP throws, the host DSP just allocated is given back before the exception goes
        // on.
        processGroup->ReleaseHostDSP (record, hostHandle);
        throw;
    }
    return 0;
}

CProcessDSP* CDSPProcessType::AddDSP (dsi::DSPRecord* record, uintptr_t hostHandle, DSPHandle* handle)
{
    // A chip already known for this record is returned as it is. Its handle is written only if a
    // handle record refers to it.
    if (dspList != nullptr)
        for (auto* known : *dspList)
            if (known->GetDSPRecord() == record)
            {
                if (auto* entry = FindDSPHandleRecord (dspProcessList, known))
                    AnswerOut (handle, DSPHandle (reinterpret_cast<uintptr_t> (entry)));
                return known;
            }

    if (dspProcessList == nullptr || dspGroup == nullptr)
        throw CDAEError (kErrNoDSPObject);

    // The handle record is made zeroed and lives in the DSP-process list
    // until FreeDSP (or the group's release) frees it.
    auto made = std::make_unique<DSPHandleRecord>();
    made->hostDSP = reinterpret_cast<uintptr_t> (record);
    made->hostHandle = hostHandle;
    const auto madeHandle = DSPHandle (reinterpret_cast<uintptr_t> (made.get()));
    // The record is listed before the group allocates, so the catch block can find it and delete
    // it through its handle.
    dspProcessList->push_back (madeHandle);
    auto* entry = made.release();

    CProcessDSP* dsp = nullptr;
    try
    {
        // The same host handle is passed as both of the group's host words.
        if (dspGroup->AllocateDSP (record, &dsp, hostHandle, hostHandle) != 0 || dsp == nullptr)
            throw CDAEError (kErrNoDSPAllocated);
        entry->dsp = dsp;
        Routine39 (dsp);
        if (const auto mode = GetDSPMode(); mode != 0)
        {
            // Mode 2 presets both masks to the narrow value and any other non-zero mode to the
            // full value. HostCall12 may then overwrite them before they reach the chip.
            const auto preset = mode == kNarrowMaskMode ? kNarrowMask : kFullMask;
            uint16_t masks[2] = { preset, preset };
            dspGroup->HostCall12 (reinterpret_cast<uintptr_t> (record), hostHandle, 0, masks);
            dsp->SetInputAndOutput (int16_t (masks[0]), int16_t (masks[1]));
        }
        if (const auto property = HostAddressProperty(); property != 0)
        {
            // The host writes the chip's address through the word it is given.
            uint16_t address = property == 1 ? kNarrowMask : kFullMask;
            dspGroup->HostCall19 (reinterpret_cast<uintptr_t> (record), hostHandle, reinterpret_cast<uintptr_t> (&address));
            dsp->SetAddress (int32_t (address));
        }
    }
    catch (...)
    {
        // On failure the handle record is deleted, and any chip that was made is released,
        // unlisted and deleted before rethrowing.
        DeleteDSPHandleRecord (dspProcessList, madeHandle);
        if (dsp != nullptr)
        {
            dspGroup->ReleaseChipDSP (dsp);
            if (dspList != nullptr)
                dspList->erase (std::remove (dspList->begin(), dspList->end(), dsp), dspList->end());
            delete dsp;
        }
        throw;
    }
    AnswerOut (handle, madeHandle);
    return dsp;
}

int32_t CDSPProcessType::AllocateFreeDSP (DSPHandle* handle)
{
    if (dspGroup == nullptr)
        throw CDAEError (kErrNoDSPObject);

    // Without the list a new DSP could not be kept: it is not asked for.
    if (freeDSPList == nullptr)
        return kErrNoDSPObject;
    DSPHandle made = 0;
    dspGroup->NewFreeDSP (&made);
    // Only the handle is checked: a zero handle answers kErrNoDSPAllocated whatever NewFreeDSP
    // returned.
    if (made == 0)
        return kErrNoDSPAllocated;
    freeDSPList->push_back (made);
    return AnswerOut (handle, made);
}

bool CDSPProcessType::CanUseDSP (DSPHandle) { return false; }

bool CDSPProcessType::HasRoomOnDSP (DSPHandle handle)
{
    if (processGroup == nullptr || dspGroup == nullptr)
        return false;

    int32_t channels = 0;
    for (auto* type : processGroup->ProcessTypes())
        for (auto* instance : type->Instances())
            if (auto* dspProcess = dynamic_cast<CDSPProcess*> (instance);
                dspProcess != nullptr && DSPHandle (dspProcess->GetAttachmentRecord()) == handle)
                channels += dspProcess->GetNumInputsOrThrow();
    // With the group's default capacity of 1, one instance of this type and no inputs attached to
    // the handle, the check is 1 >= 0 + 1 and passes. A second instance makes it fail.
    return dspGroup->GetDSPCapacity (handle) >= channels + GetNumInstances();
}

bool CDSPProcessType::FitsOnDSP (DSPHandle handle)
{
    if (dspGroup == nullptr)
        return false;

    int16_t usedA = 0, usedB = 0, needA = 0, needB = 0;
    dspGroup->GetTypeTotals (&usedA, &usedB, int32_t (handle));
    GetDSPUse (&needA, &needB, int32_t (handle));
    // The rate ratio must exceed the summed needs of all types plus this type's own. For example,
    // a ratio of 1 with all needs at 0 fits, because 1 > 0.
    return dspGroup->GetDSPRateRatio (dsi::FindDSPRecord (handle)) > usedA + usedB + needA + needB;
}

bool CDSPProcessType::CanAddToDSP (DSPHandle handle) { return FitsOnDSP (handle); }

bool CDSPProcessType::CanAddToFreeDSP (DSPHandle handle) { return FitsOnDSP (handle); }

int32_t CDSPProcessType::GetDSPUse (int16_t* a, int16_t* b, int32_t)
{
    AnswerOut (a, 0);
    return AnswerOut (b, 0);
}

CProcess* CDSPProcessType::CreateInstance() { return nullptr; }

int32_t CDSPProcessType::GetDSPMode() { return 0; }

int32_t CDSPProcessType::FreeDSP (uintptr_t a, uintptr_t b, DSPHandle handle)
{
    if (processGroup == nullptr)
        return kErrNoDSPObject;
    // Each host call is gated on the same mode and property as in AddDSP. A failing call returns
    // at once, leaving the host DSP and the handle record in place.
    if (GetDSPMode() != 0)
        if (auto result = processGroup->HostCall14 (a, b))
            return result;
    if (HostAddressProperty() != 0)
        if (auto result = processGroup->HostCall20 (a, b))
            return result;
    const auto result = processGroup->ReleaseHostDSP (a, b);
    DeleteDSPHandleRecord (dspProcessList, handle);
    return result;
}

int32_t CDSPProcessType::ReleaseFreeDSP (DSPHandle handle)
{
    const auto result = dspGroup != nullptr ? dspGroup->ReleaseFreeDSPHandle (handle) : 0;
    // The handle is dropped from the free list only when the group's release succeeds, or when
    // there is no group and 0 is taken as success.
    if (result == 0 && freeDSPList != nullptr)
        freeDSPList->erase (std::remove (freeDSPList->begin(), freeDSPList->end(), handle), freeDSPList->end());
    return result;
}

DSPHandleList* CDSPProcessType::GetDSPProcessList() { return dspProcessList; }
DSPHandleList* CDSPProcessType::GetFreeDSPList() { return freeDSPList; }
ChipDSPList* CDSPProcessType::GetDSPList() { return dspList; }

int32_t CDSPProcessType::Routine39 (CProcessDSP*) { return 0; }

int32_t CDSPProcessType::HostAddressProperty()
{
    int32_t value = 0;
    // If the property is not set by the call, value stays 0 and no address hooks run.
    GetTypeProperty (kHostAddressProperty, &value);
    return value;
}

//==============================================================================
int32_t CDSPProcessType::DeleteAllInstances() { return CProcessType::DeleteAllInstances(); }

int32_t CDSPProcessType::CreateInstanceCore (int32_t* index)
{
    auto* instance = CreateInstance();
    // A type that creates no instance answers kErrNullPointer, and nothing is added.
    if (instance == nullptr)
        return kErrNullPointer;
    return AddNewInstance (instance, index);
}

int32_t CDSPProcessType::CreateInstance (int32_t* index)
{
    int32_t created = 0;
    if (const auto result = CProcessType::CreateInstance (&created))
        return result;
    // When the module was opened by hand, the DSP manager is not involved and the new index is
    // answered at once.
    if (TheLibraryState().values.moduleOpenedByHand != 0)
        return AnswerOut (index, created);

    // An instance the host is told failed must not stay behind.
    auto* instance = FindProcessInstance (created);
    auto* manager = GetDSPManager();
    if (manager == nullptr)
        return WithdrawInstance (instance, kErrNoDSPManager);

    auto* dspProcess = dynamic_cast<CDSPProcess*> (instance);
    auto* face = dspProcess != nullptr ? static_cast<IProcess2*> (dspProcess) : nullptr;
    // Registration comes before setup. If setup fails, the registration is undone before the
    // instance is withdrawn.
    if (const auto result = manager->RegisterDSPProcess (face))
        return WithdrawInstance (instance, result);
    if (const auto result = manager->SetUpDSPProcess (face); result != 0 && dspProcess != nullptr)
    {
        manager->UnregisterDSPProcess (face, 0);
        return WithdrawInstance (instance, result);
    }
    return AnswerOut (index, created);
}

int32_t CDSPProcessType::WithdrawInstance (CProcess* instance, int32_t result)
{
    if (instance != nullptr)
    {
        // The instance is closed before it is removed from the type, and the given code is passed
        // back unchanged.
        instance->CloseInstance();
        RemoveInstance (instance);
    }
    return result;
}

// A DSP process gives back what the manager knows of it: its registration
// and the DSP it was assigned, then the DSP it ran on.
int32_t CDSPProcessType::DeleteInstance (int32_t instance)
{
    auto* dspProcess = dynamic_cast<CDSPProcess*> (FindProcessInstance (instance));
    // A missing manager throws here, before any part of the release has started.
    if (dspProcess != nullptr && TheLibraryState().values.moduleOpenedByHand == 0)
    {
        auto* face = static_cast<IProcess2*> (dspProcess);
        const auto dspState = ProcessDSPState::Of (*face);
        auto* manager = GetDSPManager();
        if (manager == nullptr)
            throw CDAEError (kErrNoDSPManager);
        const auto assigned = DSPHandle (uint32_t (dspState.assignment));
        manager->UnregisterDSPProcess (face, assigned);
        if (assigned != 0)
            ReleaseFreeDSP (assigned); // through the group, so the free list forgets it too
        // The chip the instance was attached to is disposed through its handle record;
        // DisposeDSPProcess leaves it alone while its use count is non-zero.
        if (auto* entry = FindDSPHandleRecord (dspProcessList, dspState.attachedDSP))
            DisposeDSPProcess (DSPHandle (reinterpret_cast<uintptr_t> (entry)));
    }
    // The base deletion runs last, after everything the manager knew of the instance has been
    // released.
    return CProcessType::DeleteInstance (instance);
}
} // namespace rtas
