/*
 * Draws a round dial and maps between its value and an indicator line. ComputeIndicator turns the
 * value into the line's two ends, and AngleToValue turns a mouse point into a value. The reverse
 * and cyclical flags, which ApplyDescription sets, bend both mappings in step. ValueChanged and
 * InvalidateValue compare fresh ends with the stored ones to decide whether to draw.
 */
#include "formats/rtas/views/CDialControlEditor.h"

#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/DescriptionNodes.h"
#include "formats/rtas/views/TextEditing.h"
#include "formats/rtas/views/ViewGeometry.h"
#include "formats/rtas/views/ViewKeywordTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rtas
{
namespace
{
bool SamePoint (Point a, Point b) { return a.v == b.v && a.h == b.h; }

} // namespace

void CDialControlEditor::ComputeIndicator (Point& inner, Point& outer)
{
    // INT32_MAX maps to pi, cut to 0.8 of it (144 degrees) unless cyclical. After pi/2 is
    // subtracted, value 0 gives sin -1 and cos 0, which puts the outer end at the top centre of
    // the face.
    double theta = double (GetValue()) / 2147483647.0 * kPi;
    if (cyclical == 0)
        theta *= 0.8;
    if (reverse != 0)
        theta = -theta;
    theta -= kPi / 2;

    const Rect face = Inset (bounds, 8);
    const int32_t rx = (face.right - face.left) / 2, ry = (face.bottom - face.top) / 2;
    const int32_t cv = (face.top + face.bottom) / 2, ch = (face.left + face.right) / 2;
    outer = { int16_t (std::trunc (cv + ry * std::sin (theta))), int16_t (std::trunc (ch + rx * std::cos (theta))) };
    // The inner end sits at a quarter of the face's radii, so the line starts away from the centre
    // rather than at it.
    inner = { int16_t (std::trunc (cv + 0.25 * ry * std::sin (theta))),
              int16_t (std::trunc (ch + 0.25 * rx * std::cos (theta))) };
}

int32_t CDialControlEditor::AngleToValue (Point point, int32_t current)
{
    int16_t degrees = 0;
    toolbox::PointToAngle (&bounds, point, &degrees);
    // PointToAngle's 181 to 359 degrees fold to -179 to -1, so points left of the top give
    // negative angles.
    int32_t angle = degrees > 180 ? degrees - 360 : degrees;
    if (reverse != 0)
        angle = -angle;
    // Undoes ComputeIndicator's 0.8 so that 144 degrees becomes 180, with integer division
    // truncating toward zero. The clamp then caps points beyond 144 degrees at the ends.
    if (cyclical == 0)
        angle = angle * 10 / 8;
    angle = std::clamp (angle, -180, 180);

    // x is a signed 16-bit fraction of a turn, so 90 degrees gives 16384. 180 degrees would give
    // 32768, which does not fit 16 bits, so it takes 0x7FFF instead.
    const int32_t x = angle == 180 ? 0x7FFF : angle * 65536 / 360;
    // A mouse that stays within the current step keeps the value exactly as it was.
    if (x == (current >> 16))
        return current;
    // Spreads x into the low word so the top step nears INT32_MAX. For example, x 16384 gives
    // 1073741824 + 32768 = 1073774592, and x 0x7FFF gives 2147483646; zero and negative x keep a
    // zero low word.
    const int64_t value = int64_t (x) * 65536 + (x > 0 ? (2 * x) & 0xFFFF : 0);
    return int32_t (value);
}

void CDialControlEditor::EraseIndicator (Point inner, Point outer)
{
    // Redraws the old line in the face colour with DrawIndicator's one-pixel pen, covering the
    // pixels it drew.
    SavedColours saved;
    toolbox::SetForeColor (&kFaceColour);
    toolbox::PenSize (1, 1);
    toolbox::MoveTo (inner.h, inner.v);
    toolbox::LineTo (outer.h, outer.v);
}

void CDialControlEditor::DrawIndicator (Point inner, Point outer)
{
    RGBColor saved {}, pen {};
    toolbox::GetForeColor (&saved);
    GetForeColor (&pen);
    toolbox::SetForeColor (&pen);
    toolbox::PenSize (1, 1);
    toolbox::MoveTo (inner.h, inner.v);
    toolbox::LineTo (outer.h, outer.v);
    toolbox::SetForeColor (&saved);
}

void CDialControlEditor::ValueChanged()
{
    Point inner {}, outer {};
    ComputeIndicator (inner, outer);
    if (SamePoint (inner, innerPoint) && SamePoint (outer, outerPoint))
        return;
    // The new ends are stored even without a port, so a later DrawContent draws them.
    const auto oldInner = std::exchange (innerPoint, inner);
    const auto oldOuter = std::exchange (outerPoint, outer);
    if (port == nullptr)
        return;
    FocusScope focus (*this, nullptr);
    // Erasing after drawing would wipe any pixels the old and new lines share.
    EraseIndicator (oldInner, oldOuter);
    DrawIndicator (innerPoint, outerPoint);
}

void CDialControlEditor::InvalidateValue()
{
    Point inner {}, outer {};
    ComputeIndicator (inner, outer);
    if (! SamePoint (inner, innerPoint) || ! SamePoint (outer, outerPoint))
        InvalidateBounds();
}

void CDialControlEditor::GetForeColor (RGBColor* out)
{
    if (out == nullptr)
        return;
    if (IsControlHighlighted() && hilited != 0)
    {
        int16_t colour = -1, detail = 0;
        uint8_t text[CControlView::kHighlightTextLength + 1] {};
        GetControlHighlight (&colour, &detail, text);
        // Shows the control in the highlight's scheme, taking index 4 of its six colours from
        // light to dark. A highlight colour with no scheme falls back to the base colour.
        if (const auto scheme = SchemeForHighlight (colour); scheme >= 0)
            *out = SchemeColours (scheme)[4];
        else
            CControlEditor::GetForeColor (out);
        return;
    }
    if (colorScheme == 1)
        *out = { 0x0000, 0x6666, 0xFFFF };
    else if (colorScheme == 4)
        *out = { 0x0000, 0x0000, 0xAAAA };
    else
        CControlEditor::GetForeColor (out);
}

void CDialControlEditor::DrawContent (const Rect* rect)
{
    DrawBackground (rect);
    const Rect face = Inset (bounds, 4);
    {
        SavedColours saved;
        toolbox::SetBackColor (&kFaceColour);
        // The face is erased in kFaceColour as background, then framed with a 2-pixel pen in
        // GetForeColor's colour.
        BeginBackground();
        toolbox::EraseOval (&face);
        EndBackground();
    }
    toolbox::PenNormal();
    toolbox::PenSize (2, 2);
    RGBColor saved {}, pen {};
    toolbox::GetForeColor (&saved);
    GetForeColor (&pen);
    toolbox::SetForeColor (&pen);
    toolbox::FrameOval (&face);
    toolbox::SetForeColor (&saved);
    DrawIndicator (innerPoint, outerPoint);
}

bool CDialControlEditor::TrackMouse (const EventRecord* event, bool noTracking)
{
    if (event == nullptr)
        throw CDAEError (kErrNullPointer);
    Rect visible {};
    GetVisibleBounds (&visible);
    Point last = event->where;
    if (! noTracking)
        last.h = int16_t (last.h - 1); // so the first reading counts as a move
    auto current = GetValue();
    SetHilited (true);

    WhileButtonDown ([&] {
        Point mouse {};
        toolbox::ReadMousePoint (&mouse);
        // With noTracking, a mouse inside the bounds but outside the visible part ends the loop by
        // returning false.
        if (noTracking && ! RectContainsPoint (visible, mouse) && RectContainsPoint (bounds, mouse))
            return false;
        if (controlView != nullptr)
            controlView->Idle (0);
        if (toolbox::EqualPoints (mouse, last) == 0)
        {
            // Passing the running value lets AngleToValue keep it while the mouse stays within one
            // step.
            const auto v = AngleToValue (mouse, current);
            last = mouse;
            current = v;
            SetValue (v);
            ValueChanged(); // the editor that set the value redraws itself
        }
        return true;
    });
    SetHilited (false);
    return true;
}

void CDialControlEditor::ApplyDescription (ViewDescription& description)
{
    CControlEditor::ApplyDescription (description);
    DescriptionNodes list (description.TakeOwnList());
    while (! list.AtEnd())
    {
        // Each node must be a style word. Reverse and cyclical set their flags, repeats are
        // harmless, any other word throws, and an empty list keeps the defaults.
        const auto word = list.Take (kNodeStyle).value.integer;
        if (word == kStyleReverse)
            reverse = 1;
        else if (word == kStyleCyclical)
            cyclical = 1;
        else
            throw CDAEError (kErrCheckFailed);
    }
}
} // namespace rtas
