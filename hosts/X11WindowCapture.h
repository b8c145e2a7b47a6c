#pragma once

// What a host program or test needs of a bare X display to show a plug-in's
// window in one of its own and read back what it shows.  Include it after
// JUCE and the X headers (<X11/Xlib.h>, <X11/Xutil.h>) and link X11.

#include "hosts/X11WindowManagerAtoms.h"

#include <juce_graphics/juce_graphics.h>

namespace orq::hostdisplay
{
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
