#pragma once

// The view toolkit's base: a tree of rectangular views drawing with the
// host's toolbox into the port the host lends the instance, and receiving
// its clicks, keys, idle calls and mouse tracking.  Every drawing and event
// runs between Focus and Unfocus (see FocusScope).

#include "formats/rtas/host/DigiExtInterface.h"
#include "formats/rtas/host/HostRecords.h"

#include <cstdint>

namespace rtas
{
class CPlugInView
{
public:
    static constexpr int16_t kMaxFocusDepth = 4;
    static constexpr int16_t kHiddenOffset = 16384; // Hide moves a view this far right
    static constexpr int16_t kHiddenLeft = 8192;    // a view this far right is hidden
    static constexpr uint32_t kNoTrackingMessage = 0x12345678;
    static constexpr RGBColor kHiliteColor { 0x0000, 0x6666, 0xFFFF };

    CPlugInView();

    // Slots 0 to 46, in this order.
    virtual ~CPlugInView();
    virtual void Initialize();
    virtual void SetDialogItem (const uint8_t* item);
    virtual void AddSubview (CPlugInView* view, bool nest);
    virtual void AddSibling (CPlugInView* view);
    virtual void SetParent (CPlugInView* view);
    virtual CPlugInView* FindSubviewAt (Point point);
    virtual void SubviewDragged (CPlugInView* view);
    virtual void Deactivate();
    virtual void Activate();
    virtual void SetPort (HostPort newPort);
    virtual Rect* GetBounds (Rect* out) const;
    virtual void Show();
    virtual void Hide();
    virtual void HandleKey (int16_t code, uint8_t* handled);
    virtual void EndEditing (bool accept);
    virtual void BeginEditing();
    virtual bool WantsFocus();
    virtual int32_t DispatchKey (const EventRecord* event, uint8_t* handled);
    virtual int32_t DispatchClick (const EventRecord* event);
    virtual bool TrackMouse (const EventRecord* event, bool noTracking);
    virtual void DragSubview (const EventRecord* event, CPlugInView* view);
    virtual void Draw (const Rect* rect);
    virtual void Update (const Rect* rect);
    virtual void Idle (int32_t value);
    virtual void SetHilited (bool flag);
    virtual void SetEnabled (bool flag);
    virtual bool IsEnabled();
    virtual void Offset (int16_t dh, int16_t dv);
    virtual void GetForeColor (RGBColor* out);
    virtual void GetBackColor (RGBColor* out);
    virtual void SetForeColor (const RGBColor& colour);
    virtual void SetBackColor (const RGBColor& colour);
    virtual HostPattern GetBackPattern();
    virtual void BeginBackground();
    virtual void EndBackground();
    virtual void GetControlIndex (int32_t* out);
    virtual bool IsProcessControl();
    virtual bool IsControlHighlighted();
    virtual void GetControlHighlight (int16_t* colour, int16_t* detail, uint8_t* text);
    virtual HostPattern LoadPattern (int16_t id);
    virtual void CreateContents();
    virtual void Link();
    virtual void Unlink();
    virtual void DrawBackground (const Rect* rect);
    virtual void DrawContent (const Rect* rect);
    virtual void MouseDown (const EventRecord* event);

    CPlugInView (const CPlugInView&) = delete;
    CPlugInView& operator= (const CPlugInView&) = delete;

    void SetBounds (const Rect& rect) { bounds = rect; }
    const Rect& Bounds() const { return bounds; }
    Rect* GetVisibleBounds (Rect* out) const;
    void SetClipRect (const Rect& rect) { clipRect = rect; }
    HostPort GetPort() const { return port; }
    CPlugInView* GetParent() const { return parent; }
    CPlugInView* GetFirstSubview() const { return firstSubview; }
    CPlugInView* GetNextSibling() const { return nextSibling; }
    void SetNextSibling (CPlugInView* view) { nextSibling = view; }
    uint32_t GetKey() const { return key; }
    void SetKey (uint32_t newKey) { key = newKey; }
    bool IsDraggable() const { return draggable != 0; }
    void SetDraggable (bool flag) { draggable = flag ? 1 : 0; }
    bool IsDragging() const { return dragging != 0; }
    void SetDragging (bool flag) { dragging = flag ? 1 : 0; }
    bool IsActive() const { return active != 0; }
    bool IsHilited() const { return hilited != 0; }
    CPlugInView* GetFocusedView() const { return focusedView; }
    int16_t GetFocusDepth() const { return focusDepth; }

    void RemoveSubview (CPlugInView* view);
    CPlugInView* FindViewByKey (uint32_t wanted);

    // Focus throws kErrNullPointer without a port (or a region) and
    // kErrCheckFailed beyond four levels or for an Unfocus with none.
    void Focus (const Rect* rect);
    void Unfocus();

    void InvalidateBounds();
    void OffsetAndInvalidate (int16_t dh, int16_t dv);
    void MoveTo (int16_t h, int16_t v);
    void MoveAndRedraw (int16_t dh, int16_t dv);
    void DragInParent (const EventRecord* event);

    // One Focus, undone however the scope is left.
    class FocusScope
    {
    public:
        FocusScope (CPlugInView& view, const Rect* rect) : view (view) { view.Focus (rect); }
        ~FocusScope() { view.UnfocusQuietly(); }
        FocusScope (const FocusScope&) = delete;
        FocusScope& operator= (const FocusScope&) = delete;

    private:
        CPlugInView& view;
    };

    // The two strips a move from `from` to `to` uncovers (either may be empty).
    static void UncoveredStrips (const Rect& from, const Rect& to, Rect& horizontal, Rect& vertical);

protected:
    RGBColor foreColor { 0x0000, 0x0000, 0x2222 };
    RGBColor backColor { 0x8888, 0x8888, 0x8888 };
    HostPort port = nullptr;
    CPlugInView* parent = nullptr;
    CPlugInView* focusedView = nullptr;
    uint8_t active = 0;
    Point portOrigin {};
    Rect bounds {};
    Rect clipRect = kWideOpenRect;
    uint8_t enabled = 0;
    uint8_t hilited = 0;
    uint8_t draggable = 0;
    uint8_t dragging = 0;
    uint32_t key;
    CPlugInView* firstSubview = nullptr;
    CPlugInView* nextSibling = nullptr;

    struct SavedFocus
    {
        HostPort port;
        Point origin;
        HostRegion clip;
    };
    SavedFocus focusStack[kMaxFocusDepth] {};
    int16_t focusDepth = 0;

    // The plug-in group lets the host run one task (between tracking steps).
    static void YieldToHost();

private:
    void UnfocusQuietly() noexcept;
    void ClipToVisible (const Rect& visible);
    CPlugInView* NextTabCandidate (bool backwards);
    template <typename Each>
    void ForEachChild (Each&& each);
};
} // namespace rtas
