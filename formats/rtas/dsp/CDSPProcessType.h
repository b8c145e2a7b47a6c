#pragma once

// A process type whose instances may run on DSP chips: the COM-style face
// the host's DSP manager uses, the instance creation every effect type
// inherits, and the type's share of the group's DSP chips.

#include "formats/rtas/process/CProcessType.h"
#include "formats/rtas/dsp/DSPHandleRecord.h"
#include "formats/rtas/dsp/ProcessInterfaces.h"

#include <cstdint>
#include <vector>

namespace rtas
{
class CDSPProcessGroup;
class CDSPProcess;

using ChipDSPList = std::vector<CProcessDSP*>;

class CDSPProcessType : public IProcessType2, public DOA::CUnknown, public virtual CProcessType
{
public:
    CDSPProcessType();
    ~CDSPProcessType() noexcept override;

    // The identifiers of the type's interface.
    int32_t NondelegatingQueryInterface (const HostGUID& iid, void** object) override;

    // Interface slots 0 to 12 (each catches what its operations throw).
    ORQ_RTAS_DOA_FORWARDERS (*static_cast<DOA::CUnknown*> (this))
    int32_t ReleaseDSPProcess (DSPHandle handle) override;
    int32_t FindOrAllocateDSP (CProcessDSP** dsp, int32_t key) override;
    int32_t GetTypeName (int32_t maxLength, uint8_t* name) override;
    int32_t ReleaseDSPRequest (DSPHandle handle) override;
    int32_t FindOrMakeFreeDSP (DSPHandle* handle) override;
    IProcessGroup* GetGroupInterface() override;
    int32_t GetTypeID (uint32_t* typeId) override;
    int32_t Routine35 (int32_t* out, uint8_t** text) override;
    int32_t Routine136 (int16_t which, int32_t* first, int32_t count, uint32_t* second) override;

    // Slots 13 to 39.
    virtual bool IsDSPProcessIdle (DSPHandle handle);
    virtual int32_t DisposeDSPProcess (DSPHandle handle);
    virtual int32_t AllocateForType (CProcessDSP** dsp, int32_t key);
    using CProcessType::SetGroup;
    virtual int32_t SetGroup (CDSPProcessGroup* group) { return Store (dspGroup, group); }
    virtual int32_t SetDSPProcessList (DSPHandleList* list) { return Store (dspProcessList, list); }
    virtual int32_t SetFreeDSPList (DSPHandleList* list) { return Store (freeDSPList, list); }
    virtual int32_t SetDSPList (ChipDSPList* list) { return Store (dspList, list); }
    virtual int32_t GetDSPNeeds (int16_t* a, int16_t* b, int32_t key);
    virtual int32_t GetDSPRequest (int32_t* a, int32_t* b, int32_t* c, int32_t* d);
    virtual int32_t NumberDSPInstances();
    virtual int32_t Routine23();
    virtual int32_t GetDSPLimits (int32_t* first, uint32_t* second);
    virtual int32_t AllocateDSP (CProcessDSP** dsp, DSPHandle* handle, uintptr_t* owner);
    virtual int32_t AllocateFreeDSP (DSPHandle* handle);
    virtual bool CanUseDSP (DSPHandle handle);
    virtual bool HasRoomOnDSP (DSPHandle handle);
    virtual bool CanAddToDSP (DSPHandle handle);
    virtual bool CanAddToFreeDSP (DSPHandle handle);
    virtual int32_t GetDSPUse (int16_t* a, int16_t* b, int32_t key);
    using CProcessType::CreateInstance;
    virtual CProcess* CreateInstance();           // slot 32: the type's instance factory
    virtual int32_t GetDSPMode();
    virtual int32_t FreeDSP (uintptr_t a, uintptr_t b, DSPHandle handle);
    virtual int32_t ReleaseFreeDSP (DSPHandle handle);
    virtual DSPHandleList* GetDSPProcessList();
    virtual DSPHandleList* GetFreeDSPList();
    virtual ChipDSPList* GetDSPList();
    virtual int32_t Routine39 (CProcessDSP* dsp);

    // Overrides of the process type.
    int32_t DeleteAllInstances() override;
    int32_t CreateInstance (int32_t* index) override;
    int32_t DeleteInstance (int32_t instance) override;
    int32_t CreateInstanceCore (int32_t* index) override;

    CDSPProcessGroup* GetDSPGroup() const noexcept { return dspGroup; }

protected:
    // Records a chip object for a DSP once (AllocateDSP's second half): the
    // chip and the handle that leads to it.
    CProcessDSP* AddDSP (dsi::DSPRecord* record, uintptr_t hostHandle, DSPHandle* handle);

private:
    template <typename T>
    static int32_t Store (T*& field, T* value) noexcept
    {
        field = value;
        return 0;
    }
    bool FitsOnDSP (DSPHandle handle);
    int32_t HostAddressProperty();
    // Takes a new instance out again when the host is not to have it.
    int32_t WithdrawInstance (CProcess* instance, int32_t result);

    DSPHandleList* dspProcessList = nullptr;
    DSPHandleList* freeDSPList = nullptr;
    ChipDSPList* dspList = nullptr;
    CDSPProcessGroup* dspGroup = nullptr;
};
} // namespace rtas
