/*
 * Implements a slider whose knob child moves along a groove, running vertically when the editor is
 * taller than it is wide. The knob's length is three quarters of the cross size, and the travel is
 * the long side minus that length. GetKnobBounds maps the value to a knob position. ValueChanged
 * and InvalidateValue move the knob child there, with or without a redraw. TrackMouse handles
 * drags that start on the knob, turning mouse distance into a value, and a fine modifier
 * multiplies the travel. ApplyDescription accepts one optional style node that reverses the
 * direction.
 */
#include "formats/rtas/views/CSliderControlEditor.h"

#include "formats/rtas/process/ControlValueScaling.h"
#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/DescriptionNodes.h"
#include "formats/rtas/views/TextEditing.h"
#include "formats/rtas/views/ViewGeometry.h"
#include "formats/rtas/views/ViewKeywordTable.h"
#include "platform/FourCC.h"

#include <new>

namespace rtas
{
namespace
{
constexpr int32_t kRoundingLimit = 0x7FFF8000;
constexpr RGBColor kGrooveShadow { 0x3333, 0x3333, 0x3333 }, kGrooveLight { 0x9999, 0x9999, 0x9999 };
} // namespace

int32_t CSliderControlEditor::KnobLength()
{
    if (IsVertical())
        return verticalKnobLength = int16_t ((bounds.right - bounds.left) * 3 / 4);
    return horizontalKnobLength = int16_t ((bounds.bottom - bounds.top) * 3 / 4);
}

void CSliderControlEditor::GetKnobBounds (Rect* out)
{
    if (out == nullptr)
        return;
    const auto length = KnobLength();
    const auto travel = Travel();

    // A rounded 15-bit position; values at the very top are not rounded (they would overflow).
    int32_t v = GetValue();
    // Adding 0x8000 to a value at or above the limit would overflow, since 0x7FFF8000 + 0x8000 is
    // 0x80000000.
    if (v < kRoundingLimit)
        v += 0x8000;
    // Shifting by 17 gives -0x4000 to 0x3FFF, and the offset moves that to 0 to 0x7FFF; a value of
    // 0 therefore lands at about half the travel.
    const int64_t position15 = (v >> 17) + 0x4000;
    // The product is taken in 64 bits so that position15 times travel cannot overflow.
    auto position = int32_t (position15 * travel / 0x7FFF);
    if (reverse != 0)
        position = travel - position;

    *out = bounds;
    if (IsVertical())
    {
        // Vertical positions count up from the bottom, so larger values sit higher.
        out->bottom = int16_t (bounds.bottom - position);
        out->top = int16_t (out->bottom - length);
    }
    else
    {
        out->left = int16_t (bounds.left + position);
        out->right = int16_t (out->left + length);
    }
}

// Fine dragging multiplies the travel by this factor, so the mouse must move six times as far for
// the same change.
int32_t CSliderControlEditor::GetFineFactor() { return 6; }

void CSliderControlEditor::KnobMoved() {}

void CSliderControlEditor::CreateContents()
{
    // Allocation failure is reported as kErrNullPointer, not as an exception from new.
    auto* made = new (std::nothrow) CCustomView();
    if (made == nullptr)
        throw CDAEError (kErrNullPointer);
    Rect place {};
    GetKnobBounds (&place);
    made->SetBounds (place);
    made->SetEnabled (false); // clicks go to the slider
    made->SetDraggable (false);
    made->SetKey (orq::fourCC ("Knob"));
    made->SetPlate (true, 0, IsVertical() ? 1 : 2);
    knob = made;
    AddSubview (made, true);
    made->Initialize();
    // The base contents are created after the knob has been added and initialized.
    CControlEditor::CreateContents();
}

void CSliderControlEditor::ValueChanged()
{
    if (knob == nullptr)
        return;
    Rect place {};
    GetKnobBounds (&place);
    // The knob moves by the difference between its wanted place and its current place and is
    // redrawn, whereas InvalidateValue only moves it.
    knob->MoveAndRedraw (int16_t (place.left - knob->Bounds().left), int16_t (place.top - knob->Bounds().top));
}

void CSliderControlEditor::InvalidateValue()
{
    if (knob == nullptr)
        return;
    Rect place {};
    GetKnobBounds (&place);
    knob->MoveTo (place.left, place.top);
}

void CSliderControlEditor::GetHotSpot (Point* out)
{
    if (knob == nullptr || out == nullptr)
        return CControlEditor::GetHotSpot (out);
    const auto& k = knob->Bounds();
    *out = { int16_t ((k.top + k.bottom) / 2), int16_t ((k.left + k.right) / 2) };
}

void CSliderControlEditor::DrawContent (const Rect* rect)
{
    // a and b are half the width and half the height; a < b means taller than wide, so the groove
    // runs down the middle, 2 pixels wide and inset 2 at each end.
    const int32_t a = (bounds.right - bounds.left) / 2, b = (bounds.bottom - bounds.top) / 2;
    Rect groove = bounds;
    Rect area = rect != nullptr ? *rect : Rect {};
    if (a < b)
    {
        groove.left = int16_t (bounds.left + a - 1);
        groove.right = int16_t (groove.left + 2);
        groove.top = int16_t (bounds.top + 2);
        groove.bottom = int16_t (bounds.bottom - 2);
        // The background area is grown by one pixel at each end along the groove.
        area.top = int16_t (area.top - 1);
        area.bottom = int16_t (area.bottom + 1);
    }
    else
    {
        groove.top = int16_t (bounds.top + b - 1);
        groove.bottom = int16_t (groove.top + 2);
        groove.left = int16_t (bounds.left + 2);
        groove.right = int16_t (bounds.right - 2);
        area.left = int16_t (area.left - 1);
        area.right = int16_t (area.right + 1);
    }

    toolbox::PenNormal();
    toolbox::SetForeColorCode (textedit::kBlack);
    DrawBackground (rect != nullptr ? &area : nullptr);

    RGBColor saved {};
    toolbox::GetForeColor (&saved);
    // The shadow colour draws the left and top edges, and the light colour draws the right and
    // bottom edges.
    toolbox::SetForeColor (&kGrooveShadow);
    toolbox::MoveTo (groove.left, int16_t (groove.bottom - 1));
    toolbox::LineTo (groove.left, groove.top);
    toolbox::LineTo (int16_t (groove.right - 1), groove.top);
    toolbox::SetForeColor (&kGrooveLight);
    toolbox::MoveTo (groove.right, groove.top);
    toolbox::LineTo (groove.right, int16_t (groove.bottom - 1));
    toolbox::LineTo (groove.left, int16_t (groove.bottom - 1));
    toolbox::SetForeColor (&saved);
}

// With a parent, the parent's background shows through; alone, the slider
// erases in its own background colour.
void CSliderControlEditor::DrawBackground (const Rect* rect) { CPlugInView::DrawBackground (rect); }

bool CSliderControlEditor::TrackMouse (const EventRecord* event, bool noTracking)
{
    if (event == nullptr)
        throw CDAEError (kErrNullPointer);
    Rect visible {};
    GetVisibleBounds (&visible);
    const auto click = event->where;
    const auto start = GetValue();
    // Clicks off the knob go to the base editor, so a click on the groove does not move the value.
    if (knob == nullptr || ! RectContainsPoint (knob->Bounds(), click))
        return CControlEditor::TrackMouse (event, noTracking);

    // Widened: the fine travel of a long slider is beyond 16 bits.
    int32_t travel = Travel();
    // For example, a travel of 100 becomes 600, so each pixel of mouse movement changes the value
    // a sixth as much.
    if ((event->modifiers & kFineModifier) != 0)
        travel *= GetFineFactor();
    // startPosition is where the starting value sits within the possibly fine travel, and mouse
    // deltas are added to it.
    const auto startPosition = ControlValueToInteger (start, 0, travel);
    knob->SetHilited (true);

    auto last = start;
    const bool vertical = IsVertical();
    WhileButtonDown ([&] {
        Point mouse {};
        toolbox::ReadMousePoint (&mouse);
        if (noTracking && ! RectContainsPoint (visible, mouse) && RectContainsPoint (bounds, mouse))
            return false;
        // Moving up lowers mouse.v, so the sign is flipped to make upward movement increase a
        // vertical value.
        int32_t delta = vertical ? -(mouse.v - click.v) : mouse.h - click.h;
        if (reverse != 0)
            delta = -delta;
        const auto v = IntegerToControlValue (startPosition + delta, 0, travel);
        // SetValue is called only when the value actually changes; while the mouse holds still the
        // control view is idled instead.
        if (v != last)
        {
            SetValue (v);
            last = v;
        }
        else if (controlView != nullptr)
            controlView->Idle (0);
        // The knob is moved to match the value on every poll.
        ValueChanged();
        return true;
    });
    knob->SetHilited (false);
    return true;
}

void CSliderControlEditor::ApplyDescription (ViewDescription& description)
{
    CControlEditor::ApplyDescription (description);
    DescriptionNodes list (description.TakeOwnList());
    if (list.AtEnd())
        return;
    // The only node accepted is the reverse style, and any other node throws; the rest of the list
    // is ended after this one node.
    if (list.Take (kNodeStyle).value.integer != kStyleReverse)
        throw CDAEError (kErrCheckFailed);
    reverse = 1;
    list.End();
}
} // namespace rtas
