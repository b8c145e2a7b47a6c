#pragma once

// The model side of one control in a description view: an invisible view,
// found by its key, that holds the control's value, steps, default, name
// and control-surface highlight, and keeps the chain of editors showing it.

#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/process/ProcessModelSeams.h"
#include "formats/rtas/views/CCustomView.h"

namespace rtas
{
class CControlEditor;

class CControlView : public CCustomView, public IControlBinding
{
public:
    static constexpr int32_t kMinimumValue = INT32_MIN;
    static constexpr int32_t kHighlightTextLength = 255;

    CControlView() = default;
    ~CControlView() override;

    // Slots after CCustomView's.
    virtual int32_t GetNumSteps();
    virtual int32_t GetDefaultValue();
    virtual int32_t GetValue();
    virtual void SetValue (int32_t newValue);
    virtual void GetName (TextBuffer out);
    virtual void GetValueText (int32_t forValue, TextBuffer out, int32_t maximum);
    virtual int32_t ValueFromText (int32_t* out, const char* text);
    virtual void AcceptsCharacter (int16_t character, uint8_t* accepted);
    void SetControlHighlighted (bool flag) override;
    void SetControlHighlight (int16_t colour, int16_t detail, const uint8_t* text) override;

    bool IsProcessControl() override;
    bool IsControlHighlighted() override;
    void GetControlHighlight (int16_t* colour, int16_t* detail, uint8_t* text) override;
    void ApplyDescription (ViewDescription& description) override;

    // The instance's view of this control.
    uint32_t GetKey() override { return CPlugInView::GetKey(); }
    bool IsEnabled() override { return CPlugInView::IsEnabled(); }
    IControlBinding* GetParentBinding() override;
    int32_t GetControlIndex() override { return 0; }
    using CPlugInView::GetControlIndex;
    void BindToProcess (CProcess*, int32_t, bool) override {} // a plain control view keeps its own value
    void UpdateEditors() override;

    // Steps: an odd count has its middle step at exactly 0.
    int32_t StepToValue (int32_t step);
    int32_t ValueToStep (int32_t forValue);
    int32_t GetCurrentStep() { return ValueToStep (GetValue()); }
    void SetStep (int32_t step) { SetValue (StepToValue (step)); }

    void AttachEditor (CControlEditor* editor);
    void DetachEditor (CControlEditor* editor);
    void DetachAllEditors();
    void NotifyEditors();

    CControlEditor* GetFirstEditor() const { return firstEditor; }
    void SetName (const uint8_t* newName);

protected:
    // The description's list: name, steps, initial value and an optional default.
    void ApplyControlList (ViewDescription& description);

    CControlEditor* firstEditor = nullptr;
    int32_t numSteps = 1;
    int32_t value = kMinimumValue;
    int32_t defaultValue = 0;
    Str63 name {};
    uint8_t highlighted = 0;
    int16_t highlightColour = 0;
    int32_t highlightDetail = 0;
    char highlightText[kHighlightTextLength + 1] {};
};
} // namespace rtas
