#pragma once

// A control whose value is the scroll position of an item-list view along
// one direction: offset 0 to (content - visible) maps linearly onto the
// full control range, and each visible size is a page.

#include "formats/rtas/views/CControlView.h"

#include <vector>

namespace rtas
{
class CItemListView;

class CScrollControlView : public CControlView
{
public:
    CScrollControlView() = default;
    ~CScrollControlView() override;

    int32_t GetNumSteps() override;
    void SetValue (int32_t newValue) override;

    // Reads the target's position into the value (no scrolling); a null
    // target unbinds.  kErrCheckFailed when the target is scrolled past
    // its content's start.
    void Bind (CItemListView* newTarget, int16_t newOrientation);
    CItemListView* GetTarget() const { return target; }

    // The item lists that keep a link to this control (one entry a link):
    // each is told to forget it when it goes, whichever list it scrolls.
    void AddHolder (CItemListView* list);
    void RemoveHolder (CItemListView* list);

private:
    struct Extent
    {
        int32_t content = 0, visible = 0, offset = 0;
        bool Scrolls() const { return visible > 0 && content > visible; }
    };
    Extent Measure() const;

    CItemListView* target = nullptr;
    std::vector<CItemListView*> holders;
    int16_t orientation = 0;
    int32_t numPages = 0;
};
} // namespace rtas
