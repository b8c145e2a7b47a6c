#include "hosts/rtas/ToolboxGraphics.h"

#include <cstdio>

namespace rtas_host
{
bool RegionShape::operator== (const RegionShape& other) const
{
    auto same = [] (const Rect& a, const Rect& b) {
        return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
    };
    // Holes are compared pairwise in order, so the same holes listed in a different order make two
    // regions unequal.
    if (! same (rect, other.rect) || holes.size() != other.holes.size())
        return false;
    for (size_t i = 0; i < holes.size(); ++i)
        if (! same (holes[i], other.holes[i]))
            return false;
    return true;
}

std::string rectText (const Rect& r)
{
    char text[64];
    // Writes top, left, bottom, right, so a rectangle from (0,0) to (10,20) reads "(0,0,10,20)".
    std::snprintf (text, sizeof (text), "(%d,%d,%d,%d)", r.top, r.left, r.bottom, r.right);
    return text;
}

std::string colourText (const RGBColor& c)
{
    char text[32];
    // Each channel is four upper-case hex digits, so pure red reads "FFFF,0000,0000".
    std::snprintf (text, sizeof (text), "%04X,%04X,%04X", c.red, c.green, c.blue);
    return text;
}

HostPort ToolboxGraphics::newPort (Point origin)
{
    auto state = std::make_unique<PortState>();
    state->origin = origin;
    // The state lives on the heap, so the tag's address, which is the handle, stays fixed after
    // the unique_ptr moves into the map.
    auto port = reinterpret_cast<HostPort> (&state->tag);
    ports[port] = std::move (state);
    return port;
}

ToolboxGraphics::PortState* ToolboxGraphics::portState (HostPort port)
{
    auto found = ports.find (port);
    return found != ports.end() ? found->second.get() : nullptr;
}

void ToolboxGraphics::setClipboardText (std::optional<std::string> text) { clipboardText = std::move (text); }

void ToolboxGraphics::scriptMouse (std::vector<MouseStep> steps)
{
    // Any steps still queued are replaced, and the script flag stays set even once the queue runs
    // empty.
    mouseSteps.assign (steps.begin(), steps.end());
    mouseScripted = true;
}

std::optional<ToolboxGraphics::MouseStep> ToolboxGraphics::nextMouseStep()
{
    if (mouseSteps.empty())
        return std::nullopt;
    auto step = mouseSteps.front();
    mouseSteps.pop_front();
    return step;
}

// Assigning a fresh object destroys every port and pattern state, so earlier handles are unknown
// to portState() afterwards.
void ToolboxGraphics::reset() { *this = ToolboxGraphics(); }
} // namespace rtas_host
