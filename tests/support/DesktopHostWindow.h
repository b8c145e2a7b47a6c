#pragma once

// What editor tests need of the X display that a desktop host's window lives
// on.  Include it after the test framework (whose names the X11 macros would
// hit), with JUCE_GUI_BASICS_INCLUDE_XHEADERS defined to 1 before JUCE.

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

namespace orq::test
{
// X errors seen since the test last cleared the count.
inline std::atomic<int> xErrors { 0 };

inline int countXError (::Display*, XErrorEvent*)
{
    ++xErrors;
    return 0;
}

// What a desktop host provides around the plug-in's window: the window
// manager's properties exist (a bare X server lacks them until a window
// manager runs), and X errors are counted rather than ending the process.
// The properties are made on a connection of the test's own before JUCE
// opens its display: JUCE looks them up once, when it opens it, and a
// property missing then stays missing for every window this process makes
// (each use an X error, some of them late, from JUCE's message thread).
// That connection stays open for the whole program: the server resets when
// its last client leaves (between two tests, when JUCE closes its display),
// which would drop the properties and refuse a connection asked for while it
// resets.
inline void prepareDisplayAsADesktopHost()
{
    auto* x11 = juce::X11Symbols::getInstance();
    ASSERT_TRUE (x11->loadAllSymbols()) << "no X library";
    static ::Display* const own = x11->xOpenDisplay (nullptr);
    ASSERT_NE (own, nullptr) << "no X display: run under xvfb-run";
    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        x11->xInternAtom (own, name, False);
    x11->xSync (own, False);

    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    ASSERT_NE (display, nullptr) << "no X display: run under xvfb-run";
    x11->xSetErrorHandler (countXError);
}

// Starts counting X errors afresh: first every error the server owes for
// requests made so far is delivered (it may arrive on another thread that
// reads the connection), then the count is cleared.
inline void forgetXErrorsSoFar()
{
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        juce::X11Symbols::getInstance()->xSync (display, False);
    xErrors = 0;
}

using WindowSizes = std::vector<std::pair<int, int>>;

// The sizes of the windows the host window holds, as the X server sees them.
inline WindowSizes childWindowSizes (void* hostWindowHandle)
{
    auto* x11 = juce::X11Symbols::getInstance();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    x11->xSync (display, False);

    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    WindowSizes sizes;
    if (x11->xQueryTree (display, (::Window) hostWindowHandle, &root, &parent, &children, &count) == 0)
        return sizes;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};
        if (x11->xGetWindowAttributes (display, children[i], &attributes) != 0)
            sizes.emplace_back (attributes.width, attributes.height);
    }
    if (children != nullptr)
        x11->xFree (children);
    return sizes;
}
} // namespace orq::test
