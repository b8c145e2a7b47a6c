#pragma once

// A view that shows and changes one control's value through the control
// view it is bound to (found by key when the tree is linked).  Unbound it
// edits a value of its own.

#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/views/CCustomView.h"

#include <type_traits>

namespace rtas
{
class CControlView;
class CProcessControlView;

class CControlEditor : public CCustomView
{
public:
    static constexpr uint16_t kMouseDownEvent = 1;
    static constexpr uint16_t kDefaultValueModifier = 0x0800;

    CControlEditor();
    ~CControlEditor() override;

    // Slots after CCustomView's.
    virtual int32_t GetDefaultValue();
    virtual void SetValue (int32_t newValue);
    virtual void ValueChanged();     // redraws at once
    virtual void InvalidateValue();  // only invalidates
    virtual void GetHotSpot (Point* out);

    void GetControlIndex (int32_t* out) override;
    bool IsControlHighlighted() override;
    void GetControlHighlight (int16_t* colour, int16_t* detail, uint8_t* text) override;
    void Link() override;
    void Unlink() override;
    void MouseDown (const EventRecord* event) override;
    void ApplyDescription (ViewDescription& description) override;

    int32_t GetValue();
    int32_t GetNumSteps();
    int32_t StepToValue (int32_t step);
    int32_t ValueToStep (int32_t forValue);
    int32_t GetCurrentStep();
    void SetStep (int32_t step);

    // Only a binding may be cleared while bound: kErrCheckFailed otherwise.
    void BindControlView (CControlView* view);
    CControlView* GetControlView() const { return controlView; }
    CControlEditor* GetNextEditor() const { return nextEditor; }
    void SetNextEditor (CControlEditor* editor) { nextEditor = editor; }
    uint32_t GetControlKey() const { return controlKey; }
    void SetControlKey (uint32_t newKey) { controlKey = newKey; }

    // The control view keyed `wanted` seen from `start` and its ancestors;
    // a process control view is made beside the root's children when none
    // has the key.  Null for the keys that name no control and for a view
    // of another kind.
    static CControlView* FindOrCreateControlView (CPlugInView* start, uint32_t wanted);

protected:
    // The editor list: exactly one four-character code, the control key.
    void ApplyEditorList (ViewDescription& description);

    // The process behind a bound process control (null otherwise).
    CProcessControlView* BoundProcessControl() const;

    // Polls the button at most as long as the views follow any tracking;
    // a step that answers false ends the tracking early.
    template <typename Step>
    static void WhileButtonDown (Step&& step)
    {
        const auto limit = TheLibraryState().views.trackingStepLimit;
        for (int32_t polls = 0; polls < limit && toolbox::IsButtonStillDown() != 0; ++polls)
        {
            if constexpr (std::is_same_v<decltype (step()), bool>)
            {
                if (! step())
                    return;
            }
            else
                step();
        }
    }

    uint32_t controlKey;
    CControlView* controlView = nullptr;
    int32_t localValue = 0;
    CControlEditor* nextEditor = nullptr;
};
} // namespace rtas
