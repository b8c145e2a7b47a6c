/*
 * Keeps a control value in step with the scroll position of one item list along one direction.
 * Measure reads the target's content size, visible size and offset. Bind uses them to set numPages
 * and store the mapped offset without scrolling. SetValue works the other way: it turns the
 * control value back into an offset, scrolls the target by the difference and then stores the
 * value. holders lists every item list linked to this control, and the destructor tells each one
 * to forget it.
 */
#include "formats/rtas/views/CScrollControlView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/ControlValueScaling.h"
#include "formats/rtas/views/CItemListView.h"

#include <algorithm>
#include <utility>

namespace rtas
{
CScrollControlView::~CScrollControlView()
{
    // Every list that links here forgets it, not only the one it scrolls.
    for (auto* list : std::exchange (holders, {}))
        list->ForgetScrollControl (this);
}

void CScrollControlView::AddHolder (CItemListView* list) { holders.push_back (list); }

void CScrollControlView::RemoveHolder (CItemListView* list)
{
    // Only the first match is removed, one entry per link, so a list that was added twice needs
    // two removals.
    if (auto found = std::find (holders.begin(), holders.end(), list); found != holders.end())
        holders.erase (found);
}

// numPages stays 0 until Bind has been called with a target.
int32_t CScrollControlView::GetNumSteps() { return numPages; }

CScrollControlView::Extent CScrollControlView::Measure() const
{
    Extent extent;
    Rect content {};
    target->GetContentBounds (&content);
    const auto& visible = target->Bounds();
    // Any other orientation leaves all three sizes at 0, so Scrolls() is false.
    if (orientation == CItemListView::kHorizontal)
        extent = { content.right - content.left, visible.right - visible.left, visible.left - content.left };
    else if (orientation == CItemListView::kVertical)
        extent = { content.bottom - content.top, visible.bottom - visible.top, visible.top - content.top };
    // A negative offset means the visible area starts before the content does.
    if (extent.offset < 0)
        throw CDAEError (kErrCheckFailed);
    return extent;
}

void CScrollControlView::Bind (CItemListView* newTarget, int16_t newOrientation)
{
    target = newTarget;
    orientation = newOrientation;
    if (target == nullptr)
        return;

    const auto extent = Measure();
    if (! extent.Scrolls())
    {
        // Everything is in view (or nothing is): one page, nothing to scroll.
        numPages = 1;
        // The base SetValue is used so that nothing is scrolled.
        CControlView::SetValue (kMinimumValue);
        return;
    }
    // This is the page count rounded up; for example, content 250 with visible 100 gives (250 +
    // 99) / 100 = 3.
    numPages = (extent.content + extent.visible - 1) / extent.visible;
    const auto range = extent.content - extent.visible;
    // The offset is capped at the range; for example, offset 200 with range 150 maps to the top of
    // the control range.
    CControlView::SetValue (IntegerToControlValue (std::min (extent.offset, range), 0, range));
}

void CScrollControlView::SetValue (int32_t newValue)
{
    if (target != nullptr)
    {
        const auto extent = Measure();
        if (extent.Scrolls())
        {
            const auto range = extent.content - extent.visible;
            const auto wanted = ControlValueToInteger (newValue, 0, range);
            // by is the current offset minus the wanted one, so offset 40 with wanted 100 scrolls
            // by -60; it is clamped to fit int16_t.
            const auto by = int16_t (std::clamp (extent.offset - wanted, int32_t (INT16_MIN), int32_t (INT16_MAX)));
            if (by != 0)
            {
                if (orientation == CItemListView::kHorizontal)
                    target->ScrollContents (by, 0);
                else
                    target->ScrollContents (0, by);
            }
        }
    }
    // The value is stored even without a target or when nothing scrolls.
    CControlView::SetValue (newValue);
}
} // namespace rtas
