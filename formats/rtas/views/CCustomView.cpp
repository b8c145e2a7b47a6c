/*
 * Serves as the base of description-built views. It reads a key, plate styles and a colour scheme
 * from the description, and draws a bevelled plate from a scheme's six shades. It shares two pixel
 * patterns across the library with a use count. Each view counts its own uses, so its destructor
 * can subtract them and release the patterns when the library count reaches zero. The scheme used
 * for drawing comes from hiliting first, then the control highlight, then the stored scheme.
 */
#include "formats/rtas/views/CCustomView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/process/PlugInResourceScope.h"
#include "formats/rtas/views/ViewDescription.h"
#include "formats/rtas/views/ViewGeometry.h"

#include <utility>

namespace rtas
{
namespace
{
// Style values that turn on the plate. Any other style node throws in ApplyDescription.
constexpr int32_t kStylePlate = 8, kStyleInversePlate = 12;

constexpr RGBColor kColorSchemes[CCustomView::kNumColorSchemes][6] = {
    { { 0xDDDD, 0xDDDD, 0xDDDD }, { 0xBBBB, 0xBBBB, 0xBBBB }, { 0xAAAA, 0xAAAA, 0xAAAA },
      { 0x8888, 0x8888, 0x8888 }, { 0x5555, 0x5555, 0x5555 }, { 0x2222, 0x2222, 0x2222 } },
    { { 0xFFFF, 0xFFFF, 0xFFFF }, { 0xFFFF, 0xFFFF, 0xFFFF }, { 0xEEEE, 0xEEEE, 0xEEEE },
      { 0xCCCC, 0xCCCC, 0xCCCC }, { 0x8888, 0x8888, 0x8888 }, { 0x3333, 0x3333, 0x3333 } },
    { { 0xFFFF, 0xCCCC, 0xCCCC }, { 0xFFFF, 0x9999, 0x9999 }, { 0xFFFF, 0x9999, 0x9999 },
      { 0xFFFF, 0x6666, 0x6666 }, { 0xFFFF, 0x3333, 0x3333 }, { 0x6666, 0x0000, 0x0000 } },
    { { 0xCCCC, 0xFFFF, 0xCCCC }, { 0xCCCC, 0xFFFF, 0x9999 }, { 0x9999, 0xCCCC, 0x9999 },
      { 0x6666, 0x9999, 0x6666 }, { 0x3333, 0x6666, 0x3333 }, { 0x0000, 0x3333, 0x0000 } },
    { { 0xEEEE, 0xEEEE, 0xEEEE }, { 0xEEEE, 0xEEEE, 0xEEEE }, { 0xDDDD, 0xDDDD, 0xDDDD },
      { 0xBBBB, 0xBBBB, 0xBBBB }, { 0x7777, 0x7777, 0x7777 }, { 0x3333, 0x3333, 0x3333 } },
    { { 0xFFFF, 0xFFFF, 0xFFFF }, { 0xCCCC, 0xFFFF, 0xFFFF }, { 0x9999, 0xCCCC, 0xFFFF },
      { 0x6666, 0x9999, 0xCCCC }, { 0x3333, 0x6666, 0x9999 }, { 0x0000, 0x3333, 0x6666 } },
    { { 0xFFFF, 0xFFFF, 0xCCCC }, { 0xFFFF, 0xFFFF, 0x9999 }, { 0xCCCC, 0xCCCC, 0x6666 },
      { 0x9999, 0x9999, 0x3333 }, { 0x6666, 0x6666, 0x0000 }, { 0x3333, 0x3333, 0x0000 } },
};

void CheckScheme (int32_t scheme)
{
    // Only indexes of rows in kColorSchemes pass. Anything else throws, both from the description
    // and from SetPlate.
    if (scheme < 0 || scheme >= CCustomView::kNumColorSchemes)
        throw CDAEError (kErrCheckFailed);
}
} // namespace

const RGBColor* CCustomView::SchemeColours (int16_t scheme)
{
    CheckScheme (scheme);
    return kColorSchemes[scheme];
}

int16_t CCustomView::SchemeForHighlight (int16_t highlight)
{
    // Highlight colours 0 to 3 select schemes 2, 5, 3 and 6. Any other colour gives -1, which
    // keeps the view's own scheme.
    switch (highlight)
    {
        case 0: return 2;
        case 1: return 5;
        case 2: return 3;
        case 3: return 6;
        default: return -1;
    }
}

// The constructor takes one use and ApplyDescription takes another, so one view may hold two, and
// the destructor subtracts them all.
CCustomView::CCustomView() { UseSharedPatterns(); }

CCustomView::~CCustomView()
{
    if (sharedPatternUses == 0)
        return;

    auto& views = TheLibraryState().views;
    views.sharedPatternUses -= sharedPatternUses;
    // Other views still hold uses, so the patterns stay.
    if (views.sharedPatternUses > 0)
        return;

    // The last view to use the shared patterns releases them.
    views.sharedPatternUses = 0;
    for (auto* pattern : { &views.sharedPattern1001, &views.sharedPattern1002 })
        if (*pattern != nullptr)
            toolbox::DisposePixelPattern (std::exchange (*pattern, nullptr));
}

void CCustomView::UseSharedPatterns()
{
    auto& views = TheLibraryState().views;
    // Each pattern is loaded at most once, inside the plug-in's resource scope. A failed load
    // stays null and is tried again on the next use.
    if (views.sharedPattern1001 == nullptr)
    {
        PlugInResourceScope resources;
        views.sharedPattern1001 = LoadPattern (kPatternPlain);
    }
    if (views.sharedPattern1002 == nullptr)
    {
        PlugInResourceScope resources;
        views.sharedPattern1002 = LoadPattern (kPatternColoured);
    }
    // A use is counted only when a pattern exists, so the destructor releases only what was
    // counted.
    if (views.sharedPattern1001 != nullptr || views.sharedPattern1002 != nullptr)
    {
        ++views.sharedPatternUses;
        ++sharedPatternUses;
    }
}

void CCustomView::ApplyDescription (ViewDescription& description)
{
    const auto* entry = description.TakeList();
    // The first node must be the four-character key. Every later node is a plate style, an inverse
    // plate style (which sets both flags) or an integer scheme; any other node throws.
    if (entry == nullptr || entry->kind != kNodeFourChar)
        throw CDAEError (kErrCheckFailed);
    key = FourCharCodeOf (*entry);

    for (entry = entry->next; entry != nullptr; entry = entry->next)
    {
        if (entry->kind == kNodeStyle && entry->value.integer == kStylePlate)
            plate = 1;
        else if (entry->kind == kNodeStyle && entry->value.integer == kStyleInversePlate)
            plate = inversePlate = 1;
        else if (entry->kind == kNodeInteger)
        {
            // The scheme is checked before it is narrowed to 16 bits.
            CheckScheme (entry->value.integer);
            colorScheme = int16_t (entry->value.integer);
        }
        else
            throw CDAEError (kErrCheckFailed);
    }

    UseSharedPatterns();
}

void CCustomView::SetPlate (bool newPlate, int16_t scheme, int16_t newGrips)
{
    CheckScheme (scheme);
    plate = newPlate ? 1 : 0;
    colorScheme = scheme;
    grips = newGrips;
    // Redrawing happens only once a port is set, and it covers the whole bounds.
    if (port != nullptr)
    {
        const auto area = bounds;
        Update (&area);
    }
}

int16_t CCustomView::GetColorScheme()
{
    // Hiliting wins over any highlight or stored scheme.
    if (hilited != 0)
        return 1;
    if (IsControlHighlighted())
    {
        int16_t colour = 0, detail = 0;
        // 256 bytes hold the longest highlight text plus its terminator.
        uint8_t text[256] = {};
        GetControlHighlight (&colour, &detail, text);
        if (const auto scheme = SchemeForHighlight (colour); scheme >= 0)
            return scheme;
    }
    return colorScheme;
}

void CCustomView::SetPort (HostPort newPort) { CPlugInView::SetPort (newPort); }
void CCustomView::SetHilited (bool flag) { CPlugInView::SetHilited (flag); }
void CCustomView::GetForeColor (RGBColor* out) { CPlugInView::GetForeColor (out); }

void CCustomView::GetBackColor (RGBColor* out)
{
    if (plate == 0)
        return CPlugInView::GetBackColor (out);
    if (out != nullptr)
        *out = SchemeColours (GetColorScheme())[2];
}

HostPattern CCustomView::GetBackPattern()
{
    if (plate == 0)
        return CPlugInView::GetBackPattern();
    const auto& views = TheLibraryState().views;
    // The stored scheme chooses the pattern, not the highlight-adjusted one: scheme 0 uses 1001,
    // any other scheme uses 1002.
    return colorScheme != 0 ? views.sharedPattern1002 : views.sharedPattern1001;
}

void CCustomView::DrawBackground (const Rect* rect)
{
    if (plate != 0)
        return DrawPlate (rect);
    if (rect == nullptr)
        return;
    Rect area;
    // The background is clipped to this view's bounds.
    IntersectRect (*rect, bounds, area);
    CPlugInView::DrawBackground (&area);
}

void CCustomView::DrawPlate (const Rect*)
{
    const auto b = bounds;
    const auto* s = SchemeColours (GetColorScheme());
    const bool inverse = inversePlate != 0;
    auto colour = [] (const RGBColor& c) { toolbox::SetForeColor (&c); };
    auto line = [] (int32_t h, int32_t v) { toolbox::LineTo (int16_t (h), int16_t (v)); };
    auto move = [] (int32_t h, int32_t v) { toolbox::MoveTo (int16_t (h), int16_t (v)); };

    RGBColor savedFore {};
    // The pen colour is saved because every edge changes it. It is restored at the end.
    toolbox::GetForeColor (&savedFore);

    colour (s[2]);
    Rect face {};
    // Inverse shifts the face one pixel toward the bottom right: bounds (0,0,100,50) give face
    // (2,2,97,47), or (3,3,98,48) when inverse.
    if (inverse)
        toolbox::SetRect (&face, int16_t (b.left + 3), int16_t (b.top + 3), int16_t (b.right - 2), int16_t (b.bottom - 2));
    else
        toolbox::SetRect (&face, int16_t (b.left + 2), int16_t (b.top + 2), int16_t (b.right - 3), int16_t (b.bottom - 3));
    toolbox::PaintRect (&face);

    // Inverse swaps the edge shades, 0 with 5 and 1 with 4, which reverses the bevel. Shade 3 is
    // shared by both.
    colour (inverse ? s[5] : s[0]);
    move (b.left, b.bottom - 2);
    line (b.left, b.top);
    line (b.right - 2, b.top);
    // The first ridge sets take the outer edge's shade, and sets 1 and 3 below take shade 3.
    if (grips & kHorizontalGrips)
        DrawRidges (0);
    if (grips & kVerticalGrips)
        DrawRidges (2);

    colour (inverse ? s[4] : s[1]);
    move (b.left + 1, b.bottom - 3);
    line (b.left + 1, b.top + 1);
    line (b.right - 3, b.top + 1);

    colour (s[3]);
    // This single shade 3 stroke joins the outer bottom-left corner to the inner corner, follows
    // the inner edges, and ends at the outer top-right corner.
    move (b.left, b.bottom - 1);
    line (b.left + 2, b.bottom - 3);
    if (inverse)
        line (b.left + 2, b.top + 2);
    else
        line (b.right - 3, b.bottom - 3);
    line (b.right - 3, b.top + 2);
    line (b.right - 1, b.top);
    if (grips & kHorizontalGrips)
        DrawRidges (1);
    if (grips & kVerticalGrips)
        DrawRidges (3);

    colour (inverse ? s[1] : s[4]);
    move (b.left + 2, b.bottom - 2);
    line (b.right - 2, b.bottom - 2);
    line (b.right - 2, b.top + 2);

    colour (inverse ? s[0] : s[5]);
    move (b.left + 1, b.bottom - 1);
    line (b.right - 1, b.bottom - 1);
    line (b.right - 1, b.top + 1);

    toolbox::SetForeColor (&savedFore);
}

void CCustomView::DrawRidges (int set)
{
    // Ridges fill the bounds inset by 3 and are drawn with relative pen moves. Sets 0 and 1 lie
    // across the height, and sets 2 and 3 across the width.
    Rect area = bounds;
    toolbox::InsetRect (&area, 3, 3);
    toolbox::MoveTo (area.left, area.top);
    const int32_t w = area.right - area.left, h = area.bottom - area.top;
    auto move = [] (int32_t dh, int32_t dv) { toolbox::MoveBy (int16_t (dh), int16_t (dv)); };
    auto line = [] (int32_t dh, int32_t dv) { toolbox::LineBy (int16_t (dh), int16_t (dv)); };

    // There is one ridge per 3 pixels: an inset area 30 high gives 10 horizontal ridges.
    const int32_t ridges = set < 2 ? h / 3 : w / 3;
    for (int32_t i = 0; i < ridges; ++i)
    {
        switch (set)
        {
            // Set 0 moves 1+(w-2)-(w-2)-1 = 0 across and 1-1+3 = 3 down per ridge, so each ridge
            // starts 3 pixels below the last.
            case 0: move (1, 1); line (w - 2, 0); line (0, -1); move (-(w - 2) - 1, 3); break;
            case 1: move (0, 1); line (0, -1); line (w - 2, 0); move (-(w - 2), 3); break;
            case 2: move (1, 1); line (0, h - 2); line (-1, 0); move (3, -(h - 2) - 1); break;
            default: move (1, 0); line (-1, 0); line (0, h - 2); move (3, -(h - 2)); break;
        }
    }
}
} // namespace rtas
