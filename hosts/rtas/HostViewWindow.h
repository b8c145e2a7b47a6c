#pragma once

// A window of the host program that a plug-in's view is shown in, as a
// host's document window holds an insert's view, and a picture of what the
// view drew there.  Part of the host's reference build (it stands on the
// plug-in's framework, ReferenceFramework).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace juce
{
class Image;
}

namespace rtas_host
{
// 0xAARRGGBB rows of `width` pixels.
struct Picture
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// The image's pixels; an invalid image gives an empty picture.
Picture pictureOf (const juce::Image& image);

class HostViewWindow
{
public:
    HostViewWindow (int width, int height);
    ~HostViewWindow();

    // What the toolbox hands a view as its port's window.
    void* nativeHandle() const;

    // Delivers what the windowing system has queued for this thread's
    // windows (the view's among them).
    void dispatchWindowMessages();

    // What is on screen in the window's top-left `width` x `height` pixels.
    Picture capture (int width, int height);

private:
    struct State;
    std::unique_ptr<State> state;
};

// Pixels whose red, green or blue differ by more than `tolerance`; pictures
// of different sizes differ everywhere.
int countDifferingPixels (const Picture& a, const Picture& b, int tolerance);

bool writePng (const Picture& picture, const std::string& path);
} // namespace rtas_host
