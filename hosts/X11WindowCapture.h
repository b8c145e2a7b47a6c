#pragma once

// What a host program or test needs of a bare X display to show a plug-in's
// window in one of its own and read back what it shows.  Include it after
// JUCE and the X headers (<X11/Xlib.h>, <X11/Xutil.h>) and link X11.

#include <juce_graphics/juce_graphics.h>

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

/** What the display shows in the window's top-left `width` x `height` pixels,
    child windows included (a plug-in draws into its own window embedded in
    the host's); an invalid image when it cannot be read. */
inline juce::Image captureWindow (Display* display, ::Window window, int width, int height)
{
    XSync (display, False);
    XImage* captured = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
    if (captured == nullptr)
        return {};

    const auto channel = [] (unsigned long pixel, unsigned long mask)
    {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) { mask >>= 1; ++shift; }
        return (juce::uint8) (((pixel >> shift) & mask) * 255 / (mask == 0 ? 1 : mask));
    };

    juce::Image image (juce::Image::RGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto pixel = XGetPixel (captured, x, y);
            image.setPixelAt (x, y, juce::Colour (channel (pixel, captured->red_mask),
                                                  channel (pixel, captured->green_mask),
                                                  channel (pixel, captured->blue_mask)));
        }
    XDestroyImage (captured);
    return image;
}
} // namespace orq::hostdisplay
