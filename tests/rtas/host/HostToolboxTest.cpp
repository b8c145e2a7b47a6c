#include "formats/rtas/host/HostToolbox.h"
#include "tests/rtas/RtasTestSupport.h"

#include <functional>
#include <set>

using namespace rtas;
using rtas_test::address;

namespace
{
class HostToolbox : public rtas_test::WithHost
{
};

// One table row; the first call the row logs must match role and arguments.
struct ToolboxCall
{
    const char* role;
    std::function<int64_t()> call;
    // Every argument widened to int64_t: pointers by address, nullptr as 0, and Point values in
    // the form made by packed.
    std::vector<int64_t> arguments;
    // 0 for most rows, -1 for the two resource-file opens, and kErrNullPointer for the calls that
    // return a status.
    int64_t resultWithoutToolbox;
};

// Puts v in the low 16 bits and h in the next 16, each taken as unsigned so a negative part does
// not spread into the other; a point with v -1 and h 2 packs to 0x0002FFFF.
int64_t packed (Point point) { return int64_t (uint16_t (point.v)) | (int64_t (uint16_t (point.h)) << 16); }

std::vector<ToolboxCall> toolboxCalls()
{
    // Static so the addresses the lambdas pass stay valid, and equal to those stored in arguments,
    // after toolboxCalls has returned and the rows are run.
    static uint32_t counter[2];
    static char cText[8] = "abc";
    // A length-prefixed text: the first byte, 3, counts the characters that follow.
    static uint8_t pText[8] = { 3, 'a', 'b', 'c' };
    static HostFileRecord fileRecord;
    static uint8_t keys[16];
    static Point point;
    static Rect a, b, result;
    static int16_t degrees;
    static int32_t first, second;
    // Only its address is used, as the object pointer passed to NewControl and
    // DisposePointerBlock.
    static int hostObject;
    // Made-up addresses that are only passed through and compared in the log; none is a real
    // block, region or procedure.
    const auto block = reinterpret_cast<HostHandle> (uintptr_t (0x9000));
    const auto region = reinterpret_cast<HostRegion> (uintptr_t (0xA000));
    const auto swap = reinterpret_cast<ResourceSwapProc> (uintptr_t (0xB000));
    // Passed by value, so the log shows their packed form and not an address.
    const Point p1 { 3, 4 }, p2 { -1, 2 };
    // The status the status-returning rows expect when DigiExt.dll cannot be bound.
    const int64_t missing = kErrNullPointer;
    static RGBColor colour;
    static Pattern pattern;
    static FontInfo metrics;
    // Receives the port from GetCurrentPort; only its address is checked.
    static HostPort portOut;
    static int32_t size;
    const auto port = reinterpret_cast<HostPort> (uintptr_t (0xC000));
    const auto window = reinterpret_cast<HostWindow> (uintptr_t (0xC100));
    const auto pixels = reinterpret_cast<HostPattern> (uintptr_t (0xC200));
    const auto clipboard = reinterpret_cast<HostClipboard> (uintptr_t (0xC300));
    const auto text = static_cast<const char*> (cText);
    const uint32_t pict = 0x50494354;
    const auto control = reinterpret_cast<HostControl> (uintptr_t (0xC400));
    const auto edit = reinterpret_cast<HostTextEdit> (uintptr_t (0xC500));
    const auto menu = reinterpret_cast<HostMenu> (uintptr_t (0xC600));
    const auto device = reinterpret_cast<HostDevice> (uintptr_t (0xC700));
    const auto definition = reinterpret_cast<MenuDefinitionProc> (uintptr_t (0xC800));
    // Out-parameter for MakeFileRecord, separate from fileRecord, which OpenResourceFile reads.
    static HostFileRecord file;
    static uintptr_t reference;
    // Receives the tick count from Delay; only its address is checked.
    static uint32_t finalTicks;

    return {
        { "TickCount", [] { return toolbox::TickCount(); }, {}, 0 },
        { "ReadCounter64", [] { toolbox::ReadCounter64 (counter); return 0; }, { address (counter) }, 0 },
        { "YieldToHost", [] { toolbox::YieldToHost(); return 0; }, {}, 0 },
        { "NewBlock", [] { return address (toolbox::NewBlock (-20)); }, { -20 }, 0 },
        { "LockBlock", [=] { toolbox::LockBlock (block); return 0; }, { address (block) }, 0 },
        { "UnlockBlock", [=] { toolbox::UnlockBlock (block); return 0; }, { address (block) }, 0 },
        { "DisposeBlock", [=] { toolbox::DisposeBlock (block); return 0; }, { address (block) }, 0 },
        { "BlockSize", [=] { return toolbox::BlockSize (block); }, { address (block) }, 0 },
        { "PrepareBlock", [=] { toolbox::PrepareBlock (block); return 0; }, { address (block) }, 0 },
        { "NewPointerBlock", [] { return address (toolbox::NewPointerBlock (-1)); }, { -1 }, 0 },
        { "DisposePointerBlock", [] { toolbox::DisposePointerBlock (&hostObject); return 0; }, { address (&hostObject) }, 0 },
        { "HostObjectArea", [] { return address (toolbox::HostObjectArea (nullptr)); }, { 0 }, 0 },
        { "OpenModuleResourceFile", [=] { return toolbox::OpenModuleResourceFile (cText, swap); },
          { address (cText), address (reinterpret_cast<void*> (swap)) }, -1 },
        { "CloseModuleResourceFile", [] { return toolbox::CloseModuleResourceFile (cText); }, { address (cText) }, missing },
        { "CloseResourceFile", [] { toolbox::CloseResourceFile (7); return 0; }, { 7 }, 0 },
        { "CurrentResourceFile", [] { return toolbox::CurrentResourceFile(); }, {}, 0 },
        { "UseResourceFile", [] { toolbox::UseResourceFile (9); return 0; }, { 9 }, 0 },
        { "OpenResourceFile", [] { return toolbox::OpenResourceFile (&fileRecord, 1); }, { address (&fileRecord), 1 }, -1 },
        { "CountResources", [] { return toolbox::CountResources (0x50674C54); }, { 0x50674C54 }, 0 },
        { "DetachResource", [=] { toolbox::DetachResource (block); return 0; }, { address (block) }, 0 },
        { "GetNamedResource", [] { return address (toolbox::GetNamedResource (0x50674C54, pText)); },
          { 0x50674C54, address (pText) }, 0 },
        { "GetIndexedResource", [] { return address (toolbox::GetIndexedResource (0x50674C54, 2)); },
          { 0x50674C54, 2 }, 0 },
        { "GetResourceInfo", [=] { toolbox::GetResourceInfo (block, nullptr, nullptr, pText); return 0; },
          { address (block), 0, 0, address (pText) }, 0 },
        { "ReleaseResource", [=] { toolbox::ReleaseResource (block); return 0; }, { address (block) }, 0 },
        { "ResourceStatus", [] { return toolbox::ResourceStatus(); }, {}, missing },
        { "ToolboxStatus", [] { return toolbox::ToolboxStatus(); }, {}, missing },
        { "CTextToLengthPrefixed", [] { return address (toolbox::CTextToLengthPrefixed (nullptr)); }, { 0 }, 0 },
        { "LengthPrefixedToCText", [] { return address (toolbox::LengthPrefixedToCText (nullptr)); }, { 0 }, 0 },
        { "NumberToText", [] { toolbox::NumberToText (-12, pText); return 0; }, { -12, address (pText) }, 0 },
        { "CompareTexts", [] { return toolbox::CompareTexts (pText, nullptr, 1, 0); }, { address (pText), 0, 1, 0 }, missing },
        { "DebugMessage", [] { toolbox::DebugMessage (pText); return 0; }, { address (pText) }, 0 },
        { "ReadKeyState", [] { toolbox::ReadKeyState (keys); return 0; }, { address (keys) }, 0 },
        { "IsButtonStillDown", [] { return toolbox::IsButtonStillDown(); }, {}, 0 },
        { "ReadMousePoint", [] { toolbox::ReadMousePoint (&point); return 0; }, { address (&point) }, 0 },
        { "EqualPoints", [=] { return toolbox::EqualPoints (p1, p2); }, { packed (p1), packed (p2) }, 0 },
        { "UnionRects", [] { toolbox::UnionRects (&a, &b, &result); return 0; }, { address (&a), address (&b), address (&result) }, 0 },
        { "GlobalToLocal", [] { toolbox::GlobalToLocal (&point); return 0; }, { address (&point) }, 0 },
        { "LocalToGlobal", [] { toolbox::LocalToGlobal (&point); return 0; }, { address (&point) }, 0 },
        { "PointToAngle", [=] { toolbox::PointToAngle (&a, p1, &degrees); return 0; }, { address (&a), packed (p1), address (&degrees) }, 0 },
        { "RealOfTwoNumbers", [] { return int64_t (toolbox::RealOfTwoNumbers (-7, 2) * 2); }, { -7, 2 }, 0 },
        { "ClipToRect", [] { toolbox::ClipToRect (&a); return 0; }, { address (&a) }, 0 },
        { "DifferenceRegion", [=] { toolbox::DifferenceRegion (region, region, region); return 0; },
          { address (region), address (region), address (region) }, 0 },
        { "DrawPicture", [=] { toolbox::DrawPicture (block, &a); return 0; }, { address (block), address (&a) }, 0 },
        { "EraseRect", [] { toolbox::EraseRect (&a); return 0; }, { address (&a) }, 0 },
        { "GetResource", [=] { return address (toolbox::GetResource (pict, 128)); }, { pict, 128 }, 0 },
        { "GetIndexedString", [] { toolbox::GetIndexedString (pText, 128, 3); return 0; }, { address (pText), 128, 3 }, 0 },
        { "GetCurrentPort", [] { toolbox::GetCurrentPort (&portOut); return 0; }, { address (&portOut) }, 0 },
        { "PaintRect", [] { toolbox::PaintRect (&a); return 0; }, { address (&a) }, 0 },
        { "SetPenMode", [] { toolbox::SetPenMode (8); return 0; }, { 8 }, 0 },
        { "SetRegionToRect", [=] { toolbox::SetRegionToRect (region, &a); return 0; }, { address (region), address (&a) }, 0 },
        { "SetForeColor", [] { toolbox::SetForeColor (&colour); return 0; }, { address (&colour) }, 0 },
        { "IntersectRects", [] { return toolbox::IntersectRects (&a, &b, &result); },
          { address (&a), address (&b), address (&result) }, 0 },
        { "SetTextFont", [] { toolbox::SetTextFont (3); return 0; }, { 3 }, 0 },
        { "SetTextMode", [] { toolbox::SetTextMode (1); return 0; }, { 1 }, 0 },
        { "SetTextSize", [] { toolbox::SetTextSize (9); return 0; }, { 9 }, 0 },
        { "GetFontMetrics", [] { toolbox::GetFontMetrics (&metrics); return 0; }, { address (&metrics) }, 0 },
        { "LineBy", [] { toolbox::LineBy (-2, 5); return 0; }, { -2, 5 }, 0 },
        { "MoveBy", [] { toolbox::MoveBy (4, -1); return 0; }, { 4, -1 }, 0 },
        { "PlotIcon", [=] { toolbox::PlotIcon (&a, block); return 0; }, { address (&a), address (block) }, 0 },
        { "SetBackColor", [] { toolbox::SetBackColor (&colour); return 0; }, { address (&colour) }, 0 },
        { "SetPortOrigin", [] { toolbox::SetPortOrigin (-7, 11); return 0; }, { -7, 11 }, 0 },
        { "SetTextFace", [] { toolbox::SetTextFace (2); return 0; }, { 2 }, 0 },
        { "TextWidth", [=] { return toolbox::TextWidth (text, 1, 2); }, { address (text), 1, 2 }, 0 },
        { "DrawTextBox", [=] { toolbox::DrawTextBox (text, 3, &a, -1); return 0; }, { address (text), 3, address (&a), -1 }, 0 },
        { "GetBackColor", [] { toolbox::GetBackColor (&colour); return 0; }, { address (&colour) }, 0 },
        { "GetForeColor", [] { toolbox::GetForeColor (&colour); return 0; }, { address (&colour) }, 0 },
        { "SetBackPattern", [] { toolbox::SetBackPattern (&pattern); return 0; }, { address (&pattern) }, 0 },
        { "DisposePixelPattern", [=] { toolbox::DisposePixelPattern (pixels); return 0; }, { address (pixels) }, 0 },
        { "NewPixelPattern", [] { auto p = toolbox::NewPixelPattern(); toolbox::DisposePixelPattern (p); return 0; }, {}, 0 },
        { "GetPixelPattern", [] { return address (toolbox::GetPixelPattern (1001)); }, { 1001 }, 0 },
        { "InsetRect", [] { toolbox::InsetRect (&a, 3, -3); return 0; }, { address (&a), 3, -3 }, 0 },
        { "LineTo", [] { toolbox::LineTo (12, -4); return 0; }, { 12, -4 }, 0 },
        { "PointInRect", [=] { return toolbox::PointInRect (p1, &a); }, { packed (p1), address (&a) }, 0 },
        { "SetCurrentPort", [=] { toolbox::SetCurrentPort (port); return 0; }, { address (port) }, 0 },
        { "SetRect", [] { toolbox::SetRect (&a, 1, 2, 3, 4); return 0; }, { address (&a), 1, 2, 3, 4 }, 0 },
        { "DrawCharacters", [=] { toolbox::DrawCharacters (text, 0, 2); return 0; }, { address (text), 0, 2 }, 0 },
        { "MoveTo", [] { toolbox::MoveTo (5, 6); return 0; }, { 5, 6 }, 0 },
        { "InvalidateWindowRect", [=] { toolbox::InvalidateWindowRect (window, &a); return 0; },
          { address (window), address (&a) }, 0 },
        { "GetPortOrigin", [=] { toolbox::GetPortOrigin (port, &point); return 0; }, { address (port), address (&point) }, 0 },
        { "GetPortTextFont", [=] { return toolbox::GetPortTextFont (port); }, { address (port) }, 0 },
        { "GetPortTextFace", [=] { return toolbox::GetPortTextFace (port); }, { address (port) }, 0 },
        { "GetPortTextSize", [=] { return toolbox::GetPortTextSize (port); }, { address (port) }, 0 },
        { "GetPortBackPattern", [=] { toolbox::GetPortBackPattern (port, pixels); return 0; },
          { address (port), address (pixels) }, 0 },
        { "GetPortTextMode", [=] { return toolbox::GetPortTextMode (port); }, { address (port) }, 0 },
        { "SetBackPixelPattern", [=] { toolbox::SetBackPixelPattern (pixels); return 0; }, { address (pixels) }, 0 },
        { "GetWhitePattern", [] { toolbox::GetWhitePattern (&pattern); return 0; }, { address (&pattern) }, 0 },
        { "GetPortWindow", [=] { return address (toolbox::GetPortWindow (port)); }, { address (port) }, 0 },
        { "GetNativeWindow", [=] { return address (toolbox::GetNativeWindow (window)); }, { address (window) }, 0 },
        { "GetCurrentClipboard", [] { return toolbox::GetCurrentClipboard (nullptr); }, { 0 }, missing },
        { "GetClipboardFlavorSize", [=] { return toolbox::GetClipboardFlavorSize (clipboard, pict, nullptr); },
          { address (clipboard), pict, 0 }, missing },
        { "GetClipboardFlavorData", [=] { return toolbox::GetClipboardFlavorData (clipboard, pict, &size, nullptr); },
          { address (clipboard), pict, address (&size), 0 }, missing },
        { "CalcMenuSize", [=] { toolbox::CalcMenuSize (menu); return 0; }, { address (menu) }, 0 },
        { "DisposeMenu", [=] { toolbox::DisposeMenu (menu); return 0; }, { address (menu) }, 0 },
        { "DrawString", [] { toolbox::DrawString (pText); return 0; }, { address (pText) }, 0 },
        { "MoveControl", [=] { toolbox::MoveControl (control, -3, 8); return 0; }, { address (control), -3, 8 }, 0 },
        { "NewControl", [=] {
              // The new control is disposed at once so the row leaves nothing live; the check
              // reads log[before], so the DisposeControl call logged after NewControl does not
              // disturb it.
              auto made = toolbox::NewControl (window, &a, pText, 0, 1, -2, 3, 4, &hostObject);
              toolbox::DisposeControl (made);
              return 0; },
          { address (window), address (&a), address (pText), 0, 1, -2, 3, 4, address (&hostObject) }, 0 },
        { "PenNormal", [] { toolbox::PenNormal(); return 0; }, {}, 0 },
        { "PenSize", [] { toolbox::PenSize (2, 3); return 0; }, { 2, 3 }, 0 },
        { "PopUpMenuSelect", [=] { return toolbox::PopUpMenuSelect (menu, 10, -20, 3); },
          { address (menu), 10, -20, 3 }, 0 },
        { "ScrollRect", [=] { toolbox::ScrollRect (&a, 0, -16, region); return 0; },
          { address (&a), 0, -16, address (region) }, 0 },
        { "ShowControl", [=] { toolbox::ShowControl (control); return 0; }, { address (control) }, 0 },
        { "StringWidth", [] { return toolbox::StringWidth (nullptr); }, { 0 }, 0 },
        { "TextEditActivate", [=] { toolbox::TextEditActivate (edit); return 0; }, { address (edit) }, 0 },
        { "TextEditClick", [=] { toolbox::TextEditClick (p1, 1, edit); return 0; }, { packed (p1), 1, address (edit) }, 0 },
        { "TextEditDeactivate", [=] { toolbox::TextEditDeactivate (edit); return 0; }, { address (edit) }, 0 },
        { "TextEditIdle", [=] { toolbox::TextEditIdle (edit); return 0; }, { address (edit) }, 0 },
        { "TextEditKey", [=] { toolbox::TextEditKey (30, edit); return 0; }, { 30, address (edit) }, 0 },
        { "TrackControl", [=] { return toolbox::TrackControl (control, p2, nullptr); },
          { address (control), packed (p2), 0 }, 0 },
        { "SetBackColorCode", [] { toolbox::SetBackColorCode (30); return 0; }, { 30 }, 0 },
        { "ClosePolygon", [] { toolbox::ClosePolygon(); return 0; }, {}, 0 },
        { "Delay", [] { toolbox::Delay (4, &finalTicks); return 0; }, { 4, address (&finalTicks) }, 0 },
        { "DisposeControl", [=] { toolbox::DisposeControl (control); return 0; }, { address (control) }, 0 },
        { "DrawOneControl", [=] { toolbox::DrawOneControl (control); return 0; }, { address (control) }, 0 },
        { "EraseOval", [] { toolbox::EraseOval (&a); return 0; }, { address (&a) }, 0 },
        { "SetForeColorCode", [] { toolbox::SetForeColorCode (33); return 0; }, { 33 }, 0 },
        { "FrameOval", [] { toolbox::FrameOval (&a); return 0; }, { address (&a) }, 0 },
        { "GetDeviceList", [] { return int64_t (toolbox::GetDeviceList() != nullptr); }, {}, 0 },
        { "GetNextDevice", [=] { return address (toolbox::GetNextDevice (device)); }, { address (device) }, 0 },
        { "OpenPolygon", [] { toolbox::DisposeBlock (toolbox::OpenPolygon()); return 0; }, {}, 0 },
        { "TextEditDispose", [=] { toolbox::TextEditDispose (edit); return 0; }, { address (edit) }, 0 },
        { "TextEditNew", [] { toolbox::TextEditDispose (toolbox::TextEditNew (&a, &b)); return 0; },
          { address (&a), address (&b) }, 0 },
        { "TextEditSetSelect", [=] { toolbox::TextEditSetSelect (0, 5, edit); return 0; }, { 0, 5, address (edit) }, 0 },
        { "TextEditSetText", [=] { toolbox::TextEditSetText (text, 3, edit); return 0; },
          { address (text), 3, address (edit) }, 0 },
        { "TextEditUpdate", [=] { toolbox::TextEditUpdate (&a, edit); return 0; }, { address (&a), address (edit) }, 0 },
        { "GetScreenRegion", [=] { return int64_t (toolbox::GetScreenRegion (p1) != nullptr); }, { packed (p1) }, 0 },
        { "TextEditGetText", [=] { return address (toolbox::TextEditGetText (edit)); }, { address (edit) }, 0 },
        { "TextEditSetAlignment", [=] { toolbox::TextEditSetAlignment (-1, edit); return 0; }, { -1, address (edit) }, 0 },
        { "MakeFileRecord", [] { return toolbox::MakeFileRecord (0, 0, pText, &file); },
          { 0, 0, address (pText), address (&file) }, missing },
        { "GetNewControl", [=] { return address (toolbox::GetNewControl (128, window)); }, { 128, address (window) }, 0 },
        { "FillPolygon", [=] { toolbox::FillPolygon (block, &pattern); return 0; }, { address (block), address (&pattern) }, 0 },
        { "GetMenuFont", [] { return int64_t (toolbox::GetMenuFont() * 0); }, {}, 0 },
        { "GetMenuFontSize", [] { return int64_t (toolbox::GetMenuFontSize() * 0); }, {}, 0 },
        { "SetMenuFontSize", [] { toolbox::SetMenuFontSize (9); return 0; }, { 9 }, 0 },
        { "SetMenuFont", [] { toolbox::SetMenuFont (3); return 0; }, { 3 }, 0 },
        { "ApplyMenuFont", [] { toolbox::ApplyMenuFont (-1); return 0; }, { -1 }, 0 },
        { "DeleteMenu", [] { toolbox::DeleteMenu (1000); return 0; }, { 1000 }, 0 },
        { "FrameRect", [] { toolbox::FrameRect (&a); return 0; }, { address (&a) }, 0 },
        { "InsertMenu", [=] { toolbox::InsertMenu (menu, -1); return 0; }, { address (menu), -1 }, 0 },
        { "OffsetRect", [] { toolbox::OffsetRect (&a, 2, -2); return 0; }, { address (&a), 2, -2 }, 0 },
        { "GetPortBounds", [=] { toolbox::GetPortBounds (port, &result); return 0; }, { address (port), address (&result) }, 0 },
        { "GetBlackPattern", [] { toolbox::GetBlackPattern (&pattern); return 0; }, { address (&pattern) }, 0 },
        { "GetRegionBounds", [=] { toolbox::GetRegionBounds (region, &result); return 0; },
          { address (region), address (&result) }, 0 },
        { "GetControlRect", [=] { toolbox::GetControlRect (control, &result); return 0; },
          { address (control), address (&result) }, 0 },
        { "SetMenuWidth", [=] { toolbox::SetMenuWidth (menu, 40); return 0; }, { address (menu), 40 }, 0 },
        { "SetMenuHeight", [=] { toolbox::SetMenuHeight (menu, 50); return 0; }, { address (menu), 50 }, 0 },
        { "NewCustomMenu", [=] { toolbox::DisposeMenu (toolbox::NewCustomMenu (1000, definition)); return 0; },
          { 1000, address (reinterpret_cast<void*> (definition)) }, 0 },
        { "SetMenuReference", [=] { toolbox::SetMenuReference (menu, 77); return 0; }, { address (menu), 77 }, 0 },
        { "GetMenuReference", [=] { return toolbox::GetMenuReference (menu, &reference); },
          { address (menu), address (&reference) }, missing },
        { "NewRegion", [] { auto r = toolbox::NewRegion(); toolbox::DisposeRegion (r); return r != nullptr; }, {}, 0 },
        { "CopyClipToRegion", [=] { toolbox::CopyClipToRegion (region); return 0; }, { address (region) }, 0 },
        { "SetClipFromRegion", [=] { toolbox::SetClipFromRegion (region); return 0; }, { address (region) }, 0 },
        { "DisposeRegion", [=] { toolbox::DisposeRegion (region); return 0; }, { address (region) }, 0 },
        { "SavePortValues", [] { toolbox::SavePortValues (&first, &second); return 0; }, { address (&first), address (&second) }, 0 },
        { "RestorePortValues", [] { toolbox::RestorePortValues (5, -6); return 0; }, { 5, -6 }, 0 },
        { "EnterHostState", [] { return toolbox::EnterHostState(); }, {}, 0 },
        { "LeaveHostState", [] { toolbox::LeaveHostState(); return 0; }, {}, 0 },
    };
}
} // namespace

TEST_F (HostToolbox, EveryEntryReachesItsRoleByOrdinalWithItsArguments)
{
    const auto calls = toolboxCalls();
    // One row per toolbox entry, so adding an entry without a row fails here.
    ASSERT_EQ (calls.size(), toolbox::kNumEntries);

    for (const auto& row : calls)
    {
        // The row's own call is log[before]; a create-and-dispose row logs a second call after it,
        // which is why the log is required to grow rather than to grow by exactly one.
        const auto before = toolbox().recorder.totalCalls();
        row.call();
        const auto log = toolbox().recorder.calls();
        ASSERT_GT (log.size(), before) << row.role;
        EXPECT_EQ (log[before].function, row.role);
        EXPECT_EQ (log[before].arguments, row.arguments) << row.role;
    }
    // Well over a hundred calls still load the library only once, so the first binding is kept.
    EXPECT_EQ (host.libraries.loadCount ("DigiExt.dll"), 1u);
}

// Every ordinal the library calls in DigiExt.dll (ordinal 7 is the wrapper's own).
TEST_F (HostToolbox, EveryOrdinalTheLibraryCallsIsBound)
{
    // Every ordinal the library is expected to call, besides ordinal 7.
    const std::set<uint16_t> wanted {
        521, 6526, 267, 383, 5001, 5002, 250, 301, 6057, 386, 252, 6500, 6562, 6563, 961, 229, 238, 532,
        235, 290, 242, 455, 2230, 1120, 288, 289, 316, 302, 719, 586, 7186, 7187, 389, 1160, 7185, 7188,
        7189, 239, 305, 497, 309, 860, 6728, 321, 361, 717, 1244, 314, 6724, 7002, 387, 649, 465, 248, 430,
        519, 7130, 6842, 1150, 7018, 7034, 7047, 1053, 7008, 7009, 7011, 7022, 582, 983, 982, 985, 215,
        224, 244, 247, 259, 260, 265, 375, 380, 404, 431, 433, 434, 454, 456, 458, 459, 489, 501, 509, 512,
        513, 514, 516, 518, 520, 523, 542, 621, 624, 626, 628, 630, 634, 643, 645, 653, 663, 688, 693, 699,
        707, 721, 732, 746, 748, 750, 751, 754, 755, 756, 802, 821, 865, 868, 897, 899, 955, 1047, 1058,
        6234, 6235, 6236, 6239, 6240, 6703, 6708, 6712, 6713, 6716, 6719, 6722, 6725, 6733, 6740, 7010,
        7046, 7051, 7058, 7083, 7084, 7211, 7213, 7214,
    };
    // A set silently merges duplicates, so this count catches a repeated or dropped number in the
    // list above.
    ASSERT_EQ (wanted.size(), 155u);

    std::set<uint16_t> bound;
// The entry list expands this macro once per entry with six arguments, and only the ordinal is
// kept; it is undefined straight after so the name does not leak.
#define ORQ_BOUND_ORDINAL(ordinal, name, result, parameters, arguments, missing) bound.insert (ordinal);
    ORQ_RTAS_DIGIEXT_ENTRIES (ORQ_BOUND_ORDINAL)
#undef ORQ_BOUND_ORDINAL
    auto withTheWrappers = wanted;
    // The bound set also holds ordinal 7, so the expected set must include it before the two are
    // compared.
    withTheWrappers.insert (7);
    EXPECT_EQ (bound, withTheWrappers);
    // The set merges duplicates while kNumEntries counts every entry, so equal sizes show that no
    // ordinal appears twice in the entry list.
    EXPECT_EQ (toolbox::kNumEntries, withTheWrappers.size()) << "each ordinal is bound once";
}

TEST_F (HostToolbox, WithoutTheToolboxEveryCallFailsCleanly)
{
    // With no host libraries, every row returns its fallback and nothing reaches the recorder.
    removeHostLibraries();
    for (const auto& row : toolboxCalls())
        EXPECT_EQ (row.call(), row.resultWithoutToolbox) << row.role;

    EXPECT_EQ (toolbox().recorder.totalCalls(), 0u);
}

TEST_F (HostToolbox, AMissingOrdinalFailsAlone)
{
    host.libraries.removeOrdinal ("DigiExt.dll", digiext::kTickCount);
    toolbox().setTicks (100);
    EXPECT_EQ (toolbox::TickCount(), 0u);
    EXPECT_EQ (toolbox().recorder.countOf ("TickCount"), 0u);
    toolbox::YieldToHost();
    EXPECT_EQ (toolbox().yieldCount(), 1u);
}

TEST_F (HostToolbox, TicksCountersAndBlocksBehaveAsTheHostsDo)
{
    // Each read returns the current value and then adds the step of 2: reads give 10 and 12, the
    // count is now 14, and adding 100 makes the next read 114.
    toolbox().setTicks (10, 2);
    EXPECT_EQ (toolbox::TickCount(), 10u);
    EXPECT_EQ (toolbox::TickCount(), 12u);
    toolbox().advanceTicks (100);
    EXPECT_EQ (toolbox::TickCount(), 114u);

    // The 64-bit value 0x0000000500000007 splits into the low half 7 and the high half 5.
    toolbox().setCounter64 (0x0000000500000007ull);
    uint32_t words[2] = {};
    toolbox::ReadCounter64 (words);
    EXPECT_EQ (words[0], 7u); // low word first
    EXPECT_EQ (words[1], 5u);

    // NewBlock returns a handle, a pointer to the block's address, so it and the address it holds
    // are both checked.
    auto block = toolbox::NewBlock (20);
    ASSERT_NE (block, nullptr);
    ASSERT_NE (*block, nullptr); // word 0 holds the address
    EXPECT_EQ (toolbox::BlockSize (block), 20);
    toolbox::LockBlock (block);
    EXPECT_TRUE (toolbox().isBlockLocked (block));
    toolbox::UnlockBlock (block);
    EXPECT_EQ (toolbox().liveBlockCount(), 1u);
    toolbox::DisposeBlock (block);
    EXPECT_EQ (toolbox().liveBlockCount(), 0u);
    toolbox::DisposeBlock (block);
    EXPECT_EQ (toolbox().badDisposalCount(), 1u);

    toolbox().addResourceFile ("/Plug-Ins/ORQ-310.dpm.rsr");
    EXPECT_GT (toolbox::OpenModuleResourceFile ("/Plug-Ins/ORQ-310.dpm.rsr", nullptr), 0);
    EXPECT_TRUE (toolbox().isResourceFileOpen ("/Plug-Ins/ORQ-310.dpm.rsr"));
    EXPECT_EQ (toolbox::OpenModuleResourceFile ("/elsewhere.rsr", nullptr), rtas_host::DigiExtStandIn::kFileNotFound);
    EXPECT_EQ (toolbox::CloseModuleResourceFile ("/Plug-Ins/ORQ-310.dpm.rsr"), 0);
    EXPECT_FALSE (toolbox().isResourceFileOpen ("/Plug-Ins/ORQ-310.dpm.rsr"));

    uint8_t digits[256];
    // The result is length-prefixed, so characters reads the count byte, 4, then "-305".
    toolbox::NumberToText (-305, digits);
    EXPECT_EQ (rtas_test::characters (digits), "-305");

    // Converting to the length-prefixed form and back, the second call working on the pointer the
    // first returned, gives back "Gain" both times.
    char inPlace[16] = "Gain";
    auto* lengthPrefixed = toolbox::CTextToLengthPrefixed (inPlace);
    EXPECT_EQ (rtas_test::characters (lengthPrefixed), "Gain");
    EXPECT_STREQ (toolbox::LengthPrefixedToCText (lengthPrefixed), "Gain");
}
