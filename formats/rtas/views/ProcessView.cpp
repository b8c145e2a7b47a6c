/*
 * Adapts one owned plug-in view tree to the process model's view interface. Drawing, event, port
 * and activation calls pass straight to the view, while lookups and child walks hand back only
 * views that are also control bindings. MakeDialogView builds a dialog view for a resource id and
 * wraps it, answering null rather than throwing when memory runs out.
 */
#include "formats/rtas/views/ProcessView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/views/CItemListView.h"

#include <memory>
#include <new>

namespace rtas
{
namespace
{
// The cast yields null both for a null view and for a view that is no control binding, so lookups
// answer null in either case.
IControlBinding* BindingOf (CPlugInView* view) { return dynamic_cast<IControlBinding*> (view); }
} // namespace

ProcessView::ProcessView (CPlugInView* taken) : view (taken)
{
    if (view == nullptr)
        throw CDAEError (kErrNullPointer);
}

ProcessView::~ProcessView() = default;

void ProcessView::Initialize() { view->Initialize(); }
void ProcessView::Update (Rect* area) { view->Update (area); }
void ProcessView::DispatchClick (EventRecord* event) { view->DispatchClick (event); }
void ProcessView::DispatchKey (EventRecord* event, uint8_t* handled) { view->DispatchKey (event, handled); }
void ProcessView::GetBounds (Rect* bounds) { view->GetBounds (bounds); }
void ProcessView::SetPort (OpaqueGrafPtr* port) { view->SetPort (port); }
void ProcessView::OffsetInvalidating (int16_t horizontal, int16_t vertical) { view->OffsetAndInvalidate (horizontal, vertical); }
void ProcessView::Activate() { view->Activate(); }
void ProcessView::Deactivate() { view->Deactivate(); }

IControlBinding* ProcessView::FindViewByKey (uint32_t key) { return BindingOf (view->FindViewByKey (key)); }

IControlBinding* ProcessView::FindSubviewAt (Point where) { return BindingOf (view->FindSubviewAt (where)); }

int32_t ProcessView::CountChildren()
{
    int32_t count = 0;
    // Children form a sibling chain, so each count walks all of them.
    for (auto* child = view->GetFirstSubview(); child != nullptr; child = child->GetNextSibling())
        ++count;
    return count;
}

IControlBinding* ProcessView::GetChild (int32_t index)
{
    auto* child = view->GetFirstSubview();
    for (int32_t i = 0; child != nullptr && i < index; ++i)
        child = child->GetNextSibling();
    // An index past the last child leaves child null, and a negative index is refused outright;
    // both answer null.
    return index >= 0 ? BindingOf (child) : nullptr;
}

IProcessView* MakeDefaultDialogView (CProcess&) { return MakeDialogView (1); }

IProcessView* MakeDialogView (int16_t dialogId)
{
    std::unique_ptr<CDialogView> dialog (new (std::nothrow) CDialogView());
    if (dialog == nullptr)
        return nullptr;
    dialog->SetDialogResourceID (dialogId);
    auto* view = new (std::nothrow) ProcessView (dialog.get());
    // The dialog is released only once the wrapper holds it; if the wrapper cannot be made, the
    // unique pointer deletes the dialog.
    if (view != nullptr)
        dialog.release();
    return view;
}
} // namespace rtas
