// The toolbox's control, text-edit, menu, screen, polygon and colour-code
// entries of the stand-in, over ToolboxWidgets and ToolboxGraphics.  They
// log in the drawing log as "control show|draw 'title' (t,l,b,r)",
// "textedit 'text' (t,l,b,r)", "eraseoval (t,l,b,r) back=...", "frameoval
// (t,l,b,r) fore=...", "frame (t,l,b,r) fore=...", "string 'abc' at (h,v)
// face=F fore=...", "scroll (t,l,b,r) by (dh,dv)" and "fillpolygon".

#include "hosts/rtas/DigiExtStandIn.h"

#include "platform/FourCC.h"

#include <algorithm>
#include <cstring>

namespace rtas_host
{
namespace
{
// Maps a colour code to 16-bit-per-channel RGB. Each of the seven listed codes gives a colour
// whose channels are each 0x0000 or 0xFFFF. Any other code, negative ones included, falls to
// all-zero, so an unknown code yields black rather than an error. SetForeColorCode and
// SetBackColorCode share it.
RGBColor colourOfCode (int32_t code)
{
    switch (code)
    {
        case 30: return { 0xFFFF, 0xFFFF, 0xFFFF };
        case 69: return { 0xFFFF, 0xFFFF, 0x0000 };
        case 137: return { 0xFFFF, 0x0000, 0xFFFF };
        case 205: return { 0xFFFF, 0x0000, 0x0000 };
        case 273: return { 0x0000, 0xFFFF, 0xFFFF };
        case 341: return { 0x0000, 0xFFFF, 0x0000 };
        case 409: return { 0x0000, 0x0000, 0xFFFF };
        default: return { 0x0000, 0x0000, 0x0000 };
    }
}

// Half-open hit test: the top and left edges are inside, the bottom and right edges are not. For
// {0,0,768,1024}, the point h 1023, v 767 hits and h 1024, v 0 misses. An empty or inverted
// rectangle contains nothing.
bool contains (const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }
} // namespace

//==============================================================================
ToolboxWidgets::ToolboxWidgets() { setScreens ({ { 0, 0, 768, 1024 } }); }

// Replaces the whole device list in order. GetDeviceList hands out the first device and
// GetNextDevice walks the rest in vector order. Each device is heap-owned, so the address of its
// master field stays fixed while the vector grows. Handles from an earlier list stop matching, and
// an empty list makes GetDeviceList return null.
void ToolboxWidgets::setScreens (const std::vector<rtas::Rect>& rects)
{
    devices.clear();
    for (const auto& rect : rects)
    {
        auto device = std::make_unique<Device>();
        device->record.rect = rect;
        devices.push_back (std::move (device));
    }
}

// An unknown, disposed or null handle yields nullptr, which every caller here treats as "do
// nothing". Each caller takes the state lock before looking up.
ToolboxWidgets::Control* ToolboxWidgets::control (HostControl handle)
{
    auto found = controls.find (handle);
    return found != controls.end() ? found->second.get() : nullptr;
}

// Same lookup as control, over the text-edit map keyed by the address of each entry's master
// field.
ToolboxWidgets::TextEdit* ToolboxWidgets::textEdit (HostTextEdit handle)
{
    auto found = textEdits.find (handle);
    return found != textEdits.end() ? found->second.get() : nullptr;
}

// Same lookup over the menu map; callers also hold the state lock.
ToolboxWidgets::Menu* ToolboxWidgets::menu (HostMenu handle)
{
    auto found = menus.find (handle);
    return found != menus.end() ? found->second.get() : nullptr;
}

// Linear scan by id. If several live menus share an id, the first one met in the map's iteration
// order is returned.
ToolboxWidgets::Menu* ToolboxWidgets::menuWithId (int16_t id)
{
    for (auto& [handle, entry] : menus)
        if (entry->id == id)
            return entry.get();
    return nullptr;
}

// Assigns a freshly built object, which destroys every control, menu and text edit and restores
// the single default screen. Handles handed out before no longer resolve.
void ToolboxWidgets::reset() { *this = ToolboxWidgets(); }

//==============================================================================
#define ORQ_WIDGETS_LOCK std::lock_guard<std::mutex> guard (state)

void DigiExtStandIn::CalcMenuSize (HostMenu menu)
{
    recorder.callVoid ("CalcMenuSize", {}, [=] {
        // The definition is copied under the lock and called after the lock is released, so a
        // definition that calls a locking entry does not block. The rectangle and tracking data
        // are scratch values that are discarded afterwards.
        rtas::MenuDefinitionProc definition = nullptr;
        {
            ORQ_WIDGETS_LOCK;
            if (auto* entry = widgets.menu (menu))
                definition = entry->definition;
        }
        if (definition != nullptr)
        {
            Rect unused {};
            rtas::MenuTrackingData data {};
            definition (rtas::kMenuSizeMessage, menu, &unused, Point {}, &data);
        }
    }, menu);
}

void DigiExtStandIn::DisposeMenu (HostMenu menu)
{
    recorder.callVoid ("DisposeMenu", {}, [=] {
        ORQ_WIDGETS_LOCK;
        // erase returns the number removed. Disposing an unknown or already disposed menu
        // increments badDisposals instead of passing silently.
        if (widgets.menus.erase (menu) == 0)
            ++widgets.badDisposals;
    }, menu);
}

void DigiExtStandIn::DrawString (const uint8_t* text)
{
    recorder.callVoid ("DrawString", textOf (text), [=] {
        ORQ_WIDGETS_LOCK;
        auto* port = graphics.currentState();
        // With no current port or a null string, the call is recorded but nothing is logged and
        // the pen stays put.
        if (port == nullptr || text == nullptr)
            return;
        graphics.log ("string '" + textOf (text) + "' at (" + std::to_string (port->pen.h) + ","
                      + std::to_string (port->pen.v) + ") face=" + std::to_string (port->face)
                      + " fore=" + colourText (port->fore));
        // The pen advances by characterWidth times the length byte text[0]. For example, width 6
        // and a 3-character string move pen.h from 10 to 28. The sum is truncated to int16_t.
        port->pen.h = int16_t (port->pen.h + graphics.characterWidth * text[0]);
    }, text);
}

void DigiExtStandIn::MoveControl (HostControl control, int16_t h, int16_t v)
{
    recorder.callVoid ("MoveControl", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.control (control))
        {
            // Keeps the size and moves the top-left corner to (h, v). Rect fields are {top, left,
            // bottom, right}, so {10,20,30,70} moved to h 100, v 5 becomes {5,100,25,150}.
            const int16_t width = int16_t (entry->rect.right - entry->rect.left);
            const int16_t height = int16_t (entry->rect.bottom - entry->rect.top);
            entry->rect = { v, h, int16_t (v + height), int16_t (h + width) };
        }
    }, control, h, v);
}

HostControl DigiExtStandIn::NewControl (rtas::HostWindow window, const Rect* bounds, const uint8_t* title,
                                        uint8_t visible, int16_t value, int16_t minimum, int16_t maximum,
                                        int16_t procId, void* reference)
{
    // The entry is built without the lock, and the lock is taken only to insert it. A null bounds
    // pointer gives an empty rectangle.
    return recorder.call ("NewControl", textOf (title), HostControl (nullptr), [=] {
        auto entry = std::make_unique<ToolboxWidgets::Control>();
        entry->window = window;
        entry->rect = bounds != nullptr ? *bounds : Rect {};
        entry->title = textOf (title);
        entry->visible = visible != 0;
        entry->value = value;
        entry->minimum = minimum;
        entry->maximum = maximum;
        entry->procId = procId;
        entry->reference = reference;
        // The handle is the address of the entry's own master field. It is unique per live control
        // and stays valid while the map owns the entry, and it is the map key that control() looks
        // up.
        auto handle = reinterpret_cast<HostControl> (&entry->master);
        ORQ_WIDGETS_LOCK;
        widgets.controls[handle] = std::move (entry);
        return handle;
    }, window, bounds, title, visible, value, minimum, maximum, procId, reference);
}

void DigiExtStandIn::PenNormal()
{
    recorder.callVoid ("PenNormal", {}, [this] {
        ORQ_WIDGETS_LOCK;
        // Pen size lives on widgets, not on a port, so it is reset even when no port is current.
        // Only the port's penMode needs a current port.
        widgets.penWidth = widgets.penHeight = 1;
        if (auto* port = graphics.currentState())
            port->penMode = 8;
    });
}

void DigiExtStandIn::PenSize (int16_t width, int16_t height)
{
    // The size is shared rather than per port. Of the shape entries below, only FrameOval logs it,
    // and only the width.
    recorder.callVoid ("PenSize", {}, [=] {
        ORQ_WIDGETS_LOCK;
        widgets.penWidth = width;
        widgets.penHeight = height;
    }, width, height);
}

// The host's modal selection: the definition places the pop-up, sizes and
// draws it, then follows the scripted mouse until the button comes up; the
// item it last chose is the result.
int32_t DigiExtStandIn::PopUpMenuSelect (HostMenu menu, int16_t top, int16_t left, int16_t item)
{
    return recorder.call ("PopUpMenuSelect", {}, int32_t (0), [=] {
        rtas::MenuDefinitionProc definition = nullptr;
        int16_t id = 0;
        {
            ORQ_WIDGETS_LOCK;
            // Only an inserted menu can pop up. A menu never passed to InsertMenu, or taken out by
            // DeleteMenu, returns 0 without its definition being called.
            if (auto* entry = widgets.menu (menu); entry != nullptr && entry->inserted)
            {
                definition = entry->definition;
                id = entry->id;
            }
        }
        if (definition == nullptr)
            return int32_t (0);

        // Appends each message to menuMessages under the lock, then calls the definition unlocked.
        // A test can therefore check the order: pop-up, size, draw, then one choose per mouse
        // step.
        auto send = [&] (int16_t message, Rect* rect, Point point, rtas::MenuTrackingData* data) {
            {
                ORQ_WIDGETS_LOCK;
                widgets.menuMessages.push_back (message);
            }
            definition (message, menu, rect, point, data);
        };

        Rect frame {};
        rtas::MenuTrackingData data { item, 0 };
        send (rtas::kMenuPopUpMessage, &frame, Point { top, left }, &data);
        send (rtas::kMenuSizeMessage, &frame, Point {}, &data);
        {
            ORQ_WIDGETS_LOCK;
            // The frame is captured after the size message and before draw, so the rectangle the
            // definition placed and sized can be inspected.
            widgets.popUpFrame = frame;
        }
        send (rtas::kMenuDrawMessage, &frame, Point {}, &data);

        // Tracking data is cleared before the choose loop, so the result reflects only what the
        // choose messages set. With no scripted mouse steps, item stays 0 and the result is 0.
        data = {};
        // At most 10000 choose messages are sent. The loop ends earlier when the script runs out,
        // or after sending the first step whose button is up.
        for (int polls = 0; polls < 10000; ++polls)
        {
            std::optional<ToolboxGraphics::MouseStep> step;
            {
                ORQ_WIDGETS_LOCK;
                step = graphics.nextMouseStep();
            }
            if (! step)
                break;
            {
                ORQ_WIDGETS_LOCK;
                // The shared mouse position follows each step, so an entry that reads the mouse
                // during a choose message sees that step's point.
                mouse = step->point;
            }
            Point global = step->point;
            send (rtas::kMenuChooseMessage, &frame, global, &data);
            if (! step->down)
                break;
        }
        // Packs the menu id into the high 16 bits and the item into the low 16 bits. Id 300 and
        // item 2 give 0x012C0002, which is 19660802. Casting through uint16_t stops a negative id
        // from sign-extending over the item. An item of 0 or less gives 0.
        return data.item > 0 ? int32_t ((uint32_t (uint16_t (id)) << 16) | uint16_t (data.item)) : int32_t (0);
    }, menu, top, left, item);
}

void DigiExtStandIn::ScrollRect (const Rect* rect, int16_t dh, int16_t dv, HostRegion updated)
{
    recorder.callVoid ("ScrollRect", {}, [=] {
        // A null rectangle logs nothing and leaves the updated region as it was.
        if (rect == nullptr)
            return;
        ORQ_WIDGETS_LOCK;
        graphics.log ("scroll " + rectText (*rect) + " by (" + std::to_string (dh) + "," + std::to_string (dv) + ")");
        // What the move uncovers: one strip along the edge it moved away from.
        Rect exposed = *rect;
        // Vertical movement is checked first, so a diagonal scroll exposes only the top or bottom
        // strip. For {0,0,100,50}, dv 10 exposes {0,0,10,50} and dv -10 exposes {90,0,100,50}. A
        // shift larger than the rectangle exposes all of it.
        if (dv > 0)
            exposed.bottom = int16_t (std::min<int32_t> (rect->bottom, rect->top + dv));
        else if (dv < 0)
            exposed.top = int16_t (std::max<int32_t> (rect->top, rect->bottom + dv));
        else if (dh > 0)
            exposed.right = int16_t (std::min<int32_t> (rect->right, rect->left + dh));
        else if (dh < 0)
            exposed.left = int16_t (std::max<int32_t> (rect->left, rect->right + dh));
        else
            exposed = {};
        // Storing the strip as the region's shape lets GetRegionBounds report it later. A null
        // region skips this step.
        if (updated != nullptr)
            graphics.regionShapes[updated] = RegionShape { exposed, {} };
    }, rect, dh, dv, updated);
}

void DigiExtStandIn::ShowControl (HostControl control)
{
    recorder.callVoid ("ShowControl", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.control (control))
        {
            // Logs on every call, even when the control is already visible.
            entry->visible = true;
            graphics.log ("control show '" + entry->title + "' " + rectText (entry->rect));
        }
    }, control);
}

int16_t DigiExtStandIn::StringWidth (const uint8_t* text)
{
    return recorder.call ("StringWidth", textOf (text), int16_t (0), [=] {
        ORQ_WIDGETS_LOCK;
        // Uses the same formula as DrawString's pen advance, so a measured width matches the
        // distance the pen moves when drawing. A null string gives 0.
        return int16_t (text != nullptr ? graphics.characterWidth * text[0] : 0);
    }, text);
}

// Each expanded entry resolves the record under the lock and runs its body only when the record is
// live. An unknown record is recorded and has no further effect.
#define ORQ_WIDGETS_TEXT_EDIT(name, body)                                   \
    void DigiExtStandIn::name (HostTextEdit record)                        \
    {                                                                      \
        recorder.callVoid (#name, {}, [=] {                                \
            ORQ_WIDGETS_LOCK;                                              \
            if (auto* entry = widgets.textEdit (record))                   \
            {                                                              \
                body;                                                      \
            }                                                              \
        }, record);                                                        \
    }
ORQ_WIDGETS_TEXT_EDIT (TextEditActivate, entry->active = true)
ORQ_WIDGETS_TEXT_EDIT (TextEditDeactivate, entry->active = false)
ORQ_WIDGETS_TEXT_EDIT (TextEditIdle, ++entry->idles)
#undef ORQ_WIDGETS_TEXT_EDIT

namespace
{
// textData points into the string's buffer, and TextEditGetText hands out textData's address. It
// must be re-pointed after every assignment because the new string owns a different buffer. The
// length is capped at 32767 to fit int16_t. The selection is clamped to the new size, so 5..9 on a
// 4-character text becomes 4..4.
void storeText (ToolboxWidgets::TextEdit& entry, std::string text)
{
    entry.text = std::move (text);
    entry.textData = entry.text.data();
    entry.record.length = int16_t (std::min<size_t> (entry.text.size(), 32767));
    entry.selectionStart = std::min<int32_t> (entry.selectionStart, int32_t (entry.text.size()));
    entry.selectionEnd = std::min<int32_t> (entry.selectionEnd, int32_t (entry.text.size()));
}
} // namespace

void DigiExtStandIn::TextEditClick (Point point, uint8_t extend, HostTextEdit record)
{
    // Only recorded; the caret and selection do not move.
    recorder.callVoid ("TextEditClick", {}, [=] {}, point, extend, record);
}

// Backspace (8) deletes the selection or the character before the caret;
// any other key replaces the selection.
void DigiExtStandIn::TextEditKey (int16_t key, HostTextEdit record)
{
    recorder.callVoid ("TextEditKey", {}, [=] {
        ORQ_WIDGETS_LOCK;
        auto* entry = widgets.textEdit (record);
        if (entry == nullptr)
            return;
        // Normalising the selection order lets a reversed selection, which TextEditSetSelect
        // allows, edit the same span as a forward one.
        auto start = size_t (std::min (entry->selectionStart, entry->selectionEnd));
        auto end = size_t (std::max (entry->selectionStart, entry->selectionEnd));
        // Edits a copy and hands it to storeText so textData and the record length follow the new
        // text. Backspace on "abcd" with the caret at 2 gives "acd" with the caret at 1. Key 'x'
        // over 1..3 gives "axd" with the caret at 2.
        auto text = entry->text;
        if (key == 8)
        {
            // Backspace with the caret at 0 and no selection erases nothing.
            if (start == end && start > 0)
                --start;
            text.erase (start, end - start);
        }
        else
        {
            text.replace (start, end - start, 1, char (key));
            ++start;
        }
        entry->selectionStart = entry->selectionEnd = int32_t (start);
        storeText (*entry, text);
    }, key, record);
}

int16_t DigiExtStandIn::TrackControl (HostControl control, Point point, void* action)
{
    return recorder.call ("TrackControl", {}, int16_t (0), [=] {
        ORQ_WIDGETS_LOCK;
        auto* entry = widgets.control (control);
        if (entry == nullptr)
            return int16_t (0);
        // The action argument only reaches the recorder. No callback runs, and every track on a
        // known control is counted.
        ++entry->tracks;
        // Returns 1 when the point is inside the control's rectangle, judged half-open by
        // contains, and 0 otherwise.
        return int16_t (contains (entry->rect, point) ? 1 : 0);
    }, control, point, action);
}

void DigiExtStandIn::SetBackColorCode (int32_t code)
{
    recorder.callVoid ("SetBackColorCode", {}, [=] {
        ORQ_WIDGETS_LOCK;
        // With no current port, the code is recorded and ignored.
        if (auto* port = graphics.currentState())
            port->back = colourOfCode (code);
    }, code);
}

void DigiExtStandIn::ClosePolygon()
{
    // Only recorded; the polygon block from OpenPolygon is not touched.
    recorder.callVoid ("ClosePolygon", {}, [] {});
}

void DigiExtStandIn::Delay (int32_t count, uint32_t* finalTicks)
{
    recorder.callVoid ("Delay", {}, [=] {
        ORQ_WIDGETS_LOCK;
        // No real waiting happens: the shared tick count advances by count, and a negative count
        // adds 0. From 100 ticks, Delay(-5) leaves 100 and Delay(30) gives 130. The uint32_t count
        // wraps on overflow.
        ticks += uint32_t (std::max (count, 0));
        if (finalTicks != nullptr)
            *finalTicks = ticks;
    }, count, finalTicks);
}

void DigiExtStandIn::DisposeControl (HostControl control)
{
    recorder.callVoid ("DisposeControl", {}, [=] {
        ORQ_WIDGETS_LOCK;
        // An unknown or repeated disposal is counted in badDisposals rather than ignored.
        if (widgets.controls.erase (control) == 0)
            ++widgets.badDisposals;
    }, control);
}

void DigiExtStandIn::DrawOneControl (HostControl control)
{
    recorder.callVoid ("DrawOneControl", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.control (control))
        {
            // Draws are counted and logged whether or not the control is visible.
            ++entry->draws;
            graphics.log ("control draw '" + entry->title + "' " + rectText (entry->rect));
        }
    }, control);
}

// The colour argument is pasted inside the lambda, so it can use the port and widgets found there.
// Nothing is logged without a current port or with a null rectangle.
#define ORQ_WIDGETS_SHAPE(name, word, colour)                                                     \
    void DigiExtStandIn::name (const Rect* rect)                                                  \
    {                                                                                             \
        recorder.callVoid (#name, {}, [=] {                                                       \
            ORQ_WIDGETS_LOCK;                                                                     \
            if (auto* port = graphics.currentState(); port != nullptr && rect != nullptr)         \
                graphics.log (std::string (word) + " " + rectText (*rect) + colour);              \
        }, rect);                                                                                 \
    }
ORQ_WIDGETS_SHAPE (EraseOval, "eraseoval", " back=" + colourText (port->back))
ORQ_WIDGETS_SHAPE (FrameOval, "frameoval", " fore=" + colourText (port->fore) + " pen=" + std::to_string (widgets.penWidth))
ORQ_WIDGETS_SHAPE (FrameRect, "frame", " fore=" + colourText (port->fore))
#undef ORQ_WIDGETS_SHAPE

void DigiExtStandIn::SetForeColorCode (int32_t code)
{
    recorder.callVoid ("SetForeColorCode", {}, [=] {
        ORQ_WIDGETS_LOCK;
        // Shares colourOfCode with SetBackColorCode, so an unknown code sets black here too.
        if (auto* port = graphics.currentState())
            port->fore = colourOfCode (code);
    }, code);
}

HostDevice DigiExtStandIn::GetDeviceList()
{
    return recorder.call ("GetDeviceList", {}, HostDevice (nullptr), [this] {
        ORQ_WIDGETS_LOCK;
        // Hands out the address of the first device's master field. GetNextDevice recognises a
        // device handle by comparing this address.
        return widgets.devices.empty() ? HostDevice (nullptr) : &widgets.devices.front()->master;
    });
}

HostDevice DigiExtStandIn::GetNextDevice (HostDevice device)
{
    return recorder.call ("GetNextDevice", {}, HostDevice (nullptr), [=] {
        ORQ_WIDGETS_LOCK;
        auto& all = widgets.devices;
        // Linear search by address. The last device, an unknown handle or null gives nullptr, and
        // an empty list skips the loop because 0 + 1 < 0 is false.
        for (size_t i = 0; i + 1 < all.size(); ++i)
            if (&all[i]->master == device)
                return &all[i + 1]->master;
        return HostDevice (nullptr);
    }, device);
}

rtas::HostPolygon DigiExtStandIn::OpenPolygon()
{
    // A 10-byte block from NewBlock serves as the polygon. ClosePolygon ignores it and FillPolygon
    // only checks that it is non-null.
    return recorder.call ("OpenPolygon", {}, rtas::HostPolygon (nullptr), [this] { return NewBlock (10); });
}

void DigiExtStandIn::TextEditDispose (HostTextEdit record)
{
    recorder.callVoid ("TextEditDispose", {}, [=] {
        ORQ_WIDGETS_LOCK;
        // Counts an unknown or repeated disposal in badDisposals.
        if (widgets.textEdits.erase (record) == 0)
            ++widgets.badDisposals;
    }, record);
}

HostTextEdit DigiExtStandIn::TextEditNew (const Rect* destination, const Rect* view)
{
    return recorder.call ("TextEditNew", {}, HostTextEdit (nullptr), [=] {
        auto entry = std::make_unique<ToolboxWidgets::TextEdit>();
        entry->record.destination = destination != nullptr ? *destination : Rect {};
        entry->record.view = view != nullptr ? *view : Rect {};
        // Two levels of indirection: master points at the record inside the entry, and the handle
        // is master's own address, which is also the map key.
        entry->master = &entry->record;
        // Starts with empty text so textData and the record length are set before the entry is
        // first used.
        storeText (*entry, {});
        auto handle = &entry->master;
        ORQ_WIDGETS_LOCK;
        widgets.textEdits[handle] = std::move (entry);
        return handle;
    }, destination, view);
}

void DigiExtStandIn::TextEditSetSelect (int32_t start, int32_t end, HostTextEdit record)
{
    recorder.callVoid ("TextEditSetSelect", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.textEdit (record))
        {
            const auto length = int32_t (entry->text.size());
            // Each end is clamped independently to [0, length] and their order is kept, so start
            // may exceed end. With length 4, (-3, 10) becomes 0..4.
            entry->selectionStart = std::clamp (start, 0, length);
            entry->selectionEnd = std::clamp (end, 0, length);
        }
    }, start, end, record);
}

void DigiExtStandIn::TextEditSetText (const char* text, int32_t length, HostTextEdit record)
{
    // A null text or a length of 0 or less stores empty text. Otherwise exactly length bytes are
    // copied, zero bytes included.
    recorder.callVoid ("TextEditSetText", text != nullptr && length > 0 ? std::string (text, size_t (length)) : "", [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.textEdit (record))
            storeText (*entry, text != nullptr && length > 0 ? std::string (text, size_t (length)) : std::string());
    }, text, length, record);
}

void DigiExtStandIn::TextEditUpdate (const Rect* rect, HostTextEdit record)
{
    recorder.callVoid ("TextEditUpdate", {}, [=] {
        ORQ_WIDGETS_LOCK;
        // Logs the entry's text against the update rectangle passed in, not the record's view.
        if (auto* entry = widgets.textEdit (record); entry != nullptr && rect != nullptr)
            graphics.log ("textedit '" + entry->text + "' " + rectText (*rect));
    }, rect, record);
}

HostRegion DigiExtStandIn::GetScreenRegion (Point point)
{
    return recorder.call ("GetScreenRegion", {}, HostRegion (nullptr), [=] {
        ORQ_WIDGETS_LOCK;
        Rect screen {};
        // Picks the first device whose rectangle contains the point. With screens {0,0,768,1024}
        // and {0,1024,768,2048}, h 1500, v 10 picks the second.
        for (const auto& device : widgets.devices)
            if (contains (device->record.rect, point))
            {
                screen = device->record.rect;
                break;
            }
        // When no device matched, the rectangle is still empty and the first device is used. With
        // no devices at all, the region gets an empty rectangle.
        if (screen.bottom == screen.top && ! widgets.devices.empty())
            screen = widgets.devices.front()->record.rect;
        // The same region handle is returned every time and its shape is overwritten, so
        // GetRegionBounds reports the screen found by the latest call.
        graphics.regionShapes[widgets.screenRegion()] = RegionShape { screen, {} };
        return widgets.screenRegion();
    }, point);
}

HostHandle DigiExtStandIn::TextEditGetText (HostTextEdit record)
{
    return recorder.call ("TextEditGetText", {}, HostHandle (nullptr), [=] {
        ORQ_WIDGETS_LOCK;
        auto* entry = widgets.textEdit (record);
        // The handle is the address of textData. It stays valid until the entry is disposed, while
        // the pointer it holds is re-pointed by each text change.
        return entry != nullptr ? &entry->textData : HostHandle (nullptr);
    }, record);
}

void DigiExtStandIn::TextEditSetAlignment (int16_t justification, HostTextEdit record)
{
    recorder.callVoid ("TextEditSetAlignment", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.textEdit (record))
            entry->justification = justification;
    }, justification, record);
}

int16_t DigiExtStandIn::MakeFileRecord (int16_t volume, int32_t directory, const uint8_t* name,
                                        rtas::HostFileRecord* file)
{
    return recorder.call ("MakeFileRecord", textOf (name), int16_t (kParamErr), [=] {
        if (name == nullptr || file == nullptr)
            return int16_t (kParamErr);
        *file = {};
        file->volume = volume;
        file->directory = directory;
        // The name is copied as a length-prefixed string and truncated to the name buffer size
        // minus its length byte. The record is zeroed first, so unused bytes are 0.
        const auto length = std::min<size_t> (name[0], sizeof (file->name) - 1);
        file->name[0] = uint8_t (length);
        std::memcpy (file->name + 1, name + 1, length);
        return int16_t (0);
    }, volume, directory, name, file);
}

// A control from a 'CNTL' template of the current resource file: its
// rectangle (top, left, bottom, right) in the first 8 bytes, then value,
// visibility, maximum, minimum and definition number (16 bits each).
HostControl DigiExtStandIn::GetNewControl (int16_t templateId, rtas::HostWindow window)
{
    return recorder.call ("GetNewControl", {}, HostControl (nullptr), [=] {
        // Unlike NewControl, the lock is held across both the resource lookup and the insertion.
        ORQ_WIDGETS_LOCK;
        auto* resource = resourceOfCurrentFile (orq::fourCC ("CNTL"), templateId);
        // Fewer than 18 bytes cannot hold the nine 16-bit fields, so no control is made.
        if (resource == nullptr || resource->data.size() < 18)
            return HostControl (nullptr);
        int16_t fields[9] {};
        // Fields are read in native byte order, bytes past the first 18 are ignored, and the title
        // stays empty.
        std::memcpy (fields, resource->data.data(), sizeof (fields));
        auto entry = std::make_unique<ToolboxWidgets::Control>();
        entry->window = window;
        entry->rect = { fields[0], fields[1], fields[2], fields[3] };
        entry->value = fields[4];
        entry->visible = fields[5] != 0;
        entry->maximum = fields[6];
        entry->minimum = fields[7];
        entry->procId = fields[8];
        entry->templateId = templateId;
        auto handle = reinterpret_cast<HostControl> (&entry->master);
        widgets.controls[handle] = std::move (entry);
        return handle;
    }, templateId, window);
}

void DigiExtStandIn::FillPolygon (rtas::HostPolygon polygon, const rtas::Pattern* pattern)
{
    recorder.callVoid ("FillPolygon", {}, [=] {
        ORQ_WIDGETS_LOCK;
        // Logs a bare "fillpolygon"; the pattern's rows are not read.
        if (polygon != nullptr && pattern != nullptr)
            graphics.log ("fillpolygon");
    }, polygon, pattern);
}

int16_t DigiExtStandIn::GetMenuFont()
{
    return recorder.call ("GetMenuFont", {}, int16_t (0), [this] {
        ORQ_WIDGETS_LOCK;
        // The menu font and size are shared by all menus, and ApplyMenuFont does not apply them to
        // any menu.
        return widgets.menuFont;
    });
}

int16_t DigiExtStandIn::GetMenuFontSize()
{
    return recorder.call ("GetMenuFontSize", {}, int16_t (0), [this] {
        ORQ_WIDGETS_LOCK;
        return widgets.menuFontSize;
    });
}

void DigiExtStandIn::SetMenuFontSize (int16_t size)
{
    recorder.callVoid ("SetMenuFontSize", {}, [=] {
        ORQ_WIDGETS_LOCK;
        widgets.menuFontSize = size;
    }, size);
}

void DigiExtStandIn::SetMenuFont (int16_t font)
{
    recorder.callVoid ("SetMenuFont", {}, [=] {
        ORQ_WIDGETS_LOCK;
        widgets.menuFont = font;
    }, font);
}

void DigiExtStandIn::ApplyMenuFont (int16_t menuId)
{
    // Only recorded; no menu changes.
    recorder.callVoid ("ApplyMenuFont", {}, [] {}, menuId);
}

void DigiExtStandIn::DeleteMenu (int16_t menuId)
{
    recorder.callVoid ("DeleteMenu", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.menuWithId (menuId))
            entry->inserted = false;
    }, menuId);
}

void DigiExtStandIn::InsertMenu (HostMenu menu, int16_t beforeId)
{
    recorder.callVoid ("InsertMenu", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.menu (menu))
            entry->inserted = true;
    }, menu, beforeId);
}

void DigiExtStandIn::OffsetRect (Rect* rect, int16_t dh, int16_t dv)
{
    recorder.callVoid ("OffsetRect", {}, [=] {
        if (rect == nullptr)
            return;
        // Touches only the caller's rectangle, so no lock is taken. Each edge wraps in int16_t.
        rect->left = int16_t (rect->left + dh);
        rect->right = int16_t (rect->right + dh);
        rect->top = int16_t (rect->top + dv);
        rect->bottom = int16_t (rect->bottom + dv);
    }, rect, dh, dv);
}

void DigiExtStandIn::GetPortBounds (rtas::HostPort port, Rect* bounds)
{
    recorder.callVoid ("GetPortBounds", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (bounds != nullptr && graphics.portState (port) != nullptr)
            *bounds = { 0, 0, 768, 1024 };
    }, port, bounds);
}

const rtas::Pattern* DigiExtStandIn::GetBlackPattern (rtas::Pattern* pattern)
{
    return recorder.call ("GetBlackPattern", {}, static_cast<const rtas::Pattern*> (nullptr), [=] {
        if (pattern != nullptr)
            std::fill (std::begin (pattern->rows), std::end (pattern->rows), uint8_t (0xFF));
        return static_cast<const rtas::Pattern*> (pattern);
    }, pattern);
}

void DigiExtStandIn::GetRegionBounds (HostRegion region, Rect* bounds)
{
    recorder.callVoid ("GetRegionBounds", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (bounds == nullptr)
            return;
        auto found = graphics.regionShapes.find (region);
        *bounds = found != graphics.regionShapes.end() ? found->second.rect : Rect {};
    }, region, bounds);
}

void DigiExtStandIn::GetControlRect (HostControl control, Rect* bounds)
{
    recorder.callVoid ("GetControlRect", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.control (control); entry != nullptr && bounds != nullptr)
            *bounds = entry->rect;
    }, control, bounds);
}

void DigiExtStandIn::SetMenuWidth (HostMenu menu, int16_t width)
{
    recorder.callVoid ("SetMenuWidth", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.menu (menu))
            entry->width = width;
    }, menu, width);
}

void DigiExtStandIn::SetMenuHeight (HostMenu menu, int16_t height)
{
    recorder.callVoid ("SetMenuHeight", {}, [=] {
        ORQ_WIDGETS_LOCK;
        if (auto* entry = widgets.menu (menu))
            entry->height = height;
    }, menu, height);
}

HostMenu DigiExtStandIn::NewCustomMenu (int16_t menuId, rtas::MenuDefinitionProc definition)
{
    return recorder.call ("NewCustomMenu", {}, HostMenu (nullptr), [=] {
        // A new menu is not inserted, so InsertMenu must follow before PopUpMenuSelect will call
        // its definition.
        auto entry = std::make_unique<ToolboxWidgets::Menu>();
        entry->id = menuId;
        entry->definition = definition;
        auto handle = reinterpret_cast<HostMenu> (&entry->master);
        ORQ_WIDGETS_LOCK;
        widgets.menus[handle] = std::move (entry);
        return handle;
    }, menuId, definition);
}

void DigiExtStandIn::SetMenuReference (HostMenu menu, uintptr_t reference)
{
    recorder.callVoid ("SetMenuReference", {}, [=] {
        ORQ_WIDGETS_LOCK;
        // An unknown menu ignores the value. GetMenuReference returns whatever was last set, or
        // the entry's initial value.
        if (auto* entry = widgets.menu (menu))
            entry->reference = reference;
    }, menu, reference);
}

int32_t DigiExtStandIn::GetMenuReference (HostMenu menu, uintptr_t* reference)
{
    return recorder.call ("GetMenuReference", {}, int32_t (kParamErr), [=] {
        ORQ_WIDGETS_LOCK;
        auto* entry = widgets.menu (menu);
        // An unknown menu or a null output pointer returns kParamErr and leaves the output
        // untouched.
        if (entry == nullptr || reference == nullptr)
            return int32_t (kParamErr);
        *reference = entry->reference;
        return int32_t (0);
    }, menu, reference);
}

#undef ORQ_WIDGETS_LOCK
} // namespace rtas_host
