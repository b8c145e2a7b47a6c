/*
 * The plate shows the current step's value text. A click runs the host's pop-up selection over
 * parts.menu, which Initialize makes with popup::Definition for this class, and HandleMenuMessage
 * answers the selection's messages. It sizes the menu from the items' bold texts, places it near
 * the click inside the screen, draws the items meeting the visible area, and highlights and
 * auto-scrolls as the pointer moves. Item n stands for step n − 1, at most kMaxMenuItems of them.
 * layout holds the whole list rect, the on-screen frame, its visible part and the scroll arrows,
 * shared by placing, drawing, hit-testing and scrolling.
 */
#include "formats/rtas/views/CTextPopupControlEditor.h"

#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/PendingViewTable.h"
#include "formats/rtas/views/TextEditing.h"
#include "formats/rtas/views/ViewGeometry.h"

#include <algorithm>

namespace rtas
{
namespace
{
// kBold both bolds the displayed step's item and is the face GetItemSize measures with, so every
// item is sized for bold text.
constexpr int16_t kTextModeOr = 1, kBold = 1;
constexpr RGBColor kMenuText { 0, 0, 0 }, kMenuBack { 0xF5F5, 0xF7F7, 0xFBFB };

} // namespace

CTextPopupControlEditor::~CTextPopupControlEditor() { parts.Dispose(); }

void CTextPopupControlEditor::Initialize()
{
    CControlEditor::Initialize();
    parts.Make (&popup::Definition<CTextPopupControlEditor>, this);
}

// Negative step counts give 0 items; 5000 steps give 1000.
int32_t CTextPopupControlEditor::MenuItemCount() { return std::clamp (GetNumSteps(), 0, kMaxMenuItems); }

int16_t CTextPopupControlEditor::MenuStep()
{
    // With no items the upper bound is max(−1, 0) = 0; with 1200 steps at step 1100 the answer is
    // 999, the last item.
    return int16_t (std::clamp (GetCurrentStep(), 0, std::max (MenuItemCount() - 1, 0)));
}

void CTextPopupControlEditor::GetPopupBounds (Rect* out)
{
    if (out == nullptr)
        return;
    *out = Inset (bounds, 1);
    // Bounds of top 0, left 0, bottom 20, right 100 become 1, 1, 18, 99.
    out->bottom = int16_t (out->bottom - 1);
}

void CTextPopupControlEditor::GetTextColor (RGBColor* out) { GetForeColor (out); }

void CTextPopupControlEditor::ValueText (int16_t item, TextBuffer out, int32_t maximum)
{
    // Item n shows step n − 1; without a control view the text stays empty.
    ClearText (out);
    if (controlView != nullptr)
        controlView->GetValueText (StepToValue (item - 1), out, maximum);
}

void CTextPopupControlEditor::DrawItem (int16_t item, const Rect& rect, bool onPlate)
{
    HostPort current = nullptr;
    toolbox::GetCurrentPort (&current);
    SavedTextSettings settings (current);
    toolbox::SetTextSize (menuSize);
    toolbox::SetTextFont (menuFont);
    toolbox::SetTextMode (kTextModeOr);
    // On the plate the face is plateStyle; in the menu each item is erased first and the step
    // shown at opening is bold.
    int16_t face = onPlate ? plateStyle : 0;
    if (! onPlate)
    {
        toolbox::EraseRect (&rect);
        if (item == displayedStep + 1)
            face = kBold;
    }
    toolbox::SetTextFace (face);

    // The control shortens its own text until it fits.
    Str255 text {};
    // Three pixels are kept on each side, so a rect 100 wide leaves room 94. The control is asked
    // again with one character fewer until the text fits or the limit reaches 1.
    const int32_t room = rect.right - rect.left - 6;
    int32_t maximum = kMaxTextLength;
    ValueText (item, text, maximum);
    while (toolbox::StringWidth (text) > room && maximum > 1)
        ValueText (item, text, --maximum);

    int32_t left = rect.left + 3;
    if (onPlate)
    {
        const int32_t spare = room - toolbox::StringWidth (text);
        // alignment 1 puts the text at the right less rightInset and 2 at the left plus leftInset;
        // anything else centres it. Room 94 with text 60 wide leaves spare 34, so centred text
        // starts 17 further right.
        left += alignment == 1 ? spare - rightInset : alignment == 2 ? leftInset : spare / 2;
    }
    FontInfo metrics {};
    toolbox::GetFontMetrics (&metrics);
    toolbox::MoveTo (int16_t (left), int16_t (rect.bottom - metrics.descent - 1 + verticalOffset));
    toolbox::DrawString (text);
}

void CTextPopupControlEditor::DrawItemHilited (int16_t item, const Rect& rect)
{
    // Swapping the current fore and back colours draws the item inverted.
    SavedColours saved;
    RGBColor fore {}, back {};
    toolbox::GetForeColor (&fore);
    toolbox::GetBackColor (&back);
    toolbox::SetForeColor (&back);
    toolbox::SetBackColor (&fore);
    DrawItem (item, rect, false);
}

void CTextPopupControlEditor::GetItemSize (int16_t item, int16_t* width, int16_t* height)
{
    HostPort current = nullptr;
    toolbox::GetCurrentPort (&current);
    SavedTextSettings settings (current);
    toolbox::SetTextFont (menuFont);
    toolbox::SetTextSize (menuSize);
    toolbox::SetTextFace (kBold);
    FontInfo metrics {};
    toolbox::GetFontMetrics (&metrics);
    Str255 text {};
    ValueText (item, text, kMaxTextLength);
    // Items differ only in width, since every height comes from the same font metrics; 4 pixels
    // pad the height and 14 the width.
    if (height != nullptr)
        *height = int16_t (metrics.ascent + metrics.descent + 4);
    if (width != nullptr)
        *width = int16_t (toolbox::StringWidth (text) + 14);
}

void CTextPopupControlEditor::GetMenuSize (int16_t* width, int16_t* height)
{
    int32_t widest = 0, total = 0;
    // Counting down leaves itemHeight at item 1's height, and with no items it keeps its earlier
    // value. The total stops at INT16_MAX so it fits the int16_t result.
    for (auto item = int16_t (MenuItemCount()); item >= 1; --item)
    {
        int16_t w = 0, h = 0;
        GetItemSize (item, &w, &h);
        widest = std::max<int32_t> (widest, w);
        total = std::min<int32_t> (total + h, INT16_MAX);
        itemHeight = h;
    }
    if (width != nullptr)
        *width = int16_t (widest);
    if (height != nullptr)
        *height = int16_t (total);
}

void CTextPopupControlEditor::GetMenuBounds (Rect* out, Point point, int16_t* flags)
{
    int16_t width = 0, height = 0;
    GetMenuSize (&width, &height);
    if (out != nullptr)
    {
        // The menu opens 10 pixels right of the click, with the current item's row over it. Click
        // v 300, step 4 and itemHeight 16 give top 300 − 64 − 10 = 226, so item 5 spans 290 to
        // 306.
        const int32_t left = point.h + 10;
        const int32_t top = point.v - MenuStep() * itemHeight - itemHeight * 2 / 3;
        *out = { int16_t (top), int16_t (left), int16_t (top + height), int16_t (left + width + 2) };
    }
    if (flags != nullptr)
        *flags = 3;
}

Rect CTextPopupControlEditor::PlaceMenu (Point point)
{
    auto& list = layout.list;
    int16_t flags = 0;
    GetMenuBounds (&list, point, &flags);

    // The screen bounds are looked up once, from the screen region at the first placement, and
    // reused afterwards.
    if (IsEmptyRect (screen))
        toolbox::GetRegionBounds (toolbox::GetScreenRegion (point), &screen);
    const Rect inside = Inset (screen, 5);

    // Into the screen, across first, then down; a list too big for it stays where it is.
    const int32_t listWidth = list.right - list.left, listHeight = list.bottom - list.top;
    // The list shifts inside the inset screen only along a dimension it fits in, and vertically
    // only when it also fits across.
    if (listWidth <= inside.right - inside.left)
    {
        if (list.left < inside.left)
            list = OffsetRect (list, inside.left - list.left, 0);
        else if (list.right > inside.right)
            list = OffsetRect (list, inside.right - list.right, 0);
        if (listHeight <= inside.bottom - inside.top)
        {
            if (list.top < inside.top)
                list = OffsetRect (list, 0, inside.top - list.top);
            else if (list.bottom > inside.bottom)
                list = OffsetRect (list, 0, inside.bottom - list.bottom);
        }
    }

    Rect frame {};
    // A list that misses the inset screen is moved inside it before clipping.
    if (! IntersectRect (list, inside, frame))
        IntersectRect (popup::MovedInside (list, inside), inside, frame);

    // A list clipped at the bottom moves up when little room is left below the frame's top. With
    // inside 5 to 795 and frame top 700, d is 95 and 380 < 795, so a 200-high list moves up
    // min(197, 200) = 197.
    if (listHeight >= frame.bottom - frame.top)
    {
        const int32_t d = inside.bottom - frame.top;
        if (4 * d < inside.bottom && d < listHeight)
        {
            const auto up = std::min<int32_t> ((inside.bottom - inside.top) / 4, listHeight);
            list = OffsetRect (list, 0, -up);
            frame.top = int16_t (frame.top - up);
        }
    }
    // A frame narrower than the list grows back to the list's width from the side not at the
    // screen edge, then is clipped again.
    if (listWidth >= frame.right - frame.left)
    {
        if (frame.left > inside.left)
            frame.left = int16_t (frame.right - listWidth);
        else if (frame.right < inside.right)
            frame.right = int16_t (frame.left + listWidth);
    }
    IntersectRect (frame, inside, frame);

    // The click comes to lie over the list again.
    if (point.v > frame.bottom)
    {
        const int32_t by = point.v - frame.bottom + 12;
        list = OffsetRect (list, 0, -by);
        if (frame.top - by > inside.top)
            frame = OffsetRect (frame, 0, -by);
    }
    else if (point.v < frame.top)
    {
        const int32_t by = frame.top - point.v + 12;
        list = OffsetRect (list, 0, by);
        if (frame.bottom + by < inside.bottom)
            frame = OffsetRect (frame, 0, by);
    }

    layout.frame = frame;
    layout.UpdateArrows();
    return frame;
}

Rect CTextPopupControlEditor::ItemRect (int16_t item) const
{
    const auto top = int16_t (layout.list.top + (item - 1) * itemHeight);
    return { top, layout.list.left, int16_t (top + itemHeight), layout.list.right };
}

bool CTextPopupControlEditor::WhollyVisible (int16_t item) const
{
    return item > 0 && RectContainsRect (layout.visible, ItemRect (item));
}

void CTextPopupControlEditor::DrawMenu (const Rect* update)
{
    HostPort current = nullptr;
    toolbox::GetCurrentPort (&current);
    const auto grown = popup::Layout::Grown (layout.frame);
    SetDeferredUpdate (current, &grown);
    popup::DrawArrows (layout.frame, layout.arrows, update);

    Rect clip = layout.visible;
    // An update rect missing the visible area leaves the items undrawn, though the arrows were
    // drawn.
    if (update != nullptr && ! IntersectRect (clip, *update, clip))
        return;
    // The old clip is kept in parts.region while the items draw in menu colours, then put back
    // from it.
    toolbox::CopyClipToRegion (parts.region);
    toolbox::ClipToRect (&clip);
    {
        SavedColours saved;
        toolbox::SetForeColor (&kMenuText);
        toolbox::SetBackColor (&kMenuBack);
        for (int16_t item = 1; item <= MenuItemCount(); ++item)
            if (RectsMeet (ItemRect (item), clip))
                DrawItem (item, ItemRect (item), false);
    }
    toolbox::SetClipFromRegion (parts.region);
}

int16_t CTextPopupControlEditor::ItemAt (Point point)
{
    if (! RectContainsPoint (layout.list, point) || itemHeight <= 0)
        return 0;
    // With list top 226, itemHeight 16 and point v 300, 74 / 16 = 4 gives item 5; a row past the
    // last item is capped at the count.
    return int16_t (std::min<int32_t> ((point.v - layout.list.top) / itemHeight + 1, MenuItemCount()));
}

void CTextPopupControlEditor::IdleControl()
{
    if (controlView != nullptr)
        controlView->Idle (0);
}

void CTextPopupControlEditor::ChooseItem (Point point, MenuTrackingData* data)
{
    // A point that scrolled the menu picks no item, and an item not wholly visible is dropped to 0
    // rather than hilited half shown.
    int16_t item = AutoScroll (point) ? 0 : ItemAt (point);
    if (item != data->item)
    {
        SavedColours saved;
        toolbox::SetForeColor (&kMenuText);
        toolbox::SetBackColor (&kMenuBack);
        if (WhollyVisible (data->item))
            DrawItem (data->item, ItemRect (data->item), false);
        if (WhollyVisible (item))
            DrawItemHilited (item, ItemRect (item));
        else
            item = 0;
        data->item = item;
    }
    IdleControl();
}

void CTextPopupControlEditor::FindItem (Point point, MenuTrackingData* data)
{
    // Both fields match, so HiliteItem finds nothing to redraw for this point.
    data->item = data->previousItem = ItemAt (point);
    IdleControl();
}

// The host gives no point here: "scrolled" is what the last AutoScroll did,
// whose redraw of the whole menu already drew the previous item plainly.
void CTextPopupControlEditor::HiliteItem (MenuTrackingData* data)
{
    if (data->item == data->previousItem)
        return;
    SavedColours saved;
    toolbox::SetForeColor (&kMenuText);
    toolbox::SetBackColor (&kMenuBack);
    if (! lastAutoScrollScrolled && WhollyVisible (data->previousItem))
        DrawItem (data->previousItem, ItemRect (data->previousItem), false);
    if (WhollyVisible (data->item))
        DrawItemHilited (data->item, ItemRect (data->item));
}

bool CTextPopupControlEditor::AutoScroll (Point point)
{
    lastAutoScrollScrolled = false;
    Rect area = layout.frame, screenArea {};
    toolbox::GetRegionBounds (toolbox::GetScreenRegion (point), &screenArea);
    // On each side with more items beyond, the area reaches the screen edge, so the pointer past
    // the frame there still scrolls.
    if ((layout.arrows & popup::kMoreAbove) != 0)
        area.top = screenArea.top;
    if ((layout.arrows & popup::kMoreBelow) != 0)
        area.bottom = screenArea.bottom;
    if ((layout.arrows & popup::kMoreLeft) != 0)
        area.left = screenArea.left;
    if ((layout.arrows & popup::kMoreRight) != 0)
        area.right = screenArea.right;
    if (! RectContainsPoint (area, point))
        return false;

    int16_t dh = 0, dv = 0;
    layout.ScrollDistance (point, dh, dv);
    if (dh == 0 && dv == 0)
        return false;
    const auto& v = layout.visible;
    // More than 12 pixels outside the visible area the scroll skips its delay.
    const bool farBeyond = point.v < v.top - 12 || point.v >= v.bottom + 12 || point.h < v.left - 12 || point.h >= v.right + 12;
    ScrollMenu (dh, dv, ! farBeyond);
    lastAutoScrollScrolled = true;
    return true;
}

void CTextPopupControlEditor::ScrollMenu (int16_t dh, int16_t dv, bool delay)
{
    Rect exposed {};
    // parts.region receives the area the scroll exposes. The list moves with the scroll, the
    // arrows are recomputed and the whole frame is redrawn, then 10 ticks pass.
    toolbox::ScrollRect (&layout.visible, dh, dv, parts.region);
    toolbox::GetRegionBounds (parts.region, &exposed);
    toolbox::OffsetRect (&layout.list, dh, dv);
    layout.UpdateArrows();
    DrawMenu (&layout.frame);
    if (delay)
    {
        uint32_t ticks = 0;
        toolbox::Delay (10, &ticks);
    }
}

void CTextPopupControlEditor::HandleMenuMessage (int16_t message, Rect* rect, Point point, MenuTrackingData* data)
{
    switch (message)
    {
        case kMenuDrawMessage: DrawMenu (rect); break;
        case kMenuChooseMessage:
            // Messages that need tracking data are ignored without it.
            if (data != nullptr)
                ChooseItem (point, data);
            break;
        case kMenuSizeMessage:
        {
            int16_t width = 0, height = 0;
            GetMenuSize (&width, &height);
            popup::AnswerSize (parts.menu, width, height);
            break;
        }
        case kMenuPopUpMessage:
            if (rect != nullptr)
                *rect = PlaceMenu (point);
            break;
        case kMenuThemeMessage:
            if (data != nullptr)
                data->item = popup::kThemeAnswer;
            break;
        case kMenuFindItemMessage:
            if (data != nullptr)
                FindItem (point, data);
            break;
        case kMenuHiliteItemMessage:
            if (data != nullptr)
                HiliteItem (data);
            break;
        default: break;
    }
}

bool CTextPopupControlEditor::TrackMouse (const EventRecord* event, bool noTracking)
{
    // A released button or a missing event ends at once with false; noTracking clicks go to the
    // base.
    if (toolbox::IsButtonStillDown() == 0 || event == nullptr)
        return false;
    if (noTracking)
        return CControlEditor::TrackMouse (event, noTracking);

    SetHilited (true);
    // displayedStep records the step at opening so DrawItem bolds it; the menu opens with that
    // step's item under the click.
    displayedStep = GetCurrentStep();
    lastAutoScrollScrolled = false;
    int32_t chosen = 0;
    {
        popup::SelectionScope selection (parts.menu);
        Point global = event->where;
        toolbox::LocalToGlobal (&global);
        chosen = toolbox::PopUpMenuSelect (parts.menu, global.v, global.h, int16_t (MenuStep() + 1));
    }
    const auto item = int16_t (chosen & 0xFFFF);
    // The answer holds the menu id in its high 16 bits and the item in the low ones. Only a
    // different item of this menu changes the step, item n setting step n − 1.
    if ((chosen >> 16) == popup::kMenuId && item != 0 && item != MenuStep() + 1)
        SetStep (item - 1);
    SetHilited (false);
    // Clears the deferred update that DrawMenu set.
    SetDeferredUpdate (nullptr, nullptr);
    return true;
}

void CTextPopupControlEditor::DrawContent (const Rect* rect)
{
    DrawPlate (rect);
    Rect text {};
    GetPopupBounds (&text);
    RGBColor saved {}, colour {};
    toolbox::GetForeColor (&saved);
    GetTextColor (&colour);
    toolbox::SetForeColor (&colour);
    // The plate shows the current step's text in GetTextColor's colour, and the previous fore
    // colour is put back afterwards.
    DrawItem (int16_t (GetCurrentStep() + 1), text, true);
    toolbox::SetForeColor (&saved);
}

void CTextPopupControlEditor::ValueChanged()
{
    const auto step = GetCurrentStep();
    if (displayedStep != step)
        Update (nullptr);
    displayedStep = step;
}

void CTextPopupControlEditor::InvalidateValue()
{
    // The bounds are invalidated only when the displayed step is out of date.
    if (displayedStep != GetCurrentStep())
        InvalidateBounds();
}

// Only the base and editor lists: further lists are not read.
void CTextPopupControlEditor::ApplyDescription (ViewDescription& description)
{
    CControlEditor::ApplyDescription (description);
}
} // namespace rtas
