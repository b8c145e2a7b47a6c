/*
 * Treats the view's children as radio buttons, child i standing for step i of the control.
 * TrackMouse reads the mouse, finds the child under it and sets that step. ValueChanged then moves
 * the highlight to the button for the current step and remembers it in currentButton. If a
 * description string turns on EnableHighlight, DrawContent frames the group in a colour picked
 * from the control's highlight. frameDrawn records that a frame was drawn, so the area is
 * invalidated once when the highlight goes away.
 */
#include "formats/rtas/views/CRadioGroupControlEditor.h"

#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/DescriptionNodes.h"
#include "formats/rtas/views/ViewGeometry.h"

namespace rtas
{
namespace
{
constexpr uint8_t kEnableHighlight[] = { 15, 'E', 'n', 'a', 'b', 'l', 'e', 'H', 'i', 'g', 'h', 'l', 'i', 'g', 'h', 't' };

// Highlight values 0, 1 and 3 each get their own frame colour, and any other value, including -1,
// gets the default colour.
RGBColor FrameColour (int16_t highlight)
{
    switch (highlight)
    {
        case 0: return { 0xFFFF, 0x0000, 0x0000 };
        case 1: return { 0x0000, 0x0000, 0xAAAA };
        case 3: return { 0xFFFF, 0xCCCC, 0x0000 };
        default: return { 0x0000, 0xDDDD, 0x0000 };
    }
}
} // namespace

CPlugInView* CRadioGroupControlEditor::ChildAt (int32_t number) const
{
    auto* child = firstSubview;
    for (int32_t i = 0; child != nullptr && i < number; ++i)
        child = child->GetNextSibling();
    // A negative number gives null, and so does a number past the last child, because the walk
    // stops at the end of the sibling list.
    return number >= 0 ? child : nullptr;
}

// A plain click selects once; a click forwarded inside a pop-up follows
// the mouse while the button stays down.
bool CRadioGroupControlEditor::TrackMouse (const EventRecord*, bool noTracking)
{
    Rect visible {};
    GetVisibleBounds (&visible);
    // At most limit polls are made, so a limit of zero or less selects nothing but still reports
    // the click as handled.
    const auto limit = TheLibraryState().views.trackingStepLimit;
    for (int32_t polls = 0; polls < limit; ++polls)
    {
        Point mouse {};
        toolbox::ReadMousePoint (&mouse);
        if (! RectContainsPoint (visible, mouse))
            break;
        int32_t number = 0;
        auto* child = firstSubview;
        // number counts the siblings passed before the hit; for example, a mouse over the third
        // child gives 2.
        while (child != nullptr && ! RectContainsPoint (child->Bounds(), mouse))
        {
            child = child->GetNextSibling();
            ++number;
        }
        // A point between buttons, or over a child that has no step, ends tracking.
        if (child == nullptr || number >= GetNumSteps())
            break;
        // Because ValueChanged updates currentButton, further polls over the same button do not
        // set the step again.
        if (child != currentButton)
        {
            SetStep (number);
            ValueChanged(); // the editor that set the value redraws itself
            YieldToHost();
        }
        // Without noTracking the loop runs once, and with it the loop keeps going until the button
        // is released.
        if (! noTracking || toolbox::IsButtonStillDown() == 0)
            break;
    }
    return true;
}

void CRadioGroupControlEditor::ValueChanged()
{
    auto* chosen = ChildAt (GetCurrentStep());
    if (chosen == currentButton)
        return;
    if (currentButton != nullptr)
        currentButton->SetHilited (false);
    if (chosen != nullptr)
        chosen->SetHilited (true);
    // currentButton becomes null when the current step has no child.
    currentButton = chosen;
}

void CRadioGroupControlEditor::GetHotSpot (Point* out)
{
    auto* chosen = ChildAt (GetCurrentStep());
    if (chosen == nullptr || out == nullptr)
        return CControlEditor::GetHotSpot (out);
    const auto& b = chosen->Bounds();
    *out = { int16_t ((b.top + b.bottom) / 2), int16_t ((b.left + b.right) / 2) };
}

void CRadioGroupControlEditor::DrawContent (const Rect* rect)
{
    CControlEditor::DrawContent (rect);
    if (enableHighlight == 0)
        return;
    if (IsControlHighlighted())
    {
        // colour starts at -1, so if GetControlHighlight does not write it FrameColour falls back
        // to its default colour.
        int16_t colour = -1, detail = 0;
        uint8_t text[CControlView::kHighlightTextLength + 1] {};
        GetControlHighlight (&colour, &detail, text);
        RGBColor saved {};
        toolbox::GetForeColor (&saved);
        const auto frame = FrameColour (colour);
        toolbox::SetForeColor (&frame);
        toolbox::FrameRect (&bounds);
        toolbox::SetForeColor (&saved);
        // Recording the frame lets the next draw without a highlight invalidate the bounds once,
        // so the frame gets erased.
        frameDrawn = 1;
    }
    else if (frameDrawn != 0)
    {
        frameDrawn = 0;
        toolbox::InvalidateWindowRect (toolbox::GetPortWindow (port), &bounds);
    }
}

void CRadioGroupControlEditor::ApplyDescription (ViewDescription& description)
{
    CControlEditor::ApplyDescription (description);
    // Every node is taken as a string, and any string that matches EnableHighlight turns the frame
    // on.
    DescriptionNodes list (description.TakeOwnList());
    while (! list.AtEnd())
        if (toolbox::CompareTexts (list.Take (kNodeString).value.string, kEnableHighlight, 1, 1) == 0)
            enableHighlight = 1;
}
} // namespace rtas
