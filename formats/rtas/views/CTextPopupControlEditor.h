#pragma once

// A plate showing the control's value text that pops up the value texts of
// all its steps on a click; choosing one sets the control to that step.
// The editor draws, sizes, places and scrolls the menu itself.

#include "formats/rtas/views/CControlEditor.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/views/PopUpMenus.h"

namespace rtas
{
class CTextPopupControlEditor : public CControlEditor
{
public:
    // A control of very many steps shows this many items at most.
    static constexpr int32_t kMaxMenuItems = 1000;

    CTextPopupControlEditor() = default;
    ~CTextPopupControlEditor() override;

    // Slots after CControlEditor's.
    virtual void GetPopupBounds (Rect* out);
    virtual void GetTextColor (RGBColor* out);
    virtual void DrawItem (int16_t item, const Rect& rect, bool onPlate);
    virtual void GetMenuSize (int16_t* width, int16_t* height);
    virtual void GetMenuBounds (Rect* out, Point point, int16_t* flags);
    virtual void DrawItemHilited (int16_t item, const Rect& rect);
    virtual void GetItemSize (int16_t item, int16_t* width, int16_t* height);
    virtual bool AutoScroll (Point point);
    virtual void ScrollMenu (int16_t dh, int16_t dv, bool delay);

    void Initialize() override;
    bool TrackMouse (const EventRecord* event, bool noTracking) override;
    void DrawContent (const Rect* rect) override;
    void ValueChanged() override;
    void InvalidateValue() override;
    void ApplyDescription (ViewDescription& description) override;

    // One message of the host's menu selection.
    void HandleMenuMessage (int16_t message, Rect* rect, Point point, MenuTrackingData* data);

    Rect PlaceMenu (Point point);
    void DrawMenu (const Rect* update);
    int16_t ItemAt (Point point);

    const popup::Layout& GetLayout() const { return layout; }
    int16_t GetItemHeight() const { return itemHeight; }
    int32_t MenuItemCount();
    // The current step as the menu shows it: a step beyond the last item is
    // shown by the last item, where the menu opens.
    int16_t MenuStep();

private:
    Rect ItemRect (int16_t item) const;
    bool WhollyVisible (int16_t item) const;
    void ValueText (int16_t item, TextBuffer out, int32_t maximum);
    void ChooseItem (Point point, MenuTrackingData* data);
    void FindItem (Point point, MenuTrackingData* data);
    void HiliteItem (MenuTrackingData* data);
    void IdleControl();

    int32_t displayedStep = -1; // whole, so a step beyond 16 bits still redraws
    bool lastAutoScrollScrolled = false;
    int16_t menuFont = popup::kMenuFont;
    int16_t menuSize = popup::kMenuSize;
    int16_t plateStyle = 0;
    int32_t alignment = 0;
    int32_t leftInset = 0, rightInset = 0, verticalOffset = 0, hiliteShiftH = 0, hiliteShiftV = 0;
    int16_t itemHeight = 0;
    popup::Layout layout;
    Rect screen {};
    popup::HostMenuParts parts;
};
} // namespace rtas
