/*
 * Runs the DSP side of a process group. Initialise creates three lists (chip objects, handle
 * records and free DSP handles), starts the card driver and hands each DSP type non-owning
 * pointers to those lists. The types then allocate and release chips through AllocateDSP,
 * NewFreeDSP and ReleaseChipDSP. Usage and assignment queries walk every instance of every type
 * and match on each instance's attachment record or assignment. Deleting an instance releases
 * chips whose use count has fallen to zero, and ReleaseResources runs the base release before
 * ReleaseDSPs.
 */
#include "formats/rtas/dsp/CDSPProcessGroup.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/dsp/CDSPProcess.h"
#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/base/DSIBinding.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/dsp/ProcessDSP.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <cstring>

namespace rtas
{
namespace
{
constexpr int32_t kGroupNameKind = 1, kUsageKind = 4;
constexpr int32_t kGroupNameLength = 16;
constexpr size_t kDSPRateOffset = 68;
constexpr int16_t kDamagedUseCount = int16_t (0x8000);
} // namespace

CDSPProcessGroup::CDSPProcessGroup() = default;

// Instances go before the chip objects they may still hold a use of.
CDSPProcessGroup::~CDSPProcessGroup() noexcept (false) { ReleaseResources(); }

int32_t CDSPProcessGroup::NondelegatingQueryInterface (const HostGUID& iid, void** object)
{
    // Only IProcessGroup is answered here; every other id, and a null out pointer, goes to the
    // CUnknown part.
    if (object != nullptr && iid == kIID_IProcessGroup)
        return AnswerInterface (static_cast<IProcessGroup*> (this), object);
    return DOA::CUnknown::NondelegatingQueryInterface (iid, object);
}

//==============================================================================
int32_t CDSPProcessGroup::Initialise()
{
    try
    {
        // The lists are made before the driver starts and before the types are visited, because
        // each type is given raw pointers into them.
        dspList = std::make_unique<ChipDSPList>();
        dspProcessList = std::make_unique<DSPHandleList>();
        freeDSPList = std::make_unique<DSPHandleList>();

        if (const auto result = dsi::InitSADriver())
            throw CDAEError (result);

        // The base initialisation must run first so that ProcessTypes() holds the types that are
        // about to be wired up. Types that are not CDSPProcessType are skipped.
        CProcessGroup::Initialise();
        for (auto* type : ProcessTypes())
            if (auto* dspType = dynamic_cast<CDSPProcessType*> (type))
            {
                dspType->SetDSPProcessList (dspProcessList.get());
                dspType->SetFreeDSPList (freeDSPList.get());
                dspType->SetDSPList (dspList.get());
                dspType->SetGroup (this);
            }
    }
    catch (...)
    {
        // On any failure the lists are dropped, so a later ReleaseDSPs finds no list and deletes
        // nothing. The original exception is then rethrown unchanged.
        dspList.reset();
        dspProcessList.reset();
        freeDSPList.reset();
        throw;
    }
    return 0;
}

int32_t CDSPProcessGroup::ReleaseResources()
{
    // The base release's code is returned. A throw from ReleaseDSPs passes straight through
    // instead.
    const auto result = CProcessGroup::ReleaseResources();
    ReleaseDSPs();
    return result;
}

int32_t CDSPProcessGroup::ReleaseDSPs()
{
    // Every chip goes, even when a shell cannot be unloaded; the first such
    // failure is passed on once all are gone.
    std::exception_ptr failure;
    if (dspList != nullptr)
        for (auto* dsp : *dspList)
        {
            try
            {
                dsp->UnloadShell();
            }
            catch (...)
            {
                if (failure == nullptr)
                    failure = std::current_exception();
            }
            // The chip is deleted whether or not its unload threw.
            delete dsp;
        }
    // Handle records are freed while the list that holds them still exists. The list itself is
    // dropped just after.
    DeleteDSPHandleRecords (dspProcessList.get());
    dspList.reset();
    dspProcessList.reset();
    freeDSPList.reset();
    if (failure != nullptr)
        std::rethrow_exception (failure);
    return 0;
}

int32_t CDSPProcessGroup::DeleteInstance (uint32_t typeId, int32_t instance)
{
    const auto result = CProcessGroup::DeleteInstance (typeId, instance);
    // Unused chips are released only when the base deletion reported success.
    return result == 0 ? ReleaseUnusedDSPs() : result;
}

int32_t CDSPProcessGroup::ReleaseUnusedDSPs()
{
    if (dspList == nullptr)
        return 0;

    ChipDSPList unused;
    // Unused chips are first gathered into a separate list, so that dspList is never changed while
    // it is being walked.
    for (auto* dsp : *dspList)
    {
        // A use count with its top bit set stops the whole pass with kErrDSPFailed before any chip
        // is released.
        if ((dsp->GetUseCount() & kDamagedUseCount) != 0)
            return kErrDSPFailed;
        if (dsp->GetUseCount() == 0)
            unused.push_back (dsp);
    }

    int32_t result = 0;
    for (auto* dsp : unused)
    {
        dspList->erase (std::remove (dspList->begin(), dspList->end(), dsp), dspList->end());
        std::unique_ptr<CProcessDSP> leaving (dsp); // out of the list: deleted whatever its unload does
        // The handle record keeps its host identifiers but loses its chip pointer, so
        // DisposeDSPProcess later frees only the host side.
        if (auto* entry = FindDSPHandleRecord (dspProcessList.get(), dsp))
            entry->dsp = nullptr;
        dsp->UnloadShell();
        // Each pass overwrites result, so the code from the last chip released is the one
        // returned.
        result = ReleaseChipDSP (dsp);
    }
    return result;
}

int32_t CDSPProcessGroup::Routine35 (int32_t* out, uint8_t** text)
{
    try
    {
        // Any exception from the base routine is answered as kErrUnexpected, so nothing is thrown
        // back to the host.
        return CProcessGroup::Routine35 (out, text);
    }
    catch (...)
    {
        return kErrUnexpected;
    }
}

int32_t CDSPProcessGroup::Routine136 (int16_t which, int32_t* first, int32_t count, uint32_t* second)
{
    try
    {
        return CProcessGroup::Routine136 (which, first, count, second);
    }
    catch (...)
    {
        return kErrUnexpected;
    }
}

int32_t CDSPProcessGroup::GroupHook110 (uintptr_t dspRecord, int32_t kind, void* out)
{
    if (out == nullptr)
        return 0;
    // Kind 1 writes the group name, bounded to 16 bytes. Kind 4 writes the usage as an int16_t
    // through memcpy, so out need not be aligned. Any other kind answers -1, and a null out
    // answers 0.
    if (kind == kGroupNameKind)
        return GetGroupName (static_cast<uint8_t*> (out), kGroupNameLength);
    if (kind == kUsageKind)
    {
        const auto usage = int16_t (GetDSPUsagePercent (dspRecord));
        std::memcpy (out, &usage, sizeof (usage));
        return 0;
    }
    return -1;
}

//==============================================================================
int32_t CDSPProcessGroup::GetDSPRateRatio (dsi::DSPRecord* record)
{
    uint8_t information[dsi::kInformationBlockSize] = {};
    // A missing record, a failed information query or a zero sample rate gives 0. That also keeps
    // the division below from dividing by zero.
    if (record == nullptr || dsi::GetDSPInformation (record, information) != 0 || GetSampleRate() == 0)
        return 0;
    int32_t rate = 0;
    std::memcpy (&rate, information + kDSPRateOffset, sizeof (rate));
    // For example, a rate word of 96000 at a 48000 sample rate gives (96000 / 2) / 48000 = 1.
    return (rate / 2) / GetSampleRate();
}

int32_t CDSPProcessGroup::GetTypeTotals (int16_t* a, int16_t* b, int32_t key)
{
    int16_t sumA = 0, sumB = 0;
    for (auto* type : ProcessTypes())
        if (auto* dspType = dynamic_cast<CDSPProcessType*> (type))
        {
            int16_t typeA = 0, typeB = 0;
            dspType->GetDSPNeeds (&typeA, &typeB, key);
            sumA = int16_t (sumA + typeA);
            sumB = int16_t (sumB + typeB);
        }
    AnswerOut (a, sumA);
    return AnswerOut (b, sumB);
}

int32_t CDSPProcessGroup::Routine186() { return 0; }

int32_t CDSPProcessGroup::Routine187 (int32_t value)
{
    [[maybe_unused]] const auto low = int16_t (value & 0xFFFF);
    return Routine186();
}

CProcessDSP* CDSPProcessGroup::CreateChipDSP (dsi::DSPRecord* record) { return GetNewCProcessDSP (record); }

int32_t CDSPProcessGroup::AllocateDSP (dsi::DSPRecord* record, CProcessDSP** out, uintptr_t a, uintptr_t b)
{
    if (out == nullptr)
        return kErrNullPointer;
    *out = nullptr;

    int32_t cardType = 0;
    uint32_t coreType = 0;
    dsi::GetCardTypeOfDSP (record, &cardType);
    dsi::GetDSPCoreType (record, &coreType);
    // The card type goes through Routine187, and its result becomes the load id used below.
    const auto mode = Routine187 (cardType);

    auto* dsp = CreateChipDSP (record);
    if (dsp == nullptr || dspList == nullptr)
    {
        delete dsp;
        throw CDAEError (kErrNullPointer);
    }
    // The chip is listed before initialisation, so the catch block has to take it back out of the
    // list.
    dspList->push_back (dsp);

    bool handleSet = false;
    try
    {
        dsp->Initialize (record);
        dsp->SetShellClientValue (int32_t (b));
        // The flag records that the shell client value was set, so the shell is unloaded on
        // failure only once that step has been reached.
        handleSet = true;
        if (const auto result = HostDSPCall (a, b, reinterpret_cast<uintptr_t> (dsp->GetShellRecord())))
            throw CDAEError (result);
        // The one load value serves as the code's and the resource's id.
        dsp->LoadDSPCode (int16_t (mode), int16_t (mode));
    }
    catch (...)
    {
        if (handleSet)
            dsp->UnloadShell();
        dspList->erase (std::remove (dspList->begin(), dspList->end(), dsp), dspList->end());
        delete dsp;
        throw;
    }
    *out = dsp;
    return 0;
}

int32_t CDSPProcessGroup::HostDSPCall (uintptr_t a, uintptr_t b, uintptr_t c) { return dsi::HostDSPCall13 (a, b, c); }

int32_t CDSPProcessGroup::GetDSPUsagePercent (uintptr_t dspRecord)
{
    double sum = 0;
    for (auto* type : ProcessTypes())
        for (auto* instance : type->Instances())
            if (auto* dspProcess = dynamic_cast<CDSPProcess*> (instance);
                dspProcess != nullptr && dspProcess->GetAttachmentRecord() == dspRecord)
                sum += dspProcess->GetDSPUsageReal();
    // Usage is capped at 100 and rounded half up. For example, a sum of 37.6 gives 38 and a sum of
    // 140 gives 100.
    return int32_t (std::min (sum, 100.0) + 0.5);
}

// Free DSPs come from the host's DSP manager; without one there are none.
int32_t CDSPProcessGroup::NewFreeDSP (DSPHandle* handle)
{
    // The handle is zeroed first, so a caller sees 0 whenever there is no manager and nothing is
    // allocated.
    AnswerOut (handle, DSPHandle (0));
    auto* manager = GetDSPManager();
    if (manager == nullptr || handle == nullptr)
        return 0;
    return manager->NewFreeDSP (static_cast<IProcessGroup*> (this), handle);
}

int32_t CDSPProcessGroup::ReleaseFreeDSPHandle (DSPHandle handle)
{
    auto* manager = GetDSPManager();
    return manager != nullptr ? manager->ReleaseFreeDSP (handle) : 0;
}

int32_t CDSPProcessGroup::IsDSPAssigned (int32_t value)
{
    // The search returns 1 at the first instance whose assignment equals value, and 0 when none
    // does.
    for (auto* type : ProcessTypes())
        for (auto* instance : type->Instances())
            if (auto* dspProcess = dynamic_cast<CDSPProcess*> (instance);
                dspProcess != nullptr && dspProcess->GetDSPAssignment() == value)
                return 1;
    return 0;
}

int32_t CDSPProcessGroup::ReleaseChipDSP (CProcessDSP*) { return 0; }

int32_t CDSPProcessGroup::GetDSPCapacity (DSPHandle) { return 1; }
} // namespace rtas
