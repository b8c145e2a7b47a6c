#pragma once

// A container built from a dialog-item list ('DITL') of the plug-in's
// resource file, one child view per item, whose contents two scroll
// controls can scroll.  CDialogView takes its size and item list from a
// dialog template ('DLOG') and paints a pixel pattern behind its items.

#include "formats/rtas/views/CCustomView.h"

#include <cstddef>

namespace rtas
{
class CScrollControlView;

class CItemListView : public CCustomView
{
public:
    static constexpr uint16_t kHorizontal = 1, kVertical = 2;

    CItemListView();
    ~CItemListView() override;

    // Slots after CCustomView's.
    virtual void ScrollContents (int16_t dh, int16_t dv);
    virtual void GetContentBounds (Rect* out);

    void Draw (const Rect* rect) override;
    void CreateContents() override;
    void Link() override;
    void Unlink() override;
    void ApplyDescription (ViewDescription& description) override;

    void SetItemListID (int16_t id) { itemListId = id; }
    int16_t GetItemListID() const { return itemListId; }
    void SetScrollKeys (uint32_t first, uint32_t second);

    // A scroll control that goes away while bound to this list.
    void ForgetScrollControl (CScrollControlView* control);

    // Builds one child per item of a locked item list of `size` bytes;
    // kErrCheckFailed for an item kind it does not know and for a list
    // whose count or items run past its end.
    void BuildItems (const uint8_t* data, size_t size);

protected:
    int16_t itemListId = -1;
    uint32_t firstScrollKey;
    uint32_t secondScrollKey;
    CScrollControlView* firstScroll = nullptr;
    CScrollControlView* secondScroll = nullptr;

private:
    CScrollControlView* FindScrollControl (uint32_t key);
    CScrollControlView* HoldScrollControl (uint32_t key);
    void ReleaseScrollControl (CScrollControlView* control, int16_t orientation);
    void UnbindScrollControls();
};

class CDialogView : public CItemListView
{
public:
    static constexpr size_t kTemplateSize = 20; // rectangle at 0, item list id at 18

    CDialogView() = default;
    ~CDialogView() override;

    // Slots after CItemListView's.
    virtual int16_t GetDialogResourceID();
    virtual void SetDialogResourceID (int16_t id);
    virtual int16_t GetPatternResourceID();
    virtual void SetPatternResourceID (int16_t id);

    void SetPort (HostPort newPort) override;
    HostPattern GetBackPattern() override;
    void CreateContents() override;

private:
    int16_t dialogId = 1;
    int16_t patternId = 1000;
    HostPattern backPattern = nullptr;
};
} // namespace rtas
