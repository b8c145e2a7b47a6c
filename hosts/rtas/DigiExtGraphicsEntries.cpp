// The toolbox's drawing, text, resource, pattern and clipboard entries of
// the stand-in, over ToolboxGraphics.  Primitives are logged in the drawing
// log as "erase (t,l,b,r) back=R,G,B pattern=N", "paint (t,l,b,r) fore=...",
// "line (h,v)-(h,v) fore=...", "text 'abc' at (h,v) font=F size=S face=F
// fore=...", "textbox 'abc' (t,l,b,r) just=J", "picture 'data' (t,l,b,r)"
// and "icon 'data' (t,l,b,r)": coordinates are the port's local ones.

#include "hosts/rtas/DigiExtStandIn.h"

#include "platform/FourCC.h"

#include <algorithm>
#include <cstring>

namespace rtas_host
{
namespace
{
// Answered by the clipboard queries for any flavor other than text, or when no clipboard text is
// set.
constexpr int32_t kNoSuchFlavor = -102;
constexpr uint32_t kTextFlavor = orq::fourCC ("TEXT");

// A null text, a negative start or a count of zero or less gives an empty string. Otherwise
// exactly count bytes are taken from text + first, zero bytes included, so the caller's buffer
// must hold first + count bytes.
std::string charactersOf (const char* text, int32_t first, int32_t count)
{
    if (text == nullptr || first < 0 || count <= 0)
        return {};
    return std::string (text + first, size_t (count));
}

// Prints h before v: a Point built as {v = 5, h = 10} prints as "(10,5)".
std::string pointText (Point p) { return "(" + std::to_string (p.h) + "," + std::to_string (p.v) + ")"; }
} // namespace

// Reads the block's storage as a C string, stopping at its first zero byte; an unknown handle
// prints "?". It reads the block map without locking, so callers hold the state lock.
std::string DigiExtStandIn::blockText (HostHandle block) const
{
    auto found = blocks.find (block);
    return found != blocks.end() ? std::string (found->second->storage.data()) : std::string ("?");
}

// Answers the first resource of the current file with both the type and the id, or null when no
// file is current or none matches. The pointer refers into the file's resource list.
const DigiExtStandIn::Resource* DigiExtStandIn::resourceOfCurrentFile (uint32_t type, int16_t id)
{
    if (auto* file = currentFile())
        for (const auto& resource : file->resources)
            if (resource.type == type && resource.id == id)
                return &resource;
    return nullptr;
}

// Bodies that touch the shared graphics state take this lock. Entries that change only the
// caller's own memory (IntersectRects, InsetRect, PointInRect, SetRect, GetWhitePattern) do not
// take it.
#define ORQ_GRAPHICS_LOCK std::lock_guard<std::mutex> guard (state)

void DigiExtStandIn::ClipToRect (const Rect* rect)
{
    recorder.callVoid ("ClipToRect", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // The clip becomes the plain rectangle with no holes; with no current port or a null
        // rectangle, nothing changes.
        if (auto* port = graphics.currentState(); port != nullptr && rect != nullptr)
            port->clip = RegionShape { *rect, {} };
    }, rect);
}

void DigiExtStandIn::DifferenceRegion (HostRegion a, HostRegion b, HostRegion result)
{
    recorder.callVoid ("DifferenceRegion", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // operator[] creates an empty shape for a region not seen before. The result is a's shape
        // with b's rectangle added as one more hole, and b's own holes are dropped. Because the
        // difference is built as a copy, result may be the same region as a or b.
        auto& shapes = graphics.regionShapes;
        auto difference = shapes[a];
        difference.holes.push_back (shapes[b].rect);
        shapes[result] = difference;
    }, a, b, result);
}

void DigiExtStandIn::DrawPicture (HostHandle picture, const Rect* frame)
{
    recorder.callVoid ("DrawPicture", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // No picture is drawn; the log line carries the block's text as its content.
        if (picture != nullptr && frame != nullptr)
            graphics.log ("picture '" + blockText (picture) + "' " + rectText (*frame));
    }, picture, frame);
}

void DigiExtStandIn::EraseRect (const Rect* rect)
{
    recorder.callVoid ("EraseRect", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        auto* port = graphics.currentState();
        if (port == nullptr || rect == nullptr)
            return;
        // A back pattern id below zero, set by SetBackPattern or by a new pixel pattern, is logged
        // as "none".
        graphics.log ("erase " + rectText (*rect) + " back=" + colourText (port->back) + " pattern="
                      + (port->backPatternId >= 0 ? std::to_string (port->backPatternId) : "none"));
    }, rect);
}

HostHandle DigiExtStandIn::GetResource (uint32_t type, int16_t id)
{
    // The recorded text is the resource type as four characters. A missing current file or
    // resource answers null; otherwise loadResource makes the handle.
    return recorder.call ("GetResource", fourCCText (type), HostHandle (nullptr), [=] {
        ORQ_GRAPHICS_LOCK;
        auto* resource = resourceOfCurrentFile (type, id);
        return resource != nullptr ? loadResource (*resource) : HostHandle (nullptr);
    }, type, id);
}

void DigiExtStandIn::GetIndexedString (uint8_t* text, int16_t listId, int16_t index)
{
    recorder.callVoid ("GetIndexedString", {}, [=] {
        // A null buffer returns before the lock is taken. Otherwise the length byte is zeroed
        // first, so every later failure leaves an empty counted string.
        if (text == nullptr)
            return;
        ORQ_GRAPHICS_LOCK;
        text[0] = 0;
        // A string list holds its strings one after another, each ended by a 0 byte.
        auto* list = resourceOfCurrentFile (orq::fourCC ("STR#"), listId);
        if (list == nullptr || index < 1)
            return;
        const std::string all (list->data.begin(), list->data.end());
        size_t start = 0;
        // Skips index - 1 strings. For the data "ab\0cde\0", index 2 starts at 3 and gives "cde",
        // written as {3, 'c', 'd', 'e'}. Index 3 ends with start at 7, the data's size, and leaves
        // the string empty. Indexes below 1 were already refused.
        for (int16_t n = 1; n < index && start < all.size(); ++n)
        {
            const auto end = all.find ('\0', start);
            start = end == std::string::npos ? all.size() : end + 1;
        }
        if (start >= all.size())
            return;
        // A last string with no closing zero yields npos from find, and substr clamps that to the
        // rest of the data.
        const auto chosen = all.substr (start, all.find ('\0', start) - start);
        // The result is a counted string whose first byte is the length, so at most 255 characters
        // fit and the buffer needs 256 bytes.
        const auto length = std::min<size_t> (chosen.size(), 255);
        text[0] = uint8_t (length);
        std::memcpy (text + 1, chosen.data(), length);
    }, text, listId, index);
}

void DigiExtStandIn::GetCurrentPort (HostPort* port)
{
    recorder.callVoid ("GetCurrentPort", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // Copies whatever port was last set, known or not.
        if (port != nullptr)
            *port = graphics.current;
    }, port);
}

void DigiExtStandIn::PaintRect (const Rect* rect)
{
    recorder.callVoid ("PaintRect", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState(); port != nullptr && rect != nullptr)
            graphics.log ("paint " + rectText (*rect) + " fore=" + colourText (port->fore));
    }, rect);
}

void DigiExtStandIn::SetPenMode (int16_t mode)
{
    recorder.callVoid ("SetPenMode", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState())
            port->penMode = mode;
    }, mode);
}

void DigiExtStandIn::SetRegionToRect (HostRegion region, const Rect* rect)
{
    recorder.callVoid ("SetRegionToRect", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // Creates or replaces the region's shape with no holes; no current port is needed.
        if (rect != nullptr)
            graphics.regionShapes[region] = RegionShape { *rect, {} };
    }, region, rect);
}

void DigiExtStandIn::SetForeColor (const RGBColor* colour)
{
    recorder.callVoid ("SetForeColor", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState(); port != nullptr && colour != nullptr)
            port->fore = *colour;
    }, colour);
}

uint8_t DigiExtStandIn::IntersectRects (const Rect* a, const Rect* b, Rect* result)
{
    return recorder.call ("IntersectRects", {}, uint8_t (0), [=] {
        if (a == nullptr || b == nullptr || result == nullptr)
            return uint8_t (0);
        // Rect fields are top, left, bottom, right. The overlap takes the larger top and left and
        // the smaller bottom and right: (0,0,10,10) with (5,5,20,20) gives (5,5,10,10) and answers
        // 1. Rectangles that only share an edge have an empty overlap, which writes an empty Rect
        // and answers 0.
        const Rect meet { std::max (a->top, b->top), std::max (a->left, b->left), std::min (a->bottom, b->bottom),
                          std::min (a->right, b->right) };
        const bool meets = meet.top < meet.bottom && meet.left < meet.right;
        *result = meets ? meet : Rect {};
        return uint8_t (meets ? 1 : 0);
    }, a, b, result);
}

// Each setter writes one field of the current port and is ignored when no port is current.
#define ORQ_GRAPHICS_PORT_SETTER(name, field)                        \
    void DigiExtStandIn::name (int16_t value)                        \
    {                                                                \
        recorder.callVoid (#name, {}, [=] {                          \
            ORQ_GRAPHICS_LOCK;                                       \
            if (auto* port = graphics.currentState())                \
                port->field = value;                                 \
        }, value);                                                   \
    }
ORQ_GRAPHICS_PORT_SETTER (SetTextFont, font)
ORQ_GRAPHICS_PORT_SETTER (SetTextMode, textMode)
ORQ_GRAPHICS_PORT_SETTER (SetTextSize, size)
ORQ_GRAPHICS_PORT_SETTER (SetTextFace, face)
#undef ORQ_GRAPHICS_PORT_SETTER

#define ORQ_GRAPHICS_PORT_GETTER(name, field)                                                \
    int16_t DigiExtStandIn::name (HostPort port)                                             \
    {                                                                                        \
        return recorder.call (#name, {}, int16_t (0), [=] {                                  \
            ORQ_GRAPHICS_LOCK;                                                               \
            auto* found = graphics.portState (port);                                         \
            return found != nullptr ? found->field : int16_t (0);                            \
        }, port);                                                                            \
    }
ORQ_GRAPHICS_PORT_GETTER (GetPortTextFont, font)
ORQ_GRAPHICS_PORT_GETTER (GetPortTextFace, face)
ORQ_GRAPHICS_PORT_GETTER (GetPortTextSize, size)
ORQ_GRAPHICS_PORT_GETTER (GetPortTextMode, textMode)
#undef ORQ_GRAPHICS_PORT_GETTER

void DigiExtStandIn::GetFontMetrics (rtas::FontInfo* metrics)
{
    recorder.callVoid ("GetFontMetrics", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // One set of font metrics serves every port, whatever font or size is set.
        if (metrics != nullptr)
            *metrics = graphics.fontMetrics;
    }, metrics);
}

void DigiExtStandIn::LineBy (int16_t dh, int16_t dv)
{
    recorder.callVoid ("LineBy", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState())
        {
            // Point is built {v, h}. The pen moves by (dh, dv) with 16-bit wrap: with the pen at
            // (10,20), LineBy(5,-3) logs "line (10,20)-(15,17)" and leaves the pen at (15,17).
            const Point to { int16_t (port->pen.v + dv), int16_t (port->pen.h + dh) };
            graphics.log ("line " + pointText (port->pen) + "-" + pointText (to) + " fore=" + colourText (port->fore));
            port->pen = to;
        }
    }, dh, dv);
}

void DigiExtStandIn::MoveBy (int16_t dh, int16_t dv)
{
    recorder.callVoid ("MoveBy", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState())
            port->pen = { int16_t (port->pen.v + dv), int16_t (port->pen.h + dh) };
    }, dh, dv);
}

void DigiExtStandIn::PlotIcon (const Rect* frame, HostHandle icon)
{
    recorder.callVoid ("PlotIcon", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // Logs the icon block's text and frame; a null icon or frame logs nothing.
        if (icon != nullptr && frame != nullptr)
            graphics.log ("icon '" + blockText (icon) + "' " + rectText (*frame));
    }, frame, icon);
}

void DigiExtStandIn::SetBackColor (const RGBColor* colour)
{
    recorder.callVoid ("SetBackColor", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState(); port != nullptr && colour != nullptr)
            port->back = *colour;
    }, colour);
}

void DigiExtStandIn::SetPortOrigin (int16_t h, int16_t v)
{
    recorder.callVoid ("SetPortOrigin", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState())
            port->origin = { v, h };
    }, h, v);
}

// Widths are fixed per character: count 3 with a character width of 6 gives 18. The start position
// does not change the width.
int16_t DigiExtStandIn::TextWidth (const char* text, int16_t first, int16_t count)
{
    return recorder.call ("TextWidth", charactersOf (text, first, count), int16_t (0), [=] {
        ORQ_GRAPHICS_LOCK;
        return int16_t (count > 0 ? count * graphics.characterWidth : 0);
    }, text, first, count);
}

void DigiExtStandIn::DrawTextBox (const char* text, int32_t length, const Rect* box, int16_t justification)
{
    // The characters are taken before the call so the recorder gets them as its text; the body
    // captures this copy.
    const auto characters = charactersOf (text, 0, length);
    recorder.callVoid ("DrawTextBox", characters, [=] {
        ORQ_GRAPHICS_LOCK;
        if (box != nullptr)
            graphics.log ("textbox '" + characters + "' " + rectText (*box) + " just=" + std::to_string (justification));
    }, text, length, box, justification);
}

void DigiExtStandIn::GetBackColor (RGBColor* colour)
{
    recorder.callVoid ("GetBackColor", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState(); port != nullptr && colour != nullptr)
            *colour = port->back;
    }, colour);
}

void DigiExtStandIn::GetForeColor (RGBColor* colour)
{
    recorder.callVoid ("GetForeColor", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState(); port != nullptr && colour != nullptr)
            *colour = port->fore;
    }, colour);
}

void DigiExtStandIn::SetBackPattern (const rtas::Pattern* pattern)
{
    recorder.callVoid ("SetBackPattern", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // The pattern's contents are not kept: the port's pattern id becomes -1, which erases log
        // as "pattern=none".
        if (auto* port = graphics.currentState(); port != nullptr && pattern != nullptr)
            port->backPatternId = -1;
    }, pattern);
}

void DigiExtStandIn::DisposePixelPattern (HostPattern pattern)
{
    recorder.callVoid ("DisposePixelPattern", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // Disposing of an unknown pattern, or of one already disposed of, adds to badDisposals
        // instead of failing.
        if (graphics.patterns.erase (pattern) == 0)
            ++graphics.badDisposals;
    }, pattern);
}

namespace
{
HostPattern addPattern (ToolboxGraphics& graphics, int16_t id)
{
    auto pattern = std::make_unique<ToolboxGraphics::PatternState>();
    pattern->id = id;
    // The handle is the address of the heap-allocated state's master field. It stays valid and
    // unique while the state lives in the map, and it is also the map key that later lookups use.
    auto handle = reinterpret_cast<HostPattern> (&pattern->master);
    graphics.patterns[handle] = std::move (pattern);
    return handle;
}
} // namespace

HostPattern DigiExtStandIn::NewPixelPattern()
{
    return recorder.call ("NewPixelPattern", {}, HostPattern (nullptr), [this] {
        ORQ_GRAPHICS_LOCK;
        return addPattern (graphics, -1);
    });
}

HostPattern DigiExtStandIn::GetPixelPattern (int16_t id)
{
    return recorder.call ("GetPixelPattern", {}, HostPattern (nullptr), [=] {
        ORQ_GRAPHICS_LOCK;
        // Only a 'ppat' resource with this id in the current file is checked for; its data is not
        // read, and only the id is kept with the new pattern.
        if (resourceOfCurrentFile (orq::fourCC ("ppat"), id) == nullptr)
            return HostPattern (nullptr);
        return addPattern (graphics, id);
    }, id);
}

void DigiExtStandIn::InsetRect (Rect* rect, int16_t dh, int16_t dv)
{
    recorder.callVoid ("InsetRect", {}, [=] {
        // Each side moves in by dh horizontally and dv vertically, and negative values grow the
        // rectangle: (0,0,10,20) inset by (2,1) becomes (1,2,9,18).
        if (rect == nullptr)
            return;
        *rect = { int16_t (rect->top + dv), int16_t (rect->left + dh), int16_t (rect->bottom - dv),
                  int16_t (rect->right - dh) };
    }, rect, dh, dv);
}

void DigiExtStandIn::LineTo (int16_t h, int16_t v)
{
    recorder.callVoid ("LineTo", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState())
        {
            // Unlike LineBy, the end point is absolute; it is logged and becomes the pen.
            const Point to { v, h };
            graphics.log ("line " + pointText (port->pen) + "-" + pointText (to) + " fore=" + colourText (port->fore));
            port->pen = to;
        }
    }, h, v);
}

uint8_t DigiExtStandIn::PointInRect (Point point, const Rect* rect)
{
    return recorder.call ("PointInRect", {}, uint8_t (0), [=] {
        // The test is half-open: the top and left edges are inside and the bottom and right edges
        // outside, so (h 5, v 10) is not in (0,0,10,10).
        return uint8_t (rect != nullptr && point.v >= rect->top && point.v < rect->bottom && point.h >= rect->left
                        && point.h < rect->right);
    }, point, rect);
}

void DigiExtStandIn::SetCurrentPort (HostPort port)
{
    recorder.callVoid ("SetCurrentPort", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // The handle is stored as given, without checking it against the known ports.
        graphics.current = port;
    }, port);
}

void DigiExtStandIn::SetRect (Rect* rect, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    recorder.callVoid ("SetRect", {}, [=] {
        // The arguments come as left, top, right, bottom but are stored in the Rect's top, left,
        // bottom, right order.
        if (rect != nullptr)
            *rect = { top, left, bottom, right };
    }, rect, left, top, right, bottom);
}

void DigiExtStandIn::DrawCharacters (const char* text, int16_t first, int16_t count)
{
    const auto characters = charactersOf (text, first, count);
    recorder.callVoid ("DrawCharacters", characters, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState())
        {
            graphics.log ("text '" + characters + "' at " + pointText (port->pen) + " font=" + std::to_string (port->font)
                          + " size=" + std::to_string (port->size) + " face=" + std::to_string (port->face)
                          + " fore=" + colourText (port->fore));
            // The pen advances by the character count times the fixed width, matching TextWidth:
            // pen h 10 with "abc" and width 6 ends at 28.
            port->pen.h = int16_t (port->pen.h + int32_t (characters.size()) * graphics.characterWidth);
        }
    }, text, first, count);
}

void DigiExtStandIn::MoveTo (int16_t h, int16_t v)
{
    recorder.callVoid ("MoveTo", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* port = graphics.currentState())
            port->pen = { v, h };
    }, h, v);
}

void DigiExtStandIn::InvalidateWindowRect (HostWindow window, const Rect* rect)
{
    recorder.callVoid ("InvalidateWindowRect", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        // A window handle is the address of a port's windowTag, the same value GetPortWindow
        // answers. Each matching port appends the rectangle to its invalid list, and an unknown
        // window changes nothing.
        for (auto& entry : graphics.ports)
            if (reinterpret_cast<HostWindow> (&entry.second->windowTag) == window && rect != nullptr)
                entry.second->invalid.push_back (*rect);
    }, window, rect);
}

void DigiExtStandIn::GetPortOrigin (HostPort port, Point* origin)
{
    recorder.callVoid ("GetPortOrigin", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        if (auto* found = graphics.portState (port); found != nullptr && origin != nullptr)
            *origin = found->origin;
    }, port, origin);
}

void DigiExtStandIn::GetPortBackPattern (HostPort port, HostPattern pattern)
{
    recorder.callVoid ("GetPortBackPattern", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        auto* found = graphics.portState (port);
        // Copies the port's back pattern id into an existing pattern, and does nothing unless both
        // the port and the pattern are known; SetBackPixelPattern copies it the other way.
        auto target = graphics.patterns.find (pattern);
        if (found != nullptr && target != graphics.patterns.end())
            target->second->id = found->backPatternId;
    }, port, pattern);
}

void DigiExtStandIn::SetBackPixelPattern (HostPattern pattern)
{
    recorder.callVoid ("SetBackPixelPattern", {}, [=] {
        ORQ_GRAPHICS_LOCK;
        auto source = graphics.patterns.find (pattern);
        if (auto* port = graphics.currentState(); port != nullptr && source != graphics.patterns.end())
            port->backPatternId = source->second->id;
    }, pattern);
}

const rtas::Pattern* DigiExtStandIn::GetWhitePattern (rtas::Pattern* pattern)
{
    return recorder.call ("GetWhitePattern", {}, static_cast<const rtas::Pattern*> (nullptr), [=] {
        // Fills the caller's pattern with a value-initialised Pattern and answers the same
        // pointer; a null argument answers null.
        if (pattern != nullptr)
            *pattern = rtas::Pattern {};
        return static_cast<const rtas::Pattern*> (pattern);
    }, pattern);
}

HostWindow DigiExtStandIn::GetPortWindow (HostPort port)
{
    return recorder.call ("GetPortWindow", {}, HostWindow (nullptr), [=] {
        ORQ_GRAPHICS_LOCK;
        auto* found = graphics.portState (port);
        // The window handle is derived from the port state's address, so it is stable for as long
        // as that state lives.
        return found != nullptr ? reinterpret_cast<HostWindow> (&found->windowTag) : HostWindow (nullptr);
    }, port);
}

void* DigiExtStandIn::GetNativeWindow (HostWindow window)
{
    return recorder.call ("GetNativeWindow", {}, static_cast<void*> (nullptr), [=] {
        ORQ_GRAPHICS_LOCK;
        // A null window never matches and answers null.
        for (auto& [port, state] : graphics.ports)
            if (window != nullptr && reinterpret_cast<HostWindow> (&state->windowTag) == window)
                return state->nativeWindow;
        return static_cast<void*> (nullptr);
    }, window);
}

int32_t DigiExtStandIn::GetCurrentClipboard (rtas::HostClipboard* clipboard)
{
    return recorder.call ("GetCurrentClipboard", {}, int32_t (kParamErr), [=] {
        if (clipboard == nullptr)
            return int32_t (kParamErr);
        ORQ_GRAPHICS_LOCK;
        *clipboard = reinterpret_cast<rtas::HostClipboard> (&graphics.clipboardText);
        return int32_t (0);
    }, clipboard);
}

int32_t DigiExtStandIn::GetClipboardFlavorSize (rtas::HostClipboard clipboard, uint32_t flavor, int32_t* size)
{
    return recorder.call ("GetClipboardFlavorSize", fourCCText (flavor), int32_t (kParamErr), [=] {
        ORQ_GRAPHICS_LOCK;
        if (size == nullptr || clipboard == nullptr)
            return int32_t (kParamErr);
        // Only the text flavor exists, and it is missing while no clipboard text is set; the null
        // checks come before the flavor check.
        if (flavor != kTextFlavor || ! graphics.clipboardText)
            return kNoSuchFlavor;
        *size = int32_t (graphics.clipboardText->size());
        return int32_t (0);
    }, clipboard, flavor, size);
}

int32_t DigiExtStandIn::GetClipboardFlavorData (rtas::HostClipboard clipboard, uint32_t flavor, int32_t* size,
                                                void* data)
{
    return recorder.call ("GetClipboardFlavorData", fourCCText (flavor), int32_t (kParamErr), [=] {
        ORQ_GRAPHICS_LOCK;
        if (size == nullptr || data == nullptr || clipboard == nullptr || *size < 0)
            return int32_t (kParamErr);
        if (flavor != kTextFlavor || ! graphics.clipboardText)
            return kNoSuchFlavor;
        // Copies up to the caller's size, adds no terminator and writes back the count copied: a
        // 4-byte buffer and "hello" copy "hell" and set the size to 4. A negative size was already
        // refused.
        const auto copied = std::min<size_t> (size_t (*size), graphics.clipboardText->size());
        std::memcpy (data, graphics.clipboardText->data(), copied);
        *size = int32_t (copied);
        return int32_t (0);
    }, clipboard, flavor, size, data);
}

#undef ORQ_GRAPHICS_LOCK
} // namespace rtas_host
