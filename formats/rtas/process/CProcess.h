#pragma once

#include "formats/rtas/base/AnswerOut.h"
#include "formats/rtas/process/ControlSurfaceTokens.h"
#include "formats/rtas/process/ControlList.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/process/PageTable.h"
#include "formats/rtas/process/ProcessModelSeams.h"
#include "formats/rtas/process/ProcessOperations.h"
#include "platform/FourCC.h"

#include <cstdint>
#include <vector>

namespace rtas
{
class CPluginControl;
class CProcessType;

// One plug-in instance as the library sees it: its controls (numbered from
// 1), its view, and a default answer for every instance-level operation.
class CProcess
{
public:
    // Reads the sample rate and time code from the plug-in group, which
    // must exist.
    CProcess();

#define ORQ_RTAS_PROCESS_DECLARE(slot, result, name, parameters, arguments, ...) virtual result name parameters;
#define ORQ_RTAS_PROCESS_DECLARE_PURE(slot, result, name, parameters, arguments) virtual result name parameters = 0;
    ORQ_RTAS_PROCESS_OPERATIONS (ORQ_RTAS_PROCESS_DECLARE, ORQ_RTAS_PROCESS_DECLARE, ORQ_RTAS_PROCESS_DECLARE_PURE)

    // Slot 150: deletes the controls (and any view left).
    virtual ~CProcess();

    ORQ_RTAS_PROCESS_LATE_OPERATIONS (ORQ_RTAS_PROCESS_DECLARE, ORQ_RTAS_PROCESS_DECLARE, ORQ_RTAS_PROCESS_DECLARE_PURE)
#undef ORQ_RTAS_PROCESS_DECLARE
#undef ORQ_RTAS_PROCESS_DECLARE_PURE

    CProcess (const CProcess&) = delete;
    CProcess& operator= (const CProcess&) = delete;

    // Appends a control; the instance owns it from then on.
    void AddControl (CPluginControl* control);

    // The control at a 1-based index, null outside 1 .. the number of controls.
    CPluginControl* GetControl (int32_t index) const;
    int32_t CountControls() const noexcept { return controls.Count(); }
    bool IsControlIndex (int32_t index) const noexcept { return controls.Contains (index); }

    CProcessType* GetProcessType() const noexcept { return processType; }
    IProcessView* GetView() const noexcept { return view; }
    int32_t GetSampleRateValue() const noexcept { return sampleRate; }
    int32_t GetSharedValue() const noexcept { return sharedValue; }
    int32_t GetSecondValue() const noexcept { return secondValue; }
    int16_t GetRequestedInputs() const noexcept { return requestedInputs; }
    int16_t GetRequestedOutputs() const noexcept { return requestedOutputs; }
    uint8_t GetClipFlag() const noexcept { return clipFlag; }
    bool HasNewMeterValues() const noexcept { return newMeterValues != 0; }
    void ClearNewMeterValues() noexcept { newMeterValues = 0; }
    void MarkNewMeterValues() noexcept { newMeterValues = 1; }

    // GetNumInputs/GetNumOutputs, a failure thrown as CDAEError.
    int16_t GetNumInputsOrThrow();
    int16_t GetNumOutputsOrThrow();

    // Fills the identity words of the instance's plug-in spec from the
    // group's GetTypeIdentity for its type index.  For a type of category 3
    // the group's FindTypeForSpec then completes a copy (asked for the
    // type's own layout in that category), which is answered; its answers
    // other than 0 and kErrNoMatchingType are thrown.  Otherwise the spec.
    SFicPlugInSpec FillPlugInSpecIdentity();

protected:
    int32_t StoreTimeCodeInfo (const SFicTimeCodeInfo* info);

    // Control-surface names and tokens of each control, while the host's
    // engine object exists: sends the value token of a control (kind 'SETV'
    // or 'CURV'); 0 when nothing is sent.
    int32_t DispatchValueToken (int32_t control, uint32_t tokenType, int32_t value);
    void AllocateControlSurfaceArrays();
    void FreeControlSurfaceArrays();

    CProcessType* processType = nullptr;
    int16_t typeIndex = -1;
    int16_t instanceIndex = -1;
    int32_t dspValue = 0;
    int32_t dspRecord = 0;
    IProcessView* view = nullptr;
    int16_t requestedInputs = 0;
    int16_t requestedOutputs = 0;
    int32_t sampleRate = 0;
    int32_t sharedValue = 0;
    int32_t controlChangeCount = 0;
    uint8_t clipFlag = 0;
    int32_t timeCodeWord1 = 0;
    int32_t timeCodeWord2 = 0;
    uint8_t newMeterValues = 1;

    // Control-surface state: entry i belongs to control i (entry 0 unused);
    // sized to the number of controls + 1 by Initialise.
    uint32_t instanceNameId = 0;
    uint32_t rootNameId = 0;
    std::vector<uint32_t> controlNameIds;
    std::vector<FicObjectRef> valueListeners;
    std::vector<FicObjectRef> queryListeners;
    std::vector<FicObjectRef> highlightListeners;
    std::vector<int32_t> touchCounts;
    std::vector<SDSTaskValue> taskValues;

    int32_t secondValue = 0;
    SFicPlugInSpec plugInSpec {};
    ControlList controls;

private:
    // Control-surface work: whether a control has a name while the engine
    // object exists, the count set up by Initialise, the names reserved for
    // the controls, and acting on one token the pump took.
    bool IsSurfaceControl (int32_t control) const noexcept;
    int32_t SurfaceControlCount() const noexcept;
    std::vector<ControlSurfaceName> DistinctControlNames();
    void HandleReceivedToken (const SDSTaskValue* taskValue, SDSControlToken* received);

    // The view below ours bound to the control's key; null without one.
    IControlBinding* FindControlView (int32_t control);
};
} // namespace rtas
