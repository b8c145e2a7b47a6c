#pragma once

// The group as the host's audio engine and DSP cards see it: the lists of
// chip DSP objects its types share, the start of the DSP-card driver, DSP
// allocation and usage, and its COM-style face for the DSP manager.

#include "formats/rtas/dsp/CDSPProcessType.h"
#include "formats/rtas/process/CProcessGroup.h"
#include "formats/rtas/dsp/ProcessInterfaces.h"

#include <cstdint>
#include <memory>

namespace rtas
{
class CDSPProcessGroup : public CProcessGroup, public IProcessGroup, public DOA::CUnknown
{
public:
    CDSPProcessGroup();
    ~CDSPProcessGroup() noexcept (false) override;

    int32_t NondelegatingQueryInterface (const HostGUID& iid, void** object) override;
    ORQ_RTAS_DOA_FORWARDERS (*static_cast<DOA::CUnknown*> (this))

    // Group slots the DSP group answers.
    int32_t Initialise() override;
    int32_t DeleteInstance (uint32_t typeId, int32_t instance) override;
    int32_t Routine35 (int32_t* out, uint8_t** text) override;
    int32_t Routine136 (int16_t which, int32_t* first, int32_t count, uint32_t* second) override;
    int32_t GroupHook110 (uintptr_t dspRecord, int32_t kind, void* out) override;
    int32_t ReleaseResources() override;

    // Slots 184 to 196.
    virtual int32_t GetDSPRateRatio (dsi::DSPRecord* record);
    virtual int32_t GetTypeTotals (int16_t* a, int16_t* b, int32_t key);
    virtual int32_t Routine186();
    virtual int32_t Routine187 (int32_t value);
    virtual CProcessDSP* CreateChipDSP (dsi::DSPRecord* record);
    virtual int32_t AllocateDSP (dsi::DSPRecord* record, CProcessDSP** dsp, uintptr_t a, uintptr_t b);
    virtual int32_t HostDSPCall (uintptr_t a, uintptr_t b, uintptr_t c);
    virtual int32_t GetDSPUsagePercent (uintptr_t dspRecord);
    virtual int32_t NewFreeDSP (DSPHandle* handle);
    virtual int32_t ReleaseFreeDSPHandle (DSPHandle handle);
    virtual int32_t IsDSPAssigned (int32_t value);
    virtual int32_t ReleaseChipDSP (CProcessDSP* dsp);
    virtual int32_t GetDSPCapacity (DSPHandle handle);

    // Deletes every chip object (unloading its shell) and the three lists.
    virtual int32_t ReleaseDSPs();

    ChipDSPList* GetDSPList() const noexcept { return dspList.get(); }

private:
    int32_t ReleaseUnusedDSPs();
    void ForEachDSPType (void (*visit) (CDSPProcessType&, CDSPProcessGroup&));

    std::unique_ptr<ChipDSPList> dspList;
    std::unique_ptr<DSPHandleList> dspProcessList;
    std::unique_ptr<DSPHandleList> freeDSPList;
};
} // namespace rtas
