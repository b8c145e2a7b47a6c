#pragma once

// A control whose value is the scroll position of an item-list view along
// one direction: offset 0 to (content - visible) maps linearly onto the
// full control range, and each visible size is a page.

#include "formats/rtas/views/CControlView.h"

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

private:
    struct Extent
    {
        int32_t content = 0, visible = 0, offset = 0;
        bool Scrolls() const { return visible > 0 && content > visible; }
    };
    Extent Measure() const;

    CItemListView* target = nullptr;
    int16_t orientation = 0;
    int32_t numPages = 0;
};
} // namespace rtas
