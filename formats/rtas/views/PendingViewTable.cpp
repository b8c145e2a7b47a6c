/*
 * Keeps the library-wide table of views whose drawing was held back while a pop-up port holds the
 * screen. SetDeferredUpdate records that port and the pending rectangle in global coordinates.
 * Views register the rectangles they could not draw, with one merged entry per view. When the
 * deferral ends with a null port, each entry is updated, last registered first, until the table is
 * empty.
 */
#include "formats/rtas/views/PendingViewTable.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/views/CPlugInView.h"

namespace rtas
{
PendingViewTable& ThePendingViewTable() { return TheLibraryState().views.pending; }

void SetDeferredUpdate (HostPort port, const Rect* rect)
{
    auto& table = ThePendingViewTable();
    table.port = port;
    if (rect != nullptr)
    {
        // The rectangle's two corners are converted from local to global coordinates.
        Point topLeft { rect->top, rect->left }, bottomRight { rect->bottom, rect->right };
        toolbox::LocalToGlobal (&topLeft);
        toolbox::LocalToGlobal (&bottomRight);
        table.rect = { topLeft.v, topLeft.h, bottomRight.v, bottomRight.h };
    }

    // A non-null port only starts or updates the deferral.
    if (port != nullptr)
        return;

    while (table.count > 0)
    {
        const auto entry = table.entries[--table.count];
        entry.view->Update (&entry.rect);
    }
}

int16_t FindPendingView (const CPlugInView* view)
{
    const auto& table = ThePendingViewTable();
    for (int16_t i = 0; i < table.count; ++i)
        if (table.entries[i].view == view)
            return i;
    return -1;
}

void RegisterPendingView (CPlugInView* view, const Rect& rect)
{
    auto& table = ThePendingViewTable();
    // Registering the same view again grows its one rectangle by union.
    if (const auto index = FindPendingView (view); index >= 0)
    {
        auto& entry = table.entries[index];
        toolbox::UnionRects (&entry.rect, &rect, &entry.rect);
        return;
    }

    if (table.count >= PendingViewTable::kCapacity)
        throw CDAEError (kErrCheckFailed);
    table.entries[table.count++] = { view, rect };
}

void ForgetPendingView (const CPlugInView* view)
{
    auto& table = ThePendingViewTable();
    const auto index = FindPendingView (view);
    if (index < 0)
        return;
    // Later entries shift down so the entries stay contiguous and in order.
    for (int16_t i = index; i + 1 < table.count; ++i)
        table.entries[i] = table.entries[i + 1];
    --table.count;
}
} // namespace rtas
