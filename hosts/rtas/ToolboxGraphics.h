#pragma once

// The toolbox's drawing side as the tests see it: ports with an origin, a
// clip, colours, text settings and a back pattern; regions as a rectangle
// with rectangular holes; invalidated rectangles per port; a log of every
// primitive drawn; fixed font metrics; a scripted mouse; pixel patterns
// and a clipboard.  Resources are the stand-in's resource files'.
// Used from the host's user-interface thread only.

#include "formats/rtas/host/DigiExtInterface.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rtas_host
{
using rtas::FontInfo;
using rtas::HostClipboard;
using rtas::Pattern;
using rtas::HostPattern;
using rtas::HostPort;
using rtas::HostRegion;
using rtas::HostWindow;
using rtas::Point;
using rtas::Rect;
using rtas::RGBColor;

// A region: a rectangle less some rectangular holes.
struct RegionShape
{
    Rect rect = rtas::kWideOpenRect;
    std::vector<Rect> holes;

    bool operator== (const RegionShape& other) const;
};

class ToolboxGraphics
{
public:
    struct PortState
    {
        char tag = 0;       // its address is the port
        char windowTag = 0; // its address is the port's window
        void* nativeWindow = nullptr; // the host program's window that the port's window stands for
        Point origin {};
        RegionShape clip;
        RGBColor fore { 0, 0, 0 };
        RGBColor back { 0xFFFF, 0xFFFF, 0xFFFF };
        int16_t font = 0, size = 0, face = 0, textMode = 0, penMode = 0;
        int16_t backPatternId = -1; // -1: the plain back colour
        Point pen {};
        std::vector<Rect> invalid;
    };

    struct MouseStep
    {
        bool down;
        Point point;
    };

    // Ports.  The origin given is the one the port starts with.
    HostPort newPort (Point origin = {});
    PortState* portState (HostPort port);
    HostPort currentPort() const { return current; }

    // Every primitive drawn, in order, as text (see the .cpp for the forms).
    std::vector<std::string> drawLog;

    // Font metrics and the width of every character.
    FontInfo fontMetrics { 7, 2, 6, 1 };
    int16_t characterWidth = 6;

    void setClipboardText (std::optional<std::string> text);

    // Mouse steps read one per button poll: the button state and the point
    // the mouse is at from then on.  With no steps left the button is up.
    void scriptMouse (std::vector<MouseStep> steps);
    bool hasMouseScript() const { return mouseScripted; }
    std::optional<MouseStep> nextMouseStep();

    size_t livePatternCount() const { return patterns.size(); }
    size_t badPatternDisposals() const { return badDisposals; }

    void reset();

    // What the toolbox entries do (DigiExtGraphicsEntries.cpp).
    std::map<HostRegion, RegionShape> regionShapes;
    struct PatternState
    {
        void* master = nullptr; // the pattern handle points here
        int16_t id = -1;
    };
    std::map<HostPattern, std::unique_ptr<PatternState>> patterns;
    size_t badDisposals = 0;
    std::optional<std::string> clipboardText;
    std::map<HostPort, std::unique_ptr<PortState>> ports;
    HostPort current = nullptr;
    std::deque<MouseStep> mouseSteps;
    bool mouseScripted = false;

    PortState* currentState() { return portState (current); }
    void log (const std::string& entry) { drawLog.push_back (entry); }
};

std::string rectText (const Rect& r);
std::string colourText (const RGBColor& c);
} // namespace rtas_host
