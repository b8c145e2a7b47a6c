#pragma once

// Views whose redrawing waits while another port (a pop-up) holds the
// screen: they draw around the pending rectangle and are redrawn with what
// they could not draw when the deferral ends.

#include "formats/rtas/host/ViewLibraryValues.h"

namespace rtas
{
// Starts a deferral for `port` over `rect` (local to the current port), or
// with a null port ends it and redraws the registered views, last first.
void SetDeferredUpdate (HostPort port, const Rect* rect);

// Adds the rectangle to the view's entry (a new entry when it has none);
// a 129th view throws kErrCheckFailed.
void RegisterPendingView (CPlugInView* view, const Rect& rect);

// The view's entry, or -1.
int16_t FindPendingView (const CPlugInView* view);

// Drops the view's entry (a view being deleted).
void ForgetPendingView (const CPlugInView* view);

PendingViewTable& ThePendingViewTable();
} // namespace rtas
