/*
 * Turns a dialog-item list into child views. LockedResource loads and holds the list, BuildItems
 * walks its items, and ViewForItem picks a view per item kind; for controls and text, a view
 * described by the item's text comes first. Scroll controls are found by key among the ancestors
 * at Link, registered and bound to this list, and released at Unlink, at a repeated Link and at
 * destruction. CDialogView reads its size and item list id from a 'DLOG' template before the list
 * builds, and loads its back pattern on its first port.
 */
#include "formats/rtas/views/CItemListView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/ToolboxHolders.h"
#include "formats/rtas/views/CIconView.h"
#include "formats/rtas/views/CMacControlView.h"
#include "formats/rtas/views/CPictureView.h"
#include "formats/rtas/views/CScrollControlView.h"
#include "formats/rtas/views/CStaticTextView.h"
#include "formats/rtas/views/DescriptionNodes.h"
#include "formats/rtas/views/DescriptionParser.h"
#include "formats/rtas/process/PlugInResourceScope.h"
#include "platform/FourCC.h"

#include <cstring>
#include <memory>
#include <utility>

namespace rtas
{
namespace
{
constexpr uint32_t kNoScrollKey = orq::fourCC ("NONE");

enum ItemKind : uint8_t
{
    kUserItem = 0,
    kControlItem = 4,
    kStaticTextItem = 8,
    kEditTextItem = 16,
    kIconItem = 32,
    kPictureItem = 64,
};
// The kind mask leaves out the low two bits, which pick a control's sub-kind, and the top bit. For
// example, type 5 is a control (5 & 0x7C = 4) of sub-kind 1, a check box.
constexpr uint8_t kItemKindMask = 0x7C, kControlSubKindMask = 0x03;
constexpr uint8_t kButtonControl = 0, kCheckBoxControl = 1, kRadioButtonControl = 2;

// A resource detached from the resource map, locked while it is read and
// freed however the reading ends.
class LockedResource
{
public:
    // block is declared before locked, so the lock is taken after the handle exists and dropped
    // before the handle is freed.
    LockedResource (uint32_t type, int16_t id) : block (Detached (type, id)), locked (block.get()) {}

    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*> (*block.get()); }
    size_t Size() const { return size_t (std::max (toolbox::BlockSize (block.get()), int32_t (0))); }

private:
    static HostHandle Detached (uint32_t type, int16_t id)
    {
        HostHandle handle = nullptr;
        {
            // The resource is fetched inside the plug-in's resource scope and detached, so this
            // object alone frees it. The null check waits until the scope has ended.
            PlugInResourceScope resources;
            handle = toolbox::GetResource (type, id);
            if (handle != nullptr)
                toolbox::DetachResource (handle);
        }
        if (handle == nullptr)
            throw CDAEError (kErrNullPointer);
        return handle;
    }

    HostBlockHolder block;
    HostBlockLockHolder locked;
};

int16_t ShortAt (const uint8_t* data)
{
    int16_t value;
    std::memcpy (&value, data, sizeof (value));
    return value;
}

// The item's resource id: the first two data bytes.
int16_t ItemResourceId (const uint8_t* item)
{
    // Fewer than two data bytes cannot hold an id, so this throws.
    if (item[dialogitem::kTextLength] < 2)
        throw CDAEError (kErrCheckFailed);
    return ShortAt (item + dialogitem::kText);
}

// The view an item's text describes, or null when it describes none.
std::unique_ptr<CPlugInView> DescribedView (const uint8_t* item)
{
    bool ok = false;
    std::unique_ptr<CPlugInView> view (CreateViewFromDescription (item, ok));
    return ok ? std::move (view) : nullptr;
}

template <typename View>
std::unique_ptr<View> Make()
{
    std::unique_ptr<View> view (new (std::nothrow) View());
    if (view == nullptr)
        throw CDAEError (kErrNullPointer);
    return view;
}

std::unique_ptr<CPlugInView> ViewForItem (const uint8_t* item)
{
    const uint8_t type = item[dialogitem::kType];
    const auto* itemText = item + dialogitem::kTextLength; // length-prefixed
    // Any kind value other than the six listed throws, for example 12, which has two kind bits
    // set.
    switch (type & kItemKindMask)
    {
        case kUserItem:
            return Make<CPlugInView>();

        case kControlItem:
        {
            // A description in the item's text takes precedence over the built-in control kinds.
            if (auto described = DescribedView (item))
                return described;
            std::unique_ptr<CMacControlView> control;
            switch (type & kControlSubKindMask)
            {
                case kButtonControl: control = Make<CButtonView>(); break;
                case kCheckBoxControl: control = Make<CCheckBoxView>(); break;
                case kRadioButtonControl: control = Make<CRadioButtonView>(); break;
                default:
                {
                    auto fromTemplate = Make<CResControlView>();
                    fromTemplate->SetControlTemplateID (ItemResourceId (item));
                    return fromTemplate;
                }
            }
            control->SetTitle (itemText);
            return control;
        }

        case kStaticTextItem:
        case kEditTextItem:
        {
            if (auto described = DescribedView (item))
                return described;
            auto text = Make<CStaticTextView>();
            text->SetText (itemText);
            return text;
        }

        case kIconItem:
        {
            auto icon = Make<CIconView>();
            icon->SetIconID (ItemResourceId (item));
            return icon;
        }

        case kPictureItem:
        {
            auto picture = Make<CPictureView>();
            picture->SetPicture (CPictureView::kNormal, ItemResourceId (item));
            return picture;
        }

        default:
            throw CDAEError (kErrCheckFailed);
    }
}
} // namespace

CItemListView::CItemListView() : firstScrollKey (kNoScrollKey), secondScrollKey (kNoScrollKey) {}

CItemListView::~CItemListView() { UnbindScrollControls(); }

void CItemListView::SetScrollKeys (uint32_t first, uint32_t second)
{
    firstScrollKey = first;
    secondScrollKey = second;
}

void CItemListView::ForgetScrollControl (CScrollControlView* control)
{
    if (firstScroll == control)
        firstScroll = nullptr;
    if (secondScroll == control)
        secondScroll = nullptr;
}

void CItemListView::UnbindScrollControls()
{
    ReleaseScrollControl (std::exchange (firstScroll, nullptr), kHorizontal);
    ReleaseScrollControl (std::exchange (secondScroll, nullptr), kVertical);
}

// Several lists may name one scroll control; it scrolls the last one linked.
void CItemListView::ReleaseScrollControl (CScrollControlView* control, int16_t orientation)
{
    if (control == nullptr)
        return;
    // The holder is always removed, but the binding is cleared only while the control still
    // targets this list, so another list's later binding survives.
    control->RemoveHolder (this);
    if (control->GetTarget() == this)
        control->Bind (nullptr, orientation);
}

void CItemListView::ScrollContents (int16_t dh, int16_t dv)
{
    if (port == nullptr)
    {
        // Nothing shows yet: the items only move.
        for (auto* child = firstSubview; child != nullptr; child = child->GetNextSibling())
            child->Offset (dh, dv);
        return;
    }

    FocusScope focus (*this, nullptr);
    // The region collects the area ScrollRect exposes. RegionOwner frees it however the method
    // ends, throws included.
    auto region = toolbox::NewRegion();
    if (region == nullptr)
        throw CDAEError (kErrNullPointer);
    struct RegionOwner
    {
        HostRegion region;
        ~RegionOwner() { toolbox::DisposeRegion (region); }
    } owner { region };

    RGBColor back {};
    GetBackColor (&back);
    // The back colour is set before ScrollRect so the exposed area is erased in the view's own
    // back colour.
    toolbox::SetBackColor (&back);
    BeginBackground();
    Rect visible {}, exposed {};
    GetVisibleBounds (&visible);
    toolbox::ScrollRect (&visible, dh, dv, region);
    toolbox::GetRegionBounds (region, &exposed);
    for (auto* child = firstSubview; child != nullptr; child = child->GetNextSibling())
        child->Offset (dh, dv);
    // Only the bounding rectangle of the exposed region is redrawn, after the children have moved
    // to their new places.
    Draw (&exposed);
    EndBackground();
}

void CItemListView::GetContentBounds (Rect* out)
{
    if (out == nullptr)
        return;
    *out = {};
    // The first child's bounds seed the union so the origin is not pulled in. With no children,
    // the result stays zeroed.
    bool first = true;
    for (auto* child = firstSubview; child != nullptr; child = child->GetNextSibling())
    {
        if (first)
            *out = child->Bounds();
        else
            toolbox::UnionRects (out, &child->Bounds(), out);
        first = false;
    }
}

void CItemListView::Draw (const Rect* rect)
{
    FocusScope focus (*this, rect);
    CCustomView::Draw (rect);
}

void CItemListView::CreateContents()
{
    // Id -1 means there is no item list, so nothing is built. The base creates its contents after
    // the items either way.
    if (itemListId != -1)
    {
        LockedResource list (orq::fourCC ("DITL"), itemListId);
        BuildItems (list.Data(), list.Size());
    }
    CCustomView::CreateContents();
}

void CItemListView::BuildItems (const uint8_t* data, size_t size)
{
    if (data == nullptr || size < 2)
        throw CDAEError (kErrCheckFailed);
    // The list stores its item count minus one: 2 gives 3 items and -1 gives none. A stored value
    // below -1 makes count negative and throws.
    const int32_t count = int32_t (ShortAt (data)) + 1;
    if (count < 0)
        throw CDAEError (kErrCheckFailed);

    size_t offset = 2;
    for (int32_t i = 0; i < count; ++i)
    {
        // Each subtraction from size runs only while offset is at most size, which the clamp below
        // keeps, so no subtraction wraps.
        if (size - offset < dialogitem::kText)
            throw CDAEError (kErrCheckFailed);
        const auto* item = data + offset;
        // An item is a header of dialogitem::kText bytes, ending in this length byte, followed by
        // that many data bytes.
        const size_t length = item[dialogitem::kTextLength];
        if (size - offset - dialogitem::kText < length)
            throw CDAEError (kErrCheckFailed);

        auto view = ViewForItem (item);
        if ((item[dialogitem::kType] & dialogitem::kDisabled) == 0)
            view->SetEnabled (true);
        Rect rect;
        std::memcpy (&rect, item + dialogitem::kRect, sizeof (rect));
        view->SetBounds (rect);
        auto* added = view.release();
        // Ownership passes to the list at AddSubview, and Initialize runs only after the view is
        // added.
        AddSubview (added, true);
        added->Initialize();

        // Items pad to an even length, so a length of 5 advances kText + 6 bytes.
        offset += dialogitem::kText + length + (length & 1);
        if (offset > size)
            offset = size; // a pad byte the list leaves off ends it
    }

    // Item rectangles are relative to the list, so every child then moves by the list's top-left
    // corner.
    for (auto* child = firstSubview; child != nullptr; child = child->GetNextSibling())
        child->OffsetAndInvalidate (bounds.left, bounds.top);
}

CScrollControlView* CItemListView::FindScrollControl (uint32_t key)
{
    // The search starts at the parent and climbs. The nearest ancestor holding the key decides,
    // even when that view is not a scroll control.
    for (auto* view = parent; view != nullptr; view = view->GetParent())
        if (auto* found = view->FindViewByKey (key))
            return dynamic_cast<CScrollControlView*> (found); // a key naming another kind binds nothing
    return nullptr;
}

// The control keyed `key`, told that this list links to it.
CScrollControlView* CItemListView::HoldScrollControl (uint32_t key)
{
    auto* control = FindScrollControl (key);
    if (control != nullptr)
        control->AddHolder (this);
    return control;
}

void CItemListView::Link()
{
    // Releasing first keeps a repeated Link from leaving old controls registered. The first key
    // scrolls horizontally and the second vertically.
    UnbindScrollControls();
    if ((firstScroll = HoldScrollControl (firstScrollKey)) != nullptr)
        firstScroll->Bind (this, kHorizontal);
    if ((secondScroll = HoldScrollControl (secondScrollKey)) != nullptr)
        secondScroll->Bind (this, kVertical);
    CCustomView::Link();
}

void CItemListView::Unlink()
{
    UnbindScrollControls();
    CCustomView::Unlink();
}

void CItemListView::ApplyDescription (ViewDescription& description)
{
    CCustomView::ApplyDescription (description);
    DescriptionNodes list (description.TakeOwnList());
    // The item list id is required. The two scroll keys are optional but come as a pair, and after
    // them the list must end.
    itemListId = list.TakeShort();
    if (list.AtEnd())
        return;
    const auto first = list.TakeFourChar();
    const auto second = list.TakeFourChar();
    list.End();
    SetScrollKeys (first, second);
}

//==============================================================================
CDialogView::~CDialogView()
{
    if (backPattern != nullptr)
        toolbox::DisposePixelPattern (std::exchange (backPattern, nullptr));
}

int16_t CDialogView::GetDialogResourceID() { return dialogId; }
void CDialogView::SetDialogResourceID (int16_t id) { dialogId = id; }
int16_t CDialogView::GetPatternResourceID() { return patternId; }
void CDialogView::SetPatternResourceID (int16_t id) { patternId = id; }

void CDialogView::SetPort (HostPort newPort)
{
    // The pattern loads once, on the first non-null port, with that port current and the plug-in's
    // resources in scope. Later port changes keep it.
    if (newPort != nullptr && backPattern == nullptr)
    {
        CurrentPortHolder current (newPort);
        PlugInResourceScope resources;
        backPattern = LoadPattern (GetPatternResourceID());
    }
    CCustomView::SetPort (newPort);
}

HostPattern CDialogView::GetBackPattern() { return backPattern; }

void CDialogView::CreateContents()
{
    {
        LockedResource dialog (orq::fourCC ("DLOG"), GetDialogResourceID());
        // A template shorter than kTemplateSize cannot hold both the rectangle and the item list
        // id, so this throws.
        if (dialog.Size() < kTemplateSize)
            throw CDAEError (kErrCheckFailed);
        Rect window;
        std::memcpy (&window, dialog.Data(), sizeof (window));
        // Only the window's size is kept, with the top-left at zero. For example, a window of 40,
        // 50, 240, 350 gives 0, 0, 200, 300.
        bounds = { 0, 0, int16_t (window.bottom - window.top), int16_t (window.right - window.left) };
        SetEnabled (false); // clicks go to the items
        // The template's item list id replaces any id set before. The template is freed before the
        // items build.
        itemListId = ShortAt (dialog.Data() + 18);
    }
    CItemListView::CreateContents();
}
} // namespace rtas
