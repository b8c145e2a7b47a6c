/*
 * Instead of a list, the pop-up shows a dialog view that CreateContents builds from dialogId. Up
 * to kInnerEditors editors in the dialog, found by innerKeys, are detached from the dialog's own
 * controls. During a selection, InnerEditorsAttached binds them to this editor's control view. The
 * menu messages place the dialog with inner[0]'s hot spot at the click, draw and auto-scroll it,
 * and forward choose and find messages to it as mouse-down clicks. The dialog's port is set on its
 * first draw in a selection and cleared when TrackMouse ends.
 */
#include "formats/rtas/views/CViewPopupControlEditor.h"

#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/CItemListView.h"
#include "formats/rtas/views/DescriptionNodes.h"
#include "formats/rtas/views/PendingViewTable.h"
#include "formats/rtas/views/TextEditing.h"
#include "formats/rtas/views/ViewGeometry.h"
#include "platform/FourCC.h"

#include <algorithm>
#include <new>

namespace rtas
{
namespace
{
constexpr uint16_t kForwardedModifiers = 0x0080;

// The inner editors follow the pop-up's control while it is open, and are
// let go however the selection ends.
class InnerEditorsAttached
{
public:
    // Only editors with no control view are attached; the destructor detaches those bound to this
    // control, however the block is left.
    InnerEditorsAttached (CControlView* control, CControlEditor* const (&editors)[CViewPopupControlEditor::kInnerEditors])
        : control (control), editors (editors)
    {
        if (control != nullptr)
            for (auto* editor : editors)
                if (editor != nullptr && editor->GetControlView() == nullptr)
                    control->AttachEditor (editor);
    }

    ~InnerEditorsAttached()
    {
        if (control != nullptr)
            for (auto* editor : editors)
                if (editor != nullptr && editor->GetControlView() == control)
                    control->DetachEditor (editor);
    }

    InnerEditorsAttached (const InnerEditorsAttached&) = delete;
    InnerEditorsAttached& operator= (const InnerEditorsAttached&) = delete;

private:
    CControlView* control;
    // A reference to the editor's own array, so both ends read its current slots.
    CControlEditor* const (&editors)[CViewPopupControlEditor::kInnerEditors];
};
} // namespace

CViewPopupControlEditor::CViewPopupControlEditor()
{
    // Slots the description leaves unset keep "NONE".
    std::fill (std::begin (innerKeys), std::end (innerKeys), orq::fourCC ("NONE"));
}

CViewPopupControlEditor::~CViewPopupControlEditor()
{
    parts.Dispose();
    delete dialog;
}

void CViewPopupControlEditor::Initialize()
{
    CControlEditor::Initialize();
    parts.Make (&popup::Definition<CViewPopupControlEditor>, this);
}

void CViewPopupControlEditor::CreateContents()
{
    // A failed allocation throws kErrNullPointer; the resource id is set before the dialog
    // initializes.
    dialog = new (std::nothrow) CDialogView();
    if (dialog == nullptr)
        throw CDAEError (kErrNullPointer);
    dialog->SetDialogResourceID (dialogId);
    dialog->Initialize();
    for (int32_t i = 0; i < kInnerEditors; ++i)
    {
        // A missing key, or a view that is not a control editor, leaves the slot null.
        inner[i] = dynamic_cast<CControlEditor*> (dialog->FindViewByKey (innerKeys[i]));
        // Let go of whatever the dialog bound it to: the pop-up binds it to its own control.
        if (inner[i] != nullptr && inner[i]->GetControlView() != nullptr)
            inner[i]->GetControlView()->DetachEditor (inner[i]);
    }
    CControlEditor::CreateContents();
}

void CViewPopupControlEditor::GetPopupSize (int16_t* width, int16_t* height)
{
    // Without a dialog the size is 0 by 0.
    const Rect b = dialog != nullptr ? dialog->Bounds() : Rect {};
    if (width != nullptr)
        *width = int16_t (b.right - b.left);
    if (height != nullptr)
        *height = int16_t (b.bottom - b.top);
}

void CViewPopupControlEditor::GetPopupBounds (Rect* out, Point point, int16_t* flags)
{
    int16_t width = 0, height = 0;
    GetPopupSize (&width, &height);
    Rect r { point.v, point.h, int16_t (point.v + height), int16_t (point.h + width) };
    if (inner[0] != nullptr && dialog != nullptr)
    {
        Point hot {};
        inner[0]->GetHotSpot (&hot);
        // The rect moves so the first inner editor's hot spot, taken relative to the dialog's
        // top-left, lies on the click. A hot spot 40 right and 20 down puts the rect's top-left 40
        // left of and 20 above the point.
        r = OffsetRect (r, -(hot.h - dialog->Bounds().left), -(hot.v - dialog->Bounds().top));
    }
    if (out != nullptr)
        *out = r;
    if (flags != nullptr)
        *flags = 0;
}

Rect CViewPopupControlEditor::PlacePopup (Point point)
{
    auto& list = layout.list;
    GetPopupBounds (&list, point, nullptr);

    Rect screen {};
    bool found = false;
    // The screen is the first device whose rect holds the click; a click on no device throws
    // kErrCheckFailed.
    for (auto device = toolbox::GetDeviceList(); device != nullptr && ! found; device = toolbox::GetNextDevice (device))
        if (*device != nullptr && RectContainsPoint ((*device)->rect, point))
        {
            screen = (*device)->rect;
            found = true;
        }
    if (! found)
        throw CDAEError (kErrCheckFailed);
    const Rect inside = Inset (screen, 5);

    Rect frame {};
    // The rect is not shifted into the screen first, only clipped. A frame smaller than the dialog
    // grows back from the side away from the screen edge and is clipped again.
    if (! IntersectRect (list, inside, frame))
        IntersectRect (popup::MovedInside (list, inside), inside, frame);
    const int32_t height = list.bottom - list.top, width = list.right - list.left;
    if (height > frame.bottom - frame.top)
    {
        if (frame.top > inside.top)
            frame.top = int16_t (frame.bottom - height);
        else if (frame.bottom < inside.bottom)
            frame.bottom = int16_t (frame.top + height);
    }
    if (width > frame.right - frame.left)
    {
        if (frame.left > inside.left)
            frame.left = int16_t (frame.right - width);
        else if (frame.right < inside.right)
            frame.right = int16_t (frame.left + width);
    }
    IntersectRect (frame, inside, frame);
    layout.frame = frame;
    layout.UpdateArrows();
    return frame;
}

void CViewPopupControlEditor::DrawPopup (const Rect* update)
{
    if (dialog == nullptr)
        return;
    // Without a port the dialog moves to the list's top-left, is clipped to the visible area and
    // takes the current port. TrackMouse clears the port afterwards, so the next selection places
    // the dialog anew.
    if (dialog->GetPort() == nullptr)
    {
        const auto& b = dialog->Bounds();
        dialog->Offset (int16_t (layout.list.left - b.left), int16_t (layout.list.top - b.top));
        dialog->SetClipRect (layout.visible);
        HostPort current = nullptr;
        toolbox::GetCurrentPort (&current);
        dialog->SetPort (current);
        const auto grown = popup::Layout::Grown (layout.frame);
        SetDeferredUpdate (current, &grown);
    }
    popup::DrawArrows (layout.frame, layout.arrows, update);
    SavedColours saved;
    toolbox::SetForeColorCode (textedit::kBlack);
    dialog->Update (update);
}

void CViewPopupControlEditor::ForwardClick (Point point, MenuTrackingData* data)
{
    AutoScroll (point);
    EventRecord click {};
    click.what = kMouseDownEvent;
    click.message = kNoTrackingMessage; // the editors inside keep tracking while the button is down
    click.when = toolbox::TickCount();
    click.where = point;
    click.modifiers = kForwardedModifiers;
    if (dialog != nullptr)
    {
        SavedColours saved;
        toolbox::SetForeColorCode (textedit::kBlack);
        dialog->DispatchClick (&click);
    }
    // Both items are cleared, so the host sees no menu item picked.
    if (data != nullptr)
        data->item = data->previousItem = 0;
    if (controlView != nullptr)
        controlView->Idle (0);
}

bool CViewPopupControlEditor::AutoScroll (Point point)
{
    // Only points inside the frame scroll; the area is not widened to the screen edges.
    if (! RectContainsPoint (layout.frame, point))
        return false;
    int16_t dh = 0, dv = 0;
    layout.ScrollDistance (point, dh, dv);
    if (dh == 0 && dv == 0)
        return false;
    ScrollPopup (dh, dv);
    return true;
}

void CViewPopupControlEditor::ScrollPopup (int16_t dh, int16_t dv)
{
    Rect exposed {};
    toolbox::ScrollRect (&layout.visible, dh, dv, parts.region);
    toolbox::GetRegionBounds (parts.region, &exposed);
    toolbox::OffsetRect (&layout.list, dh, dv);
    // The dialog moves with the list. The whole frame is redrawn when the arrows change, otherwise
    // only the exposed area, then 4 ticks pass.
    if (dialog != nullptr)
        dialog->Offset (dh, dv);
    const auto before = layout.arrows;
    layout.UpdateArrows();
    if (dialog != nullptr)
        dialog->SetClipRect (layout.visible);
    DrawPopup (layout.arrows != before ? &layout.frame : &exposed);
    uint32_t ticks = 0;
    toolbox::Delay (4, &ticks);
}

void CViewPopupControlEditor::HandleMenuMessage (int16_t message, Rect* rect, Point point, MenuTrackingData* data)
{
    switch (message)
    {
        case kMenuDrawMessage: DrawPopup (rect); break;
        case kMenuChooseMessage:
        case kMenuFindItemMessage: ForwardClick (point, data); break;
        case kMenuSizeMessage:
        {
            int16_t width = 0, height = 0;
            GetPopupSize (&width, &height);
            popup::AnswerSize (parts.menu, width, height);
            break;
        }
        case kMenuPopUpMessage:
            if (rect != nullptr)
                *rect = PlacePopup (point);
            break;
        default: break;
    }
}

bool CViewPopupControlEditor::TrackMouse (const EventRecord* event, bool noTracking)
{
    if (toolbox::IsButtonStillDown() == 0 || event == nullptr)
        return false;
    if (noTracking)
        return CControlEditor::TrackMouse (event, noTracking);

    {
        popup::SelectionScope selection (parts.menu);
        Point global = event->where;
        toolbox::LocalToGlobal (&global);
        // attached is made after selection and so ends before it, detaching the inner editors
        // before the selection scope closes.
        InnerEditorsAttached attached (controlView, inner);
        // The menu opens at item 0 and its answer is not used.
        toolbox::PopUpMenuSelect (parts.menu, global.v, global.h, 0);
    }
    if (dialog != nullptr)
        dialog->SetPort (nullptr);
    SetDeferredUpdate (nullptr, nullptr);
    return true;
}

// The pop-up dialog's template id, then the keys of at most four editors in it.
void CViewPopupControlEditor::ApplyDescription (ViewDescription& description)
{
    CControlEditor::ApplyDescription (description);
    DescriptionNodes list (description.TakeOwnList());
    dialogId = list.TakeShort();
    // At most kInnerEditors keys may follow the id; one more throws kErrCheckFailed.
    for (int32_t i = 0; ! list.AtEnd(); ++i)
    {
        if (i == kInnerEditors)
            throw CDAEError (kErrCheckFailed);
        innerKeys[i] = list.TakeFourChar();
    }
}
} // namespace rtas
