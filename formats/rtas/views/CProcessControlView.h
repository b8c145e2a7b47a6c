#pragma once

// A control view that forwards to one control of a process instance once
// the instance has bound it (by key); unbound it behaves as a plain one.

#include "formats/rtas/views/CControlView.h"

namespace rtas
{
class CProcessControlView : public CControlView
{
public:
    CProcessControlView() = default;

    int32_t GetNumSteps() override;
    int32_t GetValue() override;
    int32_t GetDefaultValue() override;
    void SetValue (int32_t newValue) override;
    void GetValueText (int32_t forValue, TextBuffer out, int32_t maximum) override;
    int32_t ValueFromText (int32_t* out, const char* text) override;
    void AcceptsCharacter (int16_t character, uint8_t* accepted) override;
    void Idle (int32_t idleValue) override;
    bool IsProcessControl() override;

    void BindToProcess (CProcess* newProcess, int32_t index, bool notify) override;
    int32_t GetControlIndex() override { return controlIndex; }
    using CPlugInView::GetControlIndex;
    CProcess* GetProcess() const { return process; }

private:
    CProcess* process = nullptr;
    int32_t controlIndex = 0;
};
} // namespace rtas
