#pragma once

// A control editor that pops up a whole dialog view whose own editors are
// bound to the same control while it is open, so that, for example, a
// slider inside the pop-up adjusts the control.

#include "formats/rtas/views/CControlEditor.h"
#include "formats/rtas/views/PopUpMenus.h"

namespace rtas
{
class CDialogView;

class CViewPopupControlEditor : public CControlEditor
{
public:
    static constexpr int32_t kInnerEditors = 4;

    CViewPopupControlEditor();
    ~CViewPopupControlEditor() override;

    // Slots after CControlEditor's.
    virtual void GetPopupSize (int16_t* width, int16_t* height);
    virtual void GetPopupBounds (Rect* out, Point point, int16_t* flags);
    virtual bool AutoScroll (Point point);
    virtual void ScrollPopup (int16_t dh, int16_t dv);

    void Initialize() override;
    void CreateContents() override;
    bool TrackMouse (const EventRecord* event, bool noTracking) override;
    void ApplyDescription (ViewDescription& description) override;

    void HandleMenuMessage (int16_t message, Rect* rect, Point point, MenuTrackingData* data);
    Rect PlacePopup (Point point);
    void DrawPopup (const Rect* update);
    void ForwardClick (Point point, MenuTrackingData* data);

    CDialogView* GetDialog() const { return dialog; }
    CControlEditor* GetInnerEditor (int32_t i) const { return i >= 0 && i < kInnerEditors ? inner[i] : nullptr; }
    const popup::Layout& GetLayout() const { return layout; }

private:
    int16_t menuFont = popup::kMenuFont;
    int16_t menuSize = popup::kMenuSize;
    popup::Layout layout;
    popup::HostMenuParts parts;
    CDialogView* dialog = nullptr;
    CControlEditor* inner[kInnerEditors] {};
    int16_t dialogId = 0;
    uint32_t innerKeys[kInnerEditors];
};
} // namespace rtas
