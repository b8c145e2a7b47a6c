/*
 * Shows one control's state through the control view it is bound to. Every value, step and
 * highlight query is forwarded while bound. Unbound, it uses its own localValue, one step, and
 * zero elsewhere. Link finds or creates that control view by the key read from the description and
 * joins its editor chain; Unlink and the destructor leave the chain. MouseDown tracks the button
 * through WhileButtonDown, framing the gesture with a begin and end of touch when a process is
 * bound.
 */
#include "formats/rtas/views/CControlEditor.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CProcess.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/views/CProcessControlView.h"
#include "formats/rtas/views/DescriptionNodes.h"
#include "platform/FourCC.h"

#include <memory>
#include <new>

namespace rtas
{
namespace
{
// Default key. Together with "NoID" and "NoId", it names no control, so FindOrCreateControlView
// returns null for it.
constexpr uint32_t kNoControlKey = orq::fourCC ("NONE");

bool NamesNoControl (uint32_t key)
{
    return key == kNoControlKey || key == orq::fourCC ("NoID") || key == orq::fourCC ("NoId");
}
} // namespace

CControlEditor::CControlEditor() : controlKey (kNoControlKey) {}

CControlEditor::~CControlEditor()
{
    if (controlView != nullptr)
        controlView->DetachEditor (this);
}

int32_t CControlEditor::GetDefaultValue() { return controlView != nullptr ? controlView->GetDefaultValue() : 0; }

void CControlEditor::SetValue (int32_t newValue)
{
    if (controlView != nullptr)
        controlView->SetValue (newValue);
    else
        localValue = newValue;
}

void CControlEditor::ValueChanged() {}
void CControlEditor::InvalidateValue() {}

void CControlEditor::GetHotSpot (Point* out)
{
    // The vertical midpoint comes first: bounds top 10, bottom 30, left 0, right 100 give (20,
    // 50).
    if (out != nullptr)
        *out = { int16_t ((bounds.top + bounds.bottom) / 2), int16_t ((bounds.left + bounds.right) / 2) };
}

void CControlEditor::GetControlIndex (int32_t* out)
{
    // A process control keeps its index whether or not a process is bound.
    if (controlView != nullptr && controlView->IsProcessControl() && out != nullptr)
        *out = controlView->GetControlIndex();
}

bool CControlEditor::IsControlHighlighted() { return controlView != nullptr && controlView->IsControlHighlighted(); }

void CControlEditor::GetControlHighlight (int16_t* colour, int16_t* detail, uint8_t* text)
{
    // Unbound, the colour is left as it was, and detail and text are cleared.
    if (controlView != nullptr)
        return controlView->GetControlHighlight (colour, detail, text);
    if (detail != nullptr)
        *detail = 0;
    if (text != nullptr)
        text[0] = 0;
}

void CControlEditor::Link()
{
    // Binding happens before the base Link runs. A key that names no control leaves the editor
    // unbound, and AttachEditor throws kErrCheckFailed if the editor is already bound.
    if (auto* found = FindOrCreateControlView (parent, controlKey))
        found->AttachEditor (this);
    CCustomView::Link();
}

void CControlEditor::Unlink()
{
    if (controlView != nullptr)
        controlView->DetachEditor (this);
    controlView = nullptr;
    CCustomView::Unlink();
}

// The touch protocol: a mouse-down on a process control is framed by a
// begin and an end of touch, so the host's automation follows the gesture.
void CControlEditor::MouseDown (const EventRecord* event)
{
    if (event == nullptr)
        throw CDAEError (kErrNullPointer);
    // The index is taken once, so the end of touch reports the same control as the begin.
    auto* touched = BoundProcessControl();
    const int32_t index = touched != nullptr ? touched->GetControlIndex() : 0;
    if (touched != nullptr && event->what == kMouseDownEvent)
        touched->GetProcess()->BeginControlTouch (index);

    // The guard's destructor ends the touch on every exit from MouseDown, including the early
    // return and exceptions. It checks the process again before calling it.
    struct EndTouch
    {
        CProcessControlView* touched;
        int32_t index;
        ~EndTouch()
        {
            if (touched != nullptr && touched->GetProcess() != nullptr)
                touched->GetProcess()->EndControlTouch (index);
        }
    } endTouch { touched, index };

    // With the modifier, the default is restored and only the control view idles while the button
    // is held. The base tracking is skipped.
    if ((event->modifiers & kDefaultValueModifier) != 0)
    {
        SetValue (GetDefaultValue());
        WhileButtonDown ([this] {
            if (controlView != nullptr)
                controlView->Idle (0);
        });
        return;
    }

    CCustomView::MouseDown (event);
    // Each poll idles this view and then the bound process, looking the binding up again because
    // it may change during tracking.
    WhileButtonDown ([this] {
        Idle (0);
        if (auto* bound = BoundProcessControl())
            bound->GetProcess()->DoIdle();
    });
}

void CControlEditor::ApplyDescription (ViewDescription& description)
{
    CCustomView::ApplyDescription (description);
    ApplyEditorList (description);
}

void CControlEditor::ApplyEditorList (ViewDescription& description)
{
    DescriptionNodes list (description.TakeOwnList());
    // The key read here is what Link later searches for, so the description must be applied before
    // linking.
    controlKey = list.TakeFourChar();
    list.End();
}

CProcessControlView* CControlEditor::BoundProcessControl() const
{
    // IsProcessControl is checked before the cast, and a process control with no process counts as
    // unbound.
    if (controlView == nullptr || ! controlView->IsProcessControl())
        return nullptr;
    auto* bound = dynamic_cast<CProcessControlView*> (controlView);
    return bound != nullptr && bound->GetProcess() != nullptr ? bound : nullptr;
}

int32_t CControlEditor::GetValue() { return controlView != nullptr ? controlView->GetValue() : localValue; }
int32_t CControlEditor::GetNumSteps() { return controlView != nullptr ? controlView->GetNumSteps() : 1; }
int32_t CControlEditor::StepToValue (int32_t step) { return controlView != nullptr ? controlView->StepToValue (step) : 0; }
int32_t CControlEditor::ValueToStep (int32_t v) { return controlView != nullptr ? controlView->ValueToStep (v) : 0; }
int32_t CControlEditor::GetCurrentStep() { return controlView != nullptr ? controlView->GetCurrentStep() : 0; }

void CControlEditor::SetStep (int32_t step)
{
    if (controlView != nullptr)
        controlView->SetStep (step);
}

void CControlEditor::BindControlView (CControlView* view)
{
    // Clearing with null is always allowed. Binding over an existing binding throws instead of
    // leaving the old chain pointing here.
    if (controlView != nullptr && view != nullptr)
        throw CDAEError (kErrCheckFailed);
    controlView = view;
}

CControlView* CControlEditor::FindOrCreateControlView (CPlugInView* start, uint32_t wanted)
{
    if (NamesNoControl (wanted) || start == nullptr)
        return nullptr;

    CPlugInView* root = start;
    // Each view from start upward is asked for the key, and the nearest match wins. A match that
    // is not a CControlView gives null through the cast.
    for (auto* view = start; view != nullptr; view = view->GetParent())
    {
        if (auto* found = view->FindViewByKey (wanted))
            return dynamic_cast<CControlView*> (found);
        // root ends as the topmost ancestor reached.
        root = view;
    }

    // The new view is placed beside the root's first child, so a root with no children gets none
    // and null is returned.
    if (root->GetFirstSubview() == nullptr)
        return nullptr;
    std::unique_ptr<CProcessControlView> made (new (std::nothrow) CProcessControlView());
    if (made == nullptr)
        return nullptr;
    made->SetKey (wanted);
    // Ownership passes to the tree once the view is added as a sibling. It is initialized only
    // after it is in the tree.
    auto* added = made.release();
    root->GetFirstSubview()->AddSibling (added);
    added->Initialize();
    return added;
}
} // namespace rtas
