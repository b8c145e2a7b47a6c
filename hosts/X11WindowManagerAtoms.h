#pragma once

// What a host program or test needs of a bare X display before a plug-in's
// window opens in one of its own.  Include it after <X11/Xlib.h> and link X11.

namespace orq::hostdisplay
{
/** A bare X server (no window manager) has not yet named the window-manager
    protocols that the framework's windows announce; name them as a window
    manager would have.  A bare server forgets its atoms when its last client
    leaves, so the connection must stay open while the windows live. */
inline void nameWindowManagerAtoms (Display* display)
{
    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (display, name, False);
}
} // namespace orq::hostdisplay
