/*
 * Wraps a host toolbox control. SetPort replaces the control with a new one from
 * CreateToolboxControl for each non-null port. DrawContent shows it on its first draw and redraws
 * it after that, Offset moves it with the view, and MouseDown lets the host track it. Each
 * subclass supplies the proc id, while CResControlView builds from a template and takes the
 * control's size.
 */
#include "formats/rtas/views/CMacControlView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/views/DescriptionNodes.h"
#include "formats/rtas/process/PlugInResourceScope.h"

#include <utility>

namespace rtas
{
CMacControlView::~CMacControlView() { DisposeHostControl(); }

int16_t CMacControlView::GetControlProcID() { throw CDAEError (kErrCheckFailed); }

HostControl CMacControlView::CreateToolboxControl()
{
    // The control is made invisible (the 0 after the title) with this view as its reference value,
    // so the first DrawContent shows it.
    return toolbox::NewControl (toolbox::GetPortWindow (port), &bounds, title, 0, initialValue, minimum, maximum,
                                GetControlProcID(), this);
}

void CMacControlView::SetPort (HostPort newPort)
{
    // The base takes the port first. A non-null port then gets a fresh control, and if creation
    // throws, no control is held.
    CCustomView::SetPort (newPort);
    // A new port gets a control of its own; the old one goes with the old port.
    DisposeHostControl();
    if (newPort == nullptr)
        return;
    hostControl = CreateToolboxControl();
    if (hostControl == nullptr)
        throw CDAEError (kErrNullPointer);
    // firstDraw is reset so the new, hidden control is shown rather than just drawn.
    firstDraw = 1;
}

void CMacControlView::Offset (int16_t dh, int16_t dv)
{
    CCustomView::Offset (dh, dv);
    if (hostControl != nullptr)
        toolbox::MoveControl (hostControl, bounds.left, bounds.top);
}

void CMacControlView::DrawContent (const Rect*)
{
    if (hostControl == nullptr)
        return;
    if (firstDraw != 0)
    {
        toolbox::ShowControl (hostControl);
        firstDraw = 0;
    }
    else
        toolbox::DrawOneControl (hostControl);
}

void CMacControlView::MouseDown (const EventRecord* event)
{
    if (hostControl != nullptr && event != nullptr)
        toolbox::TrackControl (hostControl, event->where, nullptr);
}

void CMacControlView::ApplyDescription (ViewDescription& description)
{
    CCustomView::ApplyDescription (description);
    DescriptionNodes list (description.TakeOwnList());
    // Description order is title string, minimum, maximum, then initial value, after which the
    // list must end.
    SetTitle (list.Take (kNodeString).value.string);
    minimum = list.TakeShort();
    maximum = list.TakeShort();
    initialValue = list.TakeShort();
    list.End();
}

void CMacControlView::SetTitle (const uint8_t* newTitle) { CopyText (newTitle, title); }

void CMacControlView::GetTitle (TextBuffer out) const { CopyText (title, out); }

void CMacControlView::DisposeHostControl()
{
    if (hostControl != nullptr)
        toolbox::DisposeControl (std::exchange (hostControl, nullptr));
}

//==============================================================================
HostControl CResControlView::CreateToolboxControl()
{
    if (templateId == -1)
        throw CDAEError (kErrCheckFailed);

    HostControl made = nullptr;
    {
        PlugInResourceScope resources;
        made = toolbox::GetNewControl (templateId, toolbox::GetPortWindow (port));
    }
    if (made == nullptr)
        throw CDAEError (kErrNullPointer);

    // The control goes to the view's top-left corner, and the view takes its size.
    Rect placed {};
    toolbox::GetControlRect (made, &placed);
    // Moving the control before reading its rectangle gives bounds the template's size at the
    // view's top-left.
    toolbox::MoveControl (made, bounds.left, bounds.top);
    toolbox::GetControlRect (made, &placed);
    bounds = placed;
    return made;
}
} // namespace rtas
