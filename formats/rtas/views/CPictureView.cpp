/*
 * Keeps up to three cached pictures per view, one per state, plus a companion picture at id +
 * kCompanionOffset for each. All of them are borrowed from one CCachedPictureManager held in the
 * library state. That manager is made when first needed and deleted by the destructor of the last
 * live picture view, but only once it holds no pictures. SetPicture goes through HoldPicture,
 * which releases or acquires a cache entry for each slot, then invalidates the bounds. Drawing
 * picks the disabled, clicked or normal picture from the view's enabled and hilited flags.
 */
#include "formats/rtas/views/CPictureView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/views/CCachedPictureManager.h"
#include "formats/rtas/views/ViewDescription.h"

#include <new>
#include <utility>

namespace rtas
{
namespace
{
// Style values in a description: 9, 10 and 11 become states 0, 1 and 2 by subtracting
// kStyleNormal.
constexpr int32_t kStyleNormal = 9, kStyleClicked = 10, kStyleDisabled = 11;

// The picture views' manager, made when there is none.
void NeedPictureManager()
{
    auto& views = TheLibraryState().views;
    // With std::nothrow a failed allocation leaves the manager null, and HoldPicture then throws
    // kErrNullPointer when a picture is asked for.
    if (views.pictureManager == nullptr)
        views.pictureManager = new (std::nothrow) CCachedPictureManager();
}
} // namespace

CPictureView::CPictureView()
{
    // The count pairs with the decrement in the destructor, which deletes the manager only once no
    // views are counted.
    NeedPictureManager();
    ++TheLibraryState().views.livePictureViews;
}

CPictureView::~CPictureView()
{
    // All six slots are released before the count drops, so the cache's picture count can reach
    // zero by the time the last view checks it.
    for (auto* slots : { pictures, companions })
        for (int i = 0; i < 3; ++i)
            ReleaseSlot (slots[i]);

    // The cache lives while any picture view may still ask it for a picture.
    auto& views = TheLibraryState().views;
    // Deletion needs both no live views and an empty cache; a cache still holding pictures stays
    // alive even when the count is zero.
    if (--views.livePictureViews <= 0 && views.pictureManager != nullptr
        && views.pictureManager->GetPictureCount() == 0)
    {
        // A count that went below zero is set back to zero.
        views.livePictureViews = 0;
        delete std::exchange (views.pictureManager, nullptr);
    }
}

void CPictureView::CheckState (int32_t state)
{
    // The state is checked as an int32, so values like 3 or -1 fail before they index the
    // three-element slot arrays.
    if (state < kNormal || state > kDisabled)
        throw CDAEError (kErrCheckFailed);
}

void CPictureView::ReleaseSlot (CCachedPicture*& slot)
{
    // Without a manager the slot is only cleared; either way it ends null, so releasing it again
    // does nothing.
    auto* manager = TheLibraryState().views.pictureManager;
    if (slot != nullptr && manager != nullptr)
        manager->ReleasePicture (slot);
    slot = nullptr;
}

void CPictureView::HoldPicture (CCachedPicture*& slot, int16_t id)
{
    // A slot moving to another id gives up its entry rather than reloading
    // one that other views share.
    if (slot != nullptr && (id == -1 || slot->GetResourceID() != id))
        ReleaseSlot (slot);

    // Only an empty slot asks the manager, so a slot kept for the same id skips the lookup.
    if (slot == nullptr && id != -1)
    {
        auto* manager = TheLibraryState().views.pictureManager;
        // A null manager or a failed lookup throws, and the slot stays null.
        if (manager == nullptr || (slot = manager->GetPicture (id)) == nullptr)
            throw CDAEError (kErrNullPointer);
    }

    // Load runs on every call, including for a slot that already held this id.
    if (slot != nullptr)
        slot->Load (id);
}

// A picture whose companion id would not be a 16-bit resource id has no
// companion; -1 empties the slot.
int16_t CPictureView::CompanionID (int16_t id)
{
    // The sum is computed in int32 so it cannot wrap. Example: id 20000 gives companion 30000,
    // while id 30000 gives 40000, above INT16_MAX, so it gets -1.
    const int32_t companion = int32_t (id) + kCompanionOffset;
    return id == -1 || companion > INT16_MAX ? int16_t (-1) : int16_t (companion);
}

void CPictureView::SetPicture (int16_t state, int16_t id)
{
    CheckState (state);
    // The companion follows the main picture, so setting -1 empties both.
    HoldPicture (pictures[state], id);
    HoldPicture (companions[state], CompanionID (id));
    InvalidateBounds();
}

int16_t CPictureView::GetPictureID (int16_t state)
{
    CheckState (state);
    // Returns -1 for an empty state, the same id SetPicture takes to empty it.
    return pictures[state] != nullptr ? pictures[state]->GetResourceID() : int16_t (-1);
}

CCachedPicture* CPictureView::GetCurrentPicture()
{
    // Disabled wins over clicked. A state without a picture falls back to normal, which may itself
    // be null.
    if (! IsEnabled() && pictures[kDisabled] != nullptr)
        return pictures[kDisabled];
    if (hilited != 0 && pictures[kClicked] != nullptr)
        return pictures[kClicked];
    return pictures[kNormal];
}

void CPictureView::DrawContent (const Rect*)
{
    // The picture fills the whole bounds whatever area was asked for; only the clip in effect
    // limits what shows.
    if (auto* picture = GetCurrentPicture())
    {
        const auto frame = bounds;
        picture->Draw (&frame);
    }
}

void CPictureView::SetHilited (bool flag) { CCustomView::SetHilited (flag); }

// Unlike the base SetEnabled, which only stores the flag, this redraws at once so the disabled
// picture appears. An unchanged flag skips the redraw.
void CPictureView::SetEnabled (bool flag)
{
    if ((enabled != 0) == flag)
        return;
    enabled = flag ? 1 : 0;
    Update (nullptr);
}

void CPictureView::ApplyDescription (ViewDescription& description)
{
    CCustomView::ApplyDescription (description);
    NeedPictureManager();

    // The list alternates a style node (9 to 11) with a value node. An integer value sets that
    // state's picture; a string value is accepted and skipped.
    const auto* entry = description.TakeList();
    // An empty list is an error, not a no-op.
    if (entry == nullptr)
        throw CDAEError (kErrNullPointer);

    for (; entry != nullptr; entry = entry->next)
    {
        if (entry->kind != kNodeStyle || entry->value.integer < kStyleNormal || entry->value.integer > kStyleDisabled)
            throw CDAEError (kErrCheckFailed);
        const auto state = int16_t (entry->value.integer - kStyleNormal);

        // Moves to the value node; the loop's own step then moves on to the next style node.
        entry = entry->next;
        if (entry == nullptr)
            throw CDAEError (kErrCheckFailed);
        if (entry->kind == kNodeInteger)
        {
            // Ids outside 16 bits are rejected rather than narrowed into a different id.
            if (entry->value.integer < INT16_MIN || entry->value.integer > INT16_MAX)
                throw CDAEError (kErrCheckFailed);
            SetPicture (state, int16_t (entry->value.integer));
        }
        else if (entry->kind != kNodeString)
            throw CDAEError (kErrCheckFailed);
    }
}
} // namespace rtas
