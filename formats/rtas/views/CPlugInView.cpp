/*
 * Implements the base view: a tree linked by parent, first-subview and next-sibling pointers, in
 * which each view deletes its subviews. Clicks and keys enter through DispatchClick and
 * DispatchKey. These hit-test down the tree, move a per-view focusedView between views that want
 * editing focus, and pass the event on. Mouse tracking and subview dragging poll the host's button
 * in loops capped by a step limit, yielding to the plug-in group between steps. Drawing and
 * invalidation run inside Focus, which pushes port, origin and clip on a four-deep stack and clips
 * to the visible bounds minus any area another port's pending view covers.
 */
#include "formats/rtas/views/CPlugInView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CProcessGroupInterface.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/views/PendingViewTable.h"
#include "formats/rtas/views/ViewGeometry.h"
#include "platform/FourCC.h"

#include <algorithm>
#include <utility>

namespace rtas
{
namespace
{
// Key meaning no key: a new view starts with it, and FindViewByKey never matches it.
constexpr uint32_t kNoKey = orq::fourCC ("NONE");
constexpr int16_t kDrawingMode = 8;

constexpr uint8_t kEnterKey = 3, kTabKey = 9, kReturnKey = 13, kEscapeKey = 27;
constexpr uint16_t kShiftModifier = 0x200;

// Turns a null event into kErrNullPointer so that handlers can work on a reference.
const EventRecord& Checked (const EventRecord* event)
{
    if (event == nullptr)
        throw CDAEError (kErrNullPointer);
    return *event;
}

// True when ancestor is view itself or any view above it.
bool IsWithin (const CPlugInView* view, const CPlugInView* ancestor)
{
    for (; view != nullptr; view = view->GetParent())
        if (view == ancestor)
            return true;
    return false;
}

// Two scratch regions for one clip computation, disposed however it ends.
class ScratchRegions
{
public:
    // If either allocation fails, the one that succeeded is disposed before throwing, since the
    // destructor of a partly built object does not run.
    ScratchRegions() : a (toolbox::NewRegion()), b (toolbox::NewRegion())
    {
        if (a == nullptr || b == nullptr)
        {
            release();
            throw CDAEError (kErrNullPointer);
        }
    }
    ~ScratchRegions() { release(); }

    HostRegion a, b;

private:
    void release()
    {
        for (auto* region : { &a, &b })
            if (*region != nullptr)
                toolbox::DisposeRegion (std::exchange (*region, nullptr));
    }
};
} // namespace

// Only key is set here; everything else takes the header's defaults, so a new view starts
// disabled, inactive and without a port.
CPlugInView::CPlugInView() : key (kNoKey) {}

CPlugInView::~CPlugInView()
{
    // Nothing may keep pointing at a deleted view: not its parent's list,
    // not a focus held above it, not the deferred redraws.
    if (parent != nullptr)
        parent->RemoveSubview (this);
    ForgetPendingView (this);

    // Each child is unlinked before it is deleted, so its own destructor finds parent null and
    // skips RemoveSubview, then deletes its own subtree in turn.
    while (firstSubview != nullptr)
    {
        auto* child = firstSubview;
        RemoveSubview (child);
        delete child;
    }
}

template <typename Each>
void CPlugInView::ForEachChild (Each&& each)
{
    // The next sibling is read before the callback runs, so the callback may unlink the current
    // child without ending the walk.
    for (auto* child = firstSubview; child != nullptr;)
    {
        auto* next = child->nextSibling;
        each (*child);
        child = next;
    }
}

void CPlugInView::Initialize() { CreateContents(); }

void CPlugInView::SetDialogItem (const uint8_t*) {}

// With nest, the view goes into the first child whose bounds fully contain its own, recursing
// downward. Otherwise, or when no child contains it, it is appended after the last child.
void CPlugInView::AddSubview (CPlugInView* view, bool nest)
{
    if (view == nullptr)
        return;

    if (nest)
        for (auto* child = firstSubview; child != nullptr; child = child->nextSibling)
            if (RectContainsRect (child->bounds, view->bounds))
                return child->AddSubview (view, true);

    // AddSibling gives the view this child's parent, which is this view.
    if (firstSubview != nullptr)
        return firstSubview->AddSibling (view);

    firstSubview = view;
    view->SetParent (this);
    view->SetNextSibling (nullptr);
}

// Walks to the end of this view's sibling chain and appends there, so the new view becomes the
// last child.
void CPlugInView::AddSibling (CPlugInView* view)
{
    if (view == nullptr)
        return;
    view->SetParent (parent);
    auto* last = this;
    while (last->nextSibling != nullptr)
        last = last->nextSibling;
    last->nextSibling = view;
    view->nextSibling = nullptr;
}

void CPlugInView::SetParent (CPlugInView* view) { parent = view; }

// The first child in list order that contains the point is searched first, and the deepest hit
// wins. A point outside this view's bounds returns null even where a child extends past them.
CPlugInView* CPlugInView::FindSubviewAt (Point point)
{
    if (! RectContainsPoint (bounds, point))
        return nullptr;
    for (auto* child = firstSubview; child != nullptr; child = child->nextSibling)
        if (auto* found = child->FindSubviewAt (point))
            return found;
    return this;
}

void CPlugInView::SubviewDragged (CPlugInView*) {}

void CPlugInView::Deactivate()
{
    active = 0;
    ForEachChild ([] (CPlugInView& child) { child.Deactivate(); });
}

void CPlugInView::Activate()
{
    active = 1;
    ForEachChild ([] (CPlugInView& child) { child.Activate(); });
}

// A null port ends any editing. A focus held by another view first gets its own port cleared, then
// EndEditing(false) discards the edit. The new port then goes down to every child.
void CPlugInView::SetPort (HostPort newPort)
{
    // The origin is captured now, and Focus later sets the port back to it before drawing.
    port = newPort;
    if (port != nullptr)
        toolbox::GetPortOrigin (port, &portOrigin);
    else if (focusedView != nullptr)
    {
        if (focusedView != this)
            focusedView->SetPort (nullptr);
        focusedView->EndEditing (false);
        focusedView = nullptr;
    }

    ForEachChild ([newPort] (CPlugInView& child) { child.SetPort (newPort); });
}

Rect* CPlugInView::GetBounds (Rect* out) const
{
    if (out != nullptr)
        *out = bounds;
    return out;
}

// Hide shifts a view kHiddenOffset (16384) right, and any left edge at or past 8192 counts as
// hidden. Example: left 100 hides to 16484 and shows back at 100, while Show on a view at 100 does
// nothing.
void CPlugInView::Show()
{
    if (bounds.left >= kHiddenLeft)
        OffsetAndInvalidate (int16_t (-kHiddenOffset), 0);
}

void CPlugInView::Hide()
{
    if (bounds.left < kHiddenLeft)
        OffsetAndInvalidate (kHiddenOffset, 0);
}

// Base views take no keys: handled is cleared, so DispatchKey's caller sees the key as unhandled.
void CPlugInView::HandleKey (int16_t, uint8_t* handled)
{
    if (handled != nullptr)
        *handled = 0;
}

void CPlugInView::EndEditing (bool) {}
void CPlugInView::BeginEditing() {}
bool CPlugInView::WantsFocus() { return false; }

// Searches the focused view's siblings for an enabled view that wants focus. Example with siblings
// A, B, F (focused), C, D: forwards gives C and backwards gives B. With F first and C, D after,
// backwards wraps round to D. Returns null when there is no candidate.
CPlugInView* CPlugInView::NextTabCandidate (bool backwards)
{
    auto* focused = focusedView;
    // A focused root has no siblings, so the list starts at itself and nothing else is found.
    auto* first = focused->parent != nullptr ? focused->parent->firstSubview : focused;
    auto isCandidate = [focused] (CPlugInView* view) {
        return view != focused && view->WantsFocus() && view->IsEnabled();
    };

    CPlugInView* before = nullptr; // forwards: the first before; backwards: the last before
    CPlugInView* after = nullptr;  // forwards: the first after; backwards: the last after
    bool passed = false;
    for (auto* view = first; view != nullptr; view = view->nextSibling)
    {
        if (view == focused)
            passed = true;
        else if (isCandidate (view))
        {
            auto& slot = passed ? after : before;
            // Backwards keeps overwriting so the slot ends at the last match; forwards keeps the
            // first.
            if (backwards || slot == nullptr)
                slot = view;
        }
    }
    return backwards ? (before != nullptr ? before : after) : (after != nullptr ? after : before);
}

int32_t CPlugInView::DispatchKey (const EventRecord* event, uint8_t* handled)
{
    const auto& record = Checked (event);
    if (handled == nullptr)
        throw CDAEError (kErrNullPointer);

    // The low byte of the message is taken as the character code.
    const auto code = uint8_t (record.message & 0xFF);
    const bool shift = (record.modifiers & kShiftModifier) != 0;

    // Keeps the view focused for the whole dispatch, so drawing done by EndEditing, BeginEditing
    // or HandleKey lands in this view's port and clip. Without a port this throws before the key
    // is looked at.
    FocusScope focus (*this, nullptr);
    if (focusedView == nullptr)
    {
        *handled = 0;
        return 0;
    }

    switch (code)
    {
        // Enter commits the edit and reopens editing on the same view.
        case kEnterKey:
            focusedView->EndEditing (true);
            focusedView->BeginEditing();
            *handled = 1;
            break;

        // Tab commits, then moves focus among the focused view's siblings, searching backwards
        // with shift. With no candidate the focus becomes null, though the key still counts as
        // handled.
        case kTabKey:
            focusedView->EndEditing (true);
            *handled = 1;
            focusedView = NextTabCandidate (shift);
            if (focusedView != nullptr)
                focusedView->BeginEditing();
            break;

        // Return commits and Escape discards; both drop the focus.
        case kReturnKey:
        case kEscapeKey:
            focusedView->EndEditing (code == kReturnKey);
            focusedView = nullptr;
            *handled = 1;
            break;

        default:
            focusedView->HandleKey (code, handled);
            break;
    }
    // Every path returns 0; the outcome is carried in handled.
    return 0;
}

int32_t CPlugInView::DispatchClick (const EventRecord* event)
{
    const auto& record = Checked (event);
    FocusScope focus (*this, nullptr);

    auto* target = FindSubviewAt (record.where);
    // A click on a disabled view goes to its nearest enabled ancestor. With none, target stays
    // null and only the focus is ended.
    while (target != nullptr && ! target->IsEnabled())
        target = target->parent;

    if (focusedView != nullptr && focusedView != target)
    {
        // The focus is cleared before EndEditing runs, so code called from EndEditing already sees
        // no focused view.
        auto* ending = std::exchange (focusedView, nullptr);
        ending->EndEditing (false);
    }

    if (target != nullptr)
    {
        // Only an active view hands out focus; MouseDown runs either way.
        if (target->WantsFocus() && active != 0)
            focusedView = target;
        target->MouseDown (event);
    }
    return 0;
}

// With noTracking, or with the button already up, it returns at once whether the button is down.
// Otherwise it hilites the view while the mouse is inside, ends unhilited and returns false.
bool CPlugInView::TrackMouse (const EventRecord*, bool noTracking)
{
    const bool down = toolbox::IsButtonStillDown() != 0;
    if (! down || noTracking)
        return down;

    bool inside = false;
    const auto limit = TheLibraryState().views.trackingStepLimit;
    // The step limit ends the loop even if the host never reports the button up.
    for (int32_t step = 0; step < limit && toolbox::IsButtonStillDown() != 0; ++step)
    {
        Point mouse {};
        toolbox::ReadMousePoint (&mouse);
        if ((toolbox::PointInRect (mouse, &bounds) != 0) != inside)
        {
            inside = ! inside;
            SetHilited (inside);
        }
        YieldToHost();
    }
    SetHilited (false);
    return false;
}

void CPlugInView::DragSubview (const EventRecord* event, CPlugInView* view)
{
    const auto& record = Checked (event);
    if (view == nullptr)
        return;

    // The dragged view must stay one pixel inside this view's bounds.
    const Rect inset { int16_t (bounds.top + 1), int16_t (bounds.left + 1), int16_t (bounds.bottom - 1),
                       int16_t (bounds.right - 1) };
    const auto& moving = view->bounds;
    const auto p = record.where;
    // Mouse limits that keep the dragged bounds inside the inset. Example: inset top 11 and bottom
    // 199, view top 50 and bottom 80, click at v 60: minV = 60 + 11 - 50 = 21 and maxV = 60 + 199
    // - 80 = 179. A mouse at v 21 moves the view's top to 11.
    const int32_t minV = p.v + inset.top - moving.top, maxV = p.v + inset.bottom - moving.bottom;
    const int32_t minH = p.h + inset.left - moving.left, maxH = p.h + inset.right - moving.right;
    auto clamp = [] (int32_t value, int32_t low, int32_t high) { return std::min (std::max (value, low), high); };

    // Clears the dragging flag however the loop ends, including a throw from MoveAndRedraw or
    // SubviewDragged.
    struct DraggingFlag
    {
        CPlugInView& view;
        explicit DraggingFlag (CPlugInView& v) : view (v) { view.SetDragging (true); }
        ~DraggingFlag() { view.SetDragging (false); }
    } dragging { *view };

    Point last = p;
    const auto limit = TheLibraryState().views.trackingStepLimit;
    for (int32_t step = 0; step < limit && toolbox::IsButtonStillDown() != 0; ++step)
    {
        Point mouse {};
        toolbox::ReadMousePoint (&mouse);
        mouse = { int16_t (clamp (mouse.v, minV, maxV)), int16_t (clamp (mouse.h, minH, maxH)) };
        // Only a real move redraws and notifies. last follows the clamped point, so each delta is
        // measured from where the view was drawn.
        if (mouse.v != last.v || mouse.h != last.h)
        {
            view->MoveAndRedraw (int16_t (mouse.h - last.h), int16_t (mouse.v - last.v));
            SubviewDragged (view);
            last = mouse;
        }
        YieldToHost();
    }
}

// Draws this view over the area, then each child over only the part of the area it covers, so
// later children in the list paint over earlier ones. A null rect means the whole bounds.
void CPlugInView::Draw (const Rect* rect)
{
    const auto area = rect != nullptr ? *rect : bounds;
    DrawContent (&area);
    ForEachChild ([&area] (CPlugInView& child) {
        Rect meet;
        if (IntersectRect (child.bounds, area, meet))
            child.Draw (&meet);
    });
}

// Without a port nothing is drawn. The request is trimmed to the visible bounds, and a rect that
// misses them draws nothing.
void CPlugInView::Update (const Rect* rect)
{
    if (port == nullptr)
        return;

    Rect visible;
    GetVisibleBounds (&visible);
    if (rect != nullptr && ! IntersectRect (visible, *rect, visible))
        return;

    FocusScope focus (*this, &visible);
    Draw (&visible);
}

// With the base Idle everywhere, each view yields once after its children, so a tree of n views
// yields n times per call.
void CPlugInView::Idle (int32_t value)
{
    ForEachChild ([value] (CPlugInView& child) { child.Idle (value); });
    YieldToHost();
}

// An unchanged flag skips the redraw; a change redraws the whole view at once.
void CPlugInView::SetHilited (bool flag)
{
    if ((hilited != 0) == flag)
        return;
    hilited = flag ? 1 : 0;
    Update (nullptr);
}

// The base version only stores the flag and does not redraw.
void CPlugInView::SetEnabled (bool flag) { enabled = flag ? 1 : 0; }
bool CPlugInView::IsEnabled() { return enabled != 0; }

void CPlugInView::Offset (int16_t dh, int16_t dv)
{
    bounds = OffsetRect (bounds, dh, dv);
    ForEachChild ([dh, dv] (CPlugInView& child) { child.Offset (dh, dv); });
}

// A hilited view reports kHiliteColor instead of its own fore colour.
void CPlugInView::GetForeColor (RGBColor* out)
{
    if (out != nullptr)
        *out = hilited != 0 ? kHiliteColor : foreColor;
}

// The back colour comes from the root, so a parent's colour overrides the view's own backColor.
void CPlugInView::GetBackColor (RGBColor* out)
{
    if (parent != nullptr)
        return parent->GetBackColor (out);
    if (out != nullptr)
        *out = backColor;
}

void CPlugInView::SetForeColor (const RGBColor& colour) { foreColor = colour; }
void CPlugInView::SetBackColor (const RGBColor& colour) { backColor = colour; }

// The pattern likewise comes from the root, which in this base class is null.
HostPattern CPlugInView::GetBackPattern() { return parent != nullptr ? parent->GetBackPattern() : nullptr; }

void CPlugInView::BeginBackground()
{
    if (auto pattern = GetBackPattern())
    {
        // A begin inside another (a scroll redrawing what it exposed) keeps
        // the pattern saved first: replacing it would lose it for good.
        auto& saved = TheLibraryState().views.savedBackPattern;
        if (saved == nullptr)
        {
            saved = toolbox::NewPixelPattern();
            toolbox::GetPortBackPattern (port, saved);
        }
        toolbox::SetBackPixelPattern (pattern);
        return;
    }

    // Without a pattern the back pattern becomes plain white and no new pattern is saved.
    Pattern white {};
    toolbox::SetBackPattern (toolbox::GetWhitePattern (&white));
}

void CPlugInView::EndBackground()
{
    // The port takes the saved pattern's copy; the pattern made to hold it
    // goes, or every background drawn would leave one behind.
    auto& saved = TheLibraryState().views.savedBackPattern;
    // Only the first of nested begins saves, so the first end restores the port's original pattern
    // and later ends do nothing.
    if (saved != nullptr)
    {
        toolbox::SetBackPixelPattern (saved);
        toolbox::DisposePixelPattern (std::exchange (saved, nullptr));
    }
}

void CPlugInView::GetControlIndex (int32_t* out)
{
    if (out != nullptr)
        *out = 0;
}

bool CPlugInView::IsProcessControl() { return false; }

// Highlight queries climb to the root. At the root there is no highlight: colour and detail are 0
// and text's first byte is set to 0.
bool CPlugInView::IsControlHighlighted() { return parent != nullptr && parent->IsControlHighlighted(); }

void CPlugInView::GetControlHighlight (int16_t* colour, int16_t* detail, uint8_t* text)
{
    if (parent != nullptr)
        return parent->GetControlHighlight (colour, detail, text);
    if (colour != nullptr)
        *colour = 0;
    if (detail != nullptr)
        *detail = 0;
    if (text != nullptr)
        text[0] = 0;
}

// The 'ppat' resource is only checked for and released; the pattern itself comes from
// GetPixelPattern, and a missing resource returns null without asking for it.
HostPattern CPlugInView::LoadPattern (int16_t id)
{
    auto resource = toolbox::GetResource (orq::fourCC ("ppat"), id);
    if (resource == nullptr)
        return nullptr;
    auto pattern = toolbox::GetPixelPattern (id);
    toolbox::ReleaseResource (resource);
    return pattern;
}

// Only the root links, and Link walks the whole subtree, so CreateContents on a subview does
// nothing.
void CPlugInView::CreateContents()
{
    if (parent == nullptr)
        Link();
}

void CPlugInView::Link()
{
    ForEachChild ([] (CPlugInView& child) { child.Link(); });
}

void CPlugInView::Unlink()
{
    ForEachChild ([] (CPlugInView& child) { child.Unlink(); });
}

// Only the root erases, and only when given a rect. It swaps in its back colour and pattern,
// erases bounds ∩ rect, then restores the colour (and the pattern, if one was set).
void CPlugInView::DrawBackground (const Rect* rect)
{
    if (parent != nullptr || rect == nullptr)
        return;

    RGBColor saved {}, mine {};
    toolbox::GetBackColor (&saved);
    GetBackColor (&mine);
    toolbox::SetBackColor (&mine);
    BeginBackground();
    Rect area;
    toolbox::IntersectRects (&bounds, rect, &area);
    toolbox::EraseRect (&area);
    EndBackground();
    toolbox::SetBackColor (&saved);
}

void CPlugInView::DrawContent (const Rect* rect) { DrawBackground (rect); }

// A draggable view is hilited and dragged within its parent instead of tracked. Otherwise an
// enabled view tracks the mouse, skipping tracking when the message is kNoTrackingMessage.
void CPlugInView::MouseDown (const EventRecord* event)
{
    const auto& record = Checked (event);
    if (draggable != 0)
    {
        SetHilited (true);
        DragInParent (event);
        SetHilited (false);
    }
    else if (IsEnabled())
        TrackMouse (event, record.message == kNoTrackingMessage);
}

//==============================================================================
Rect* CPlugInView::GetVisibleBounds (Rect* out) const
{
    // The visible area is bounds ∩ clipRect, then cut by each ancestor's visible area. Example:
    // bounds (0,0,100,100), clipRect (0,0,50,200) and parent visible (10,10,80,80) give
    // (10,10,50,80).
    Rect visible;
    IntersectRect (clipRect, bounds, visible);
    if (parent != nullptr)
    {
        Rect parents;
        parent->GetVisibleBounds (&parents);
        IntersectRect (visible, parents, visible);
    }
    if (out != nullptr)
        *out = visible;
    return out;
}

void CPlugInView::RemoveSubview (CPlugInView* view)
{
    // Views that are not direct children of this one are ignored.
    if (view == nullptr || view->parent != this)
        return;

    if (firstSubview == view)
        firstSubview = view->nextSibling;
    else
        for (auto* child = firstSubview; child != nullptr; child = child->nextSibling)
            if (child->nextSibling == view)
            {
                child->nextSibling = view->nextSibling;
                break;
            }

    // A focus held on the removed subtree would outlive it.
    for (auto* holder = this; holder != nullptr; holder = holder->parent)
        if (holder->focusedView != nullptr && IsWithin (holder->focusedView, view))
            holder->focusedView = nullptr;

    // Clearing parent lets a later delete skip RemoveSubview in the destructor.
    view->parent = nullptr;
    view->nextSibling = nullptr;
}

// Checks every direct child before searching into any child's subtree, so a direct child wins over
// a deeper view with the same key.
CPlugInView* CPlugInView::FindViewByKey (uint32_t wanted)
{
    if (wanted == kNoKey)
        return nullptr;
    for (auto* child = firstSubview; child != nullptr; child = child->nextSibling)
        if (child->key == wanted)
            return child;
    for (auto* child = firstSubview; child != nullptr; child = child->nextSibling)
        if (auto* found = child->FindViewByKey (wanted))
            return found;
    return nullptr;
}

void CPlugInView::Focus (const Rect* rect)
{
    if (port == nullptr)
        throw CDAEError (kErrNullPointer);
    // At most four focuses can be nested, the size of focusStack.
    if (focusDepth >= kMaxFocusDepth)
        throw CDAEError (kErrCheckFailed);

    // This region keeps the current clip for Unfocus, which disposes of it.
    auto savedClip = toolbox::NewRegion();
    if (savedClip == nullptr)
        throw CDAEError (kErrNullPointer);

    // Port, origin and clip are pushed before clipping, so a throw from ClipToVisible can pop them
    // through UnfocusQuietly and leave the port as it was found.
    HostPort savedPort = nullptr;
    toolbox::GetCurrentPort (&savedPort);
    toolbox::SetCurrentPort (port);
    toolbox::SetPenMode (kDrawingMode);
    toolbox::SetTextMode (kDrawingMode);
    toolbox::CopyClipToRegion (savedClip);
    Point savedOrigin {};
    toolbox::GetPortOrigin (port, &savedOrigin);
    toolbox::SetPortOrigin (portOrigin.h, portOrigin.v);

    focusStack[focusDepth++] = { savedPort, savedOrigin, savedClip };

    try
    {
        Rect visible;
        GetVisibleBounds (&visible);
        if (rect != nullptr)
            toolbox::IntersectRects (&visible, rect, &visible);
        ClipToVisible (visible);
    }
    catch (...)
    {
        UnfocusQuietly();
        throw;
    }
}

void CPlugInView::ClipToVisible (const Rect& visible)
{
    const auto& pending = ThePendingViewTable();
    // When the pending-view table covers a rect in another port, that part is cut out of the clip
    // and this view is registered as pending. Otherwise the clip is just the visible rect.
    if (pending.port == nullptr || pending.port == port)
        return toolbox::ClipToRect (&visible);

    // The pending rect is in global coordinates; both corners are converted with GlobalToLocal in
    // the port just focused.
    Point topLeft { pending.rect.top, pending.rect.left }, bottomRight { pending.rect.bottom, pending.rect.right };
    toolbox::GlobalToLocal (&topLeft);
    toolbox::GlobalToLocal (&bottomRight);
    const Rect covered { topLeft.v, topLeft.h, bottomRight.v, bottomRight.h };
    if (! RectsMeet (visible, covered))
        return toolbox::ClipToRect (&visible);

    {
        // ScratchRegions disposes both regions when this block ends, even if a call throws.
        ScratchRegions regions;
        toolbox::SetRegionToRect (regions.a, &visible);
        toolbox::SetRegionToRect (regions.b, &covered);
        toolbox::DifferenceRegion (regions.a, regions.b, regions.a);
        toolbox::SetClipFromRegion (regions.a);
    }
    // Registered with the full visible rect, not the part left after the cut.
    RegisterPendingView (this, visible);
}

// Unlike UnfocusQuietly, an unbalanced call is an error here.
void CPlugInView::Unfocus()
{
    if (focusDepth <= 0)
        throw CDAEError (kErrCheckFailed);
    UnfocusQuietly();
}

void CPlugInView::UnfocusQuietly() noexcept
{
    if (focusDepth <= 0)
        return;
    // The stack slot is cleared so no old region pointer stays in it; restoring runs in reverse of
    // Focus, with the port set back last.
    const auto saved = focusStack[--focusDepth];
    focusStack[focusDepth] = {};
    toolbox::SetPortOrigin (saved.origin.h, saved.origin.v);
    toolbox::SetClipFromRegion (saved.clip);
    toolbox::DisposeRegion (saved.clip);
    toolbox::SetCurrentPort (saved.port);
}

// Focused so that bounds is taken under this view's port origin. Without a port there is nothing
// to invalidate.
void CPlugInView::InvalidateBounds()
{
    if (port == nullptr)
        return;
    FocusScope focus (*this, nullptr);
    toolbox::InvalidateWindowRect (toolbox::GetPortWindow (port), &bounds);
}

// Invalidates both the old and the new place so the host redraws each; a zero move does nothing.
void CPlugInView::OffsetAndInvalidate (int16_t dh, int16_t dv)
{
    if (dh == 0 && dv == 0)
        return;
    InvalidateBounds();
    Offset (dh, dv);
    InvalidateBounds();
}

// Example: left 10 and top 20, MoveTo(50, 20) offsets by (40, 0).
void CPlugInView::MoveTo (int16_t h, int16_t v)
{
    OffsetAndInvalidate (int16_t (h - bounds.left), int16_t (v - bounds.top));
}

// Disjoint rects leave all of from in horizontal and an empty vertical. Otherwise horizontal is
// the band above or below to, and vertical the band beside it, trimmed on a diagonal move so the
// corner is counted once. Example: from (0,0,10,10) to (3,4,13,14) gives horizontal (0,0,3,10) and
// vertical (3,0,10,4).
void CPlugInView::UncoveredStrips (const Rect& from, const Rect& to, Rect& horizontal, Rect& vertical)
{
    if (! RectsMeet (from, to))
    {
        horizontal = from;
        vertical = {};
        return;
    }

    horizontal = vertical = from;
    const bool movedUp = to.top < from.top;
    if (movedUp)
        horizontal.top = to.bottom;
    else
        horizontal.bottom = to.top;

    if (to.left < from.left)
        vertical.left = to.right;
    else
        vertical.right = to.left;

    if (to.top != from.top && to.left != from.left)
    {
        if (movedUp)
            vertical.bottom = to.bottom;
        else
            vertical.top = to.top;
    }
}

// Without a port it only moves. Otherwise it redraws the view at its new place, then has the root
// redraw the two uncovered strips so what lay behind shows again.
void CPlugInView::MoveAndRedraw (int16_t dh, int16_t dv)
{
    if (port == nullptr)
        return Offset (dh, dv);
    if (dh == 0 && dv == 0)
        return;

    FocusScope focus (*this, nullptr);
    const auto before = bounds;
    Offset (dh, dv);
    Rect horizontal, vertical;
    UncoveredStrips (before, bounds, horizontal, vertical);

    const auto after = bounds;
    Update (&after);
    auto* root = this;
    while (root->parent != nullptr)
        root = root->parent;
    root->Update (&horizontal);
    root->Update (&vertical);
}

// A root view has no parent to drag in, so nothing happens.
void CPlugInView::DragInParent (const EventRecord* event)
{
    if (parent != nullptr)
        parent->DragSubview (event, this);
}

// Without a plug-in group instance in the library state there is nothing to yield to.
void CPlugInView::YieldToHost()
{
    if (auto* group = TheLibraryState().values.plugInGroupInstance)
        group->YieldLock();
}
} // namespace rtas
