#pragma once

// An instance that the host may run on a DSP chip: its attachment to one
// chip object, the activation of its talkers and listeners under the host's
// connection bracket, and its COM-style faces for the DSP manager.

#include "formats/rtas/process/CProcess.h"
#include "formats/rtas/dsp/ConnectionsAPI.h"
#include "formats/rtas/dsp/ProcessInterfaces.h"

#include <cstdint>

namespace rtas
{
class CDSPProcessType;

class CDSPProcess : public DOA::CUnknown, public IProcess2, public virtual CProcess
{
public:
    CDSPProcess();
    ~CDSPProcess() noexcept override;

    int32_t NondelegatingQueryInterface (const HostGUID& iid, void** object) override;

    // The primary table after the CUnknown part's four slots.
    virtual int32_t GetDSPUsage();
    virtual double GetDSPUsageReal();
    CProcessDSP* GetAttachedDSP() override;
    int32_t AttachToDSP (CProcessDSP* dsp) override;
    virtual int32_t SetDSPSlotNumber (int16_t slot);
    virtual int16_t GetDSPSlotNumber();
    virtual int32_t SetAttachedDSP (uintptr_t record, CProcessDSP* dsp);
    virtual int32_t DeactivateTalkers();
    virtual int32_t DeactivateListeners();
    virtual int32_t ReactivateTalkers();
    virtual int32_t ReactivateListeners();
    virtual int32_t GetFirstOutputIndex();
    virtual int32_t GetFirstInputIndex();

    // IProcess2.
    ORQ_RTAS_DOA_FORWARDERS (*static_cast<DOA::CUnknown*> (this))
    IAssociatedObject* GetAssociatedObject() override { return associatedObject; }
    int32_t DetachFromDSP() override;
    uint8_t IsAttachedToDSP() override { return attached; }
    int32_t Routine9() override { return 0; }
    int32_t AssociatedOperation23 (int32_t value) override;
    int32_t AssociatedOperation24() override;
    int32_t ClearDSPAssignment() override;
    int32_t SetDSPAssignment (int32_t value) override;
    uintptr_t GetAttachmentRecord() override { return attachmentRecord; }
    int32_t GetDSPAssignment() override { return dspAssignment; }
    int32_t CallProcessFunction() override;

    // Process slots.
    int32_t Teardown() override;
    int32_t SetType (CProcessType* type) override;
    int32_t ConnectInput (int32_t input, int32_t connection) override;
    int32_t ConnectOutput (int32_t output, int32_t connection) override;
    int32_t DisconnectInput (int32_t input) override;
    int32_t DisconnectOutput (int32_t output) override;
    int32_t GetUnknown (IACFUnknown** unknown) override;

    // What supplies an associated object sets it here (nothing in the library does).
    void SetAssociatedObject (IAssociatedObject* object) noexcept { associatedObject = object; }
    CDSPProcessType* GetDSPProcessType() const noexcept { return dspType; }

    // The instance's plug-in spec for the host: its type's identity, then
    // the host's part, then its instance index.
    int32_t MakePlugInSpec (SFicPlugInSpec& spec);

    // Deactivates (or reactivates) every listener and then every talker
    // under the host's connection bracket, which the host must ask for
    // (gestalt 'cmvc'; its failure, or -1, thrown otherwise); the first
    // failure is thrown as CDAEError.
    void SwitchConversantsUnderBracket (bool reactivate);

private:
    // What a talker or listener pass knows of the process, taken as it starts.
    struct SConversantInfoFromCDSPProcess;
    int32_t RunTalkerPass (bool reactivate);
    int32_t RunListenerPass (bool reactivate);
    void UndoAttachment();
    void NotifyAssociated();

    CProcessDSP* attachedDSP = nullptr;
    IAssociatedObject* associatedObject = nullptr;
    uintptr_t attachmentRecord = 0; // widened
    int32_t dspAssignment = 0;
    int16_t dspSlotNumber = -1;
    uint8_t attached = 0;
    CDSPProcessType* dspType = nullptr;
};

// Direct-MIDI clients of the host engine: the spec names the process when
// one is given; success is 0 with a non-zero reference.
int16_t RegisterDirectMIDIClientForProcess (int32_t number, CDSPProcess* process, intptr_t* reference,
                                            intptr_t* node);
int16_t UnregisterDirectMIDIClientForProcess (intptr_t reference);

// The same for a process alone: the host's reference is written to `node`,
// which is handed over for both of the host's out words.
int16_t RegisterDirectMIDIClientForProcessAlone (int32_t number, CDSPProcess* process, intptr_t* node);

// Host COM-style references as the process model hands them around.
IACFUnknown* AsHostUnknown (DOA::IUnknown* unknown) noexcept;
} // namespace rtas
