#pragma once

// An X window of the host's that a plug-in's editor opens in, where the
// host's run loop is attached as an open editor attaches it.  Link X11.

#include <X11/Xlib.h>

#include "hosts/X11WindowManagerAtoms.h"

#include <optional>

namespace orq::vst3wrap::test
{
// The host's connection to the display, open for the whole program: it names
// the window-manager atoms before the plug-in's framework, which looks them up
// once, opens a connection of its own.
inline Display* hostDisplay()
{
    static Display* const display = [] {
        auto* opened = XOpenDisplay (nullptr);
        if (opened != nullptr)
            orq::hostdisplay::nameWindowManagerAtoms (opened);
        return opened;
    }();
    return display;
}
[[maybe_unused]] inline Display* const displayOpenedFirst = hostDisplay();

// An X window of the host's that the editor opens in.
class HostWindow
{
public:
    HostWindow()
    {
        if (hostDisplay() == nullptr)
            return;
        window = XCreateSimpleWindow (hostDisplay(), DefaultRootWindow (hostDisplay()), 0, 0, 300, 525, 0, 0, 0);
        XSync (hostDisplay(), False);   // the plug-in's own connection must find it
    }

    ~HostWindow()
    {
        if (window != 0)
            XDestroyWindow (hostDisplay(), window);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    std::optional<unsigned long> id() const { return window != 0 ? std::optional<unsigned long> (window) : std::nullopt; }

private:
    ::Window window = 0;
};
} // namespace orq::vst3wrap::test
