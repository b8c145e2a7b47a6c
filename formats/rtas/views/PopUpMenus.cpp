/*
 * Helpers for custom pop-up menus that a control editor draws. HostMenuParts creates a region and
 * a custom menu whose reference holds the editor, which EditorOf recovers later. Layout compares
 * the list rectangle with the frame, flags each side that overflows and trims an arrow strip from
 * the visible area; ScrollDistance and DrawArrows work from those results. SelectionScope inserts
 * the menu and sets the menu font for one selection, then restores the font and deletes the menu.
 */
#include "formats/rtas/views/PopUpMenus.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/views/CControlEditor.h"
#include "formats/rtas/views/PendingViewTable.h"
#include "formats/rtas/views/ViewGeometry.h"

#include <algorithm>
#include <utility>

namespace rtas::popup
{
void HostMenuParts::Make (MenuDefinitionProc definition, CControlEditor* editor)
{
    region = toolbox::NewRegion();
    if (region == nullptr)
        throw CDAEError (kErrNullPointer);
    // If creating the menu throws, the region already exists; Dispose releases whichever parts are
    // set.
    menu = toolbox::NewCustomMenu (kMenuId, definition);
    if (menu == nullptr)
        throw CDAEError (kErrNullPointer);
    toolbox::SetMenuReference (menu, reinterpret_cast<uintptr_t> (editor));
}

void HostMenuParts::Dispose()
{
    // std::exchange clears each member before disposal, so a second Dispose does nothing.
    if (region != nullptr)
        toolbox::DisposeRegion (std::exchange (region, nullptr));
    if (menu != nullptr)
        toolbox::DisposeMenu (std::exchange (menu, nullptr));
}

CControlEditor* EditorOf (HostMenu menu)
{
    uintptr_t reference = 0;
    // Null when there is no menu or when reading the reference fails, which is reported as a
    // nonzero status.
    if (menu == nullptr || toolbox::GetMenuReference (menu, &reference) != 0)
        return nullptr;
    return reinterpret_cast<CControlEditor*> (reference);
}

void AnswerSize (HostMenu menu, int16_t width, int16_t height)
{
    toolbox::SetMenuWidth (menu, width);
    toolbox::SetMenuHeight (menu, height);
}

void Layout::UpdateArrows()
{
    // Example: list.top 10 above frame.top 20 sets kMoreAbove, and the visible area starts
    // kArrowStrip below 20.
    visible = frame;
    arrows = 0;
    if (list.top < frame.top)
    {
        arrows |= kMoreAbove;
        visible.top = int16_t (visible.top + kArrowStrip);
    }
    if (list.bottom > frame.bottom)
    {
        arrows |= kMoreBelow;
        visible.bottom = int16_t (visible.bottom - kArrowStrip);
    }
    if (list.left < frame.left)
    {
        arrows |= kMoreLeft;
        visible.left = int16_t (visible.left + kArrowStrip);
    }
    if (list.right > frame.right)
    {
        arrows |= kMoreRight;
        visible.right = int16_t (visible.right - kArrowStrip);
    }
}

// A point above the visible area scrolls by at most 16 pixels and never past the list's top: with
// frame.top 20 and list.top 10, dv is 10. Below the area the step is negative, down to -16.
void Layout::ScrollDistance (Point point, int16_t& dh, int16_t& dv) const
{
    dh = dv = 0;
    if (point.v < visible.top)
        dv = int16_t (std::min (16, frame.top - list.top));
    else if (point.v >= visible.bottom)
        dv = int16_t (std::max (-16, frame.bottom - list.bottom));
    if (point.h < visible.left)
        dh = int16_t (std::min (16, frame.left - list.left));
    else if (point.h >= visible.right)
        dh = int16_t (std::max (-16, frame.right - list.right));
}

void DrawArrows (const Rect& frame, int16_t arrows, const Rect* update)
{
    struct Arrow
    {
        int16_t flag;
        Rect strip;
        Point apex;          // (v, h)
        Point lines[3];      // relative (v, h)
    };
    const int16_t midH = int16_t ((frame.left + frame.right) / 2), midV = int16_t ((frame.top + frame.bottom) / 2);
    // Each entry gives the strip to erase, the apex, and three relative moves (v, h) that trace a
    // triangle back to the apex. The up arrow moves (6, 6), then (0, -12), then (-6, 6).
    const Arrow all[] {
        { kMoreAbove, { frame.top, frame.left, int16_t (frame.top + kArrowStrip), frame.right },
          { int16_t (frame.top + 3), midH }, { { 6, 6 }, { 0, -12 }, { -6, 6 } } },
        { kMoreBelow, { int16_t (frame.bottom - kArrowStrip), frame.left, frame.bottom, frame.right },
          { int16_t (frame.bottom - 3), midH }, { { -6, 6 }, { 0, -12 }, { 6, 6 } } },
        { kMoreLeft, { frame.top, frame.left, frame.bottom, int16_t (frame.left + kArrowStrip) },
          { midV, int16_t (frame.left + 3) }, { { -6, 6 }, { 12, 0 }, { -6, -6 } } },
        { kMoreRight, { frame.top, int16_t (frame.right - kArrowStrip), frame.bottom, frame.right },
          { midV, int16_t (frame.right - 3) }, { { -6, -6 }, { 12, 0 }, { -6, 6 } } },
    };
    for (const auto& arrow : all)
    {
        // Arrows that are not flagged, or whose strip misses the update rectangle, are skipped; a
        // null update draws every flagged arrow.
        if ((arrows & arrow.flag) == 0 || (update != nullptr && ! RectsMeet (arrow.strip, *update)))
            continue;
        toolbox::EraseRect (&arrow.strip);
        auto polygon = toolbox::OpenPolygon();
        toolbox::MoveTo (arrow.apex.h, arrow.apex.v);
        // LineBy takes (h, v), the reverse of the Point order.
        for (const auto& line : arrow.lines)
            toolbox::LineBy (line.h, line.v);
        toolbox::ClosePolygon();
        Pattern black {};
        toolbox::FillPolygon (polygon, toolbox::GetBlackPattern (&black));
        if (polygon != nullptr)
            toolbox::DisposeBlock (polygon);
    }
}

Rect MovedInside (const Rect& inner, const Rect& outer)
{
    const int32_t width = inner.right - inner.left, height = inner.bottom - inner.top;
    const int32_t left = std::clamp<int32_t> (inner.left, outer.left, std::max<int32_t> (outer.left, outer.right - width));
    const int32_t top = std::clamp<int32_t> (inner.top, outer.top, std::max<int32_t> (outer.top, outer.bottom - height));
    return { int16_t (top), int16_t (left), int16_t (top + height), int16_t (left + width) };
}

SelectionScope::SelectionScope (HostMenu menu)
{
    toolbox::InsertMenu (menu, -1);
    savedFont = toolbox::GetMenuFont();
    savedSize = toolbox::GetMenuFontSize();
    // The font is changed only when it differs, and the destructor restores it only in that case.
    changed = savedFont != kMenuFont || savedSize != kMenuSize;
    if (changed)
    {
        toolbox::SetMenuFont (kMenuFont);
        toolbox::SetMenuFontSize (kMenuSize);
        toolbox::ApplyMenuFont (-1);
    }
    // The size is calculated after the font is set, so it matches the font the menu is drawn in.
    toolbox::CalcMenuSize (menu);
}

SelectionScope::~SelectionScope()
{
    if (changed)
    {
        toolbox::SetMenuFont (savedFont);
        toolbox::SetMenuFontSize (savedSize);
        toolbox::ApplyMenuFont (-1);
    }
    // The menu is deleted by kMenuId, the id Make gave it.
    toolbox::DeleteMenu (kMenuId);
}
} // namespace rtas::popup
