/*
 * Declares the host toolbox's entries once, as a single table macro, so that every use of an entry
 * comes from the same row. Each row gives the ordinal the entry is bound by, our role name, the
 * result type, the parameter list, the matching argument list, and the value to stand in for the
 * result when the toolbox or the entry is missing. The digiext namespace below expands the table
 * into an ordinal constant and an ORQ_STDCALL pointer type per row. The handle and region aliases
 * are pointers to pointers, so their blocks are reached through a second dereference.
 */
#pragma once

// DigiExt.dll, the host toolbox: exported by ordinal only, so the ordinal is
// the binding.  Each entry below carries our name for its role.  Entries
// remove their own arguments.

#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/host/ToolboxControlRecords.h"
#include "formats/rtas/host/ToolboxGraphicsRecords.h"
#include "platform/Export.h"

#include <cstdint>

namespace rtas
{
// The library's file name. DSPManager's one entry is named by kGetDSPManagerName, but no
// entry-name strings are declared here: every DigiExt entry is known only by its ordinal in the
// table below, so a wrong ordinal would still bind, just to a different entry.
inline constexpr const char* kDigiExtLibraryName = "DigiExt.dll";

// A relocatable host memory block: word 0 holds the block's address.
using HostHandle = char**;

// A toolbox region (clip and drawing areas).
struct OpaqueRegion;
using HostRegion = OpaqueRegion**;

// The byte-order callback the module hands to the resource-file open.  The
// first and third arguments belong to the host and are not read.
using ResourceSwapProc = int32_t (ORQ_STDCALL*) (uintptr_t first, uint32_t type, uintptr_t third, uint8_t* data);

// X (ordinal, name, result, parameters, arguments, result when the toolbox or the entry is missing)
#define ORQ_RTAS_DIGIEXT_ENTRIES(X)                                                                                     \
    /* time */                                                                                                          \
    X (521, TickCount, uint32_t, (), (), uint32_t (0))                                                                  \
    X (6526, ReadCounter64, void, (uint32_t* lowThenHigh), (lowThenHigh), void())                                       \
    X (267, YieldToHost, void, (), (), void())                                                                          \
    /* memory blocks */                                                                                                 \
    X (383, NewBlock, HostHandle, (int32_t size), (size), nullptr)                                                      \
    X (5001, LockBlock, void, (HostHandle block), (block), void())                                                      \
    X (5002, UnlockBlock, void, (HostHandle block), (block), void())                                                    \
    X (250, DisposeBlock, void, (HostHandle block), (block), void())                                                    \
    X (301, BlockSize, int32_t, (HostHandle block), (block), int32_t (0))                                               \
    X (6057, PrepareBlock, void, (HostHandle block), (block), void())                                                   \
    X (386, NewPointerBlock, void*, (int32_t size), (size), nullptr)                                                    \
    X (252, DisposePointerBlock, void, (void* block), (block), void())                                                  \
    X (6500, HostObjectArea, uint8_t*, (void* hostObject), (hostObject), nullptr)                                       \
    /* the module's resource file */                                                                                    \
    X (6562, OpenModuleResourceFile, int16_t, (const char* path, ResourceSwapProc swap), (path, swap),                  \
       int16_t (-1))                                                                                                    \
    X (6563, CloseModuleResourceFile, int16_t, (const char* path), (path), int16_t (kErrNullPointer))                   \
    /* resource files opened for reading, and the current file that lookups search */                                  \
    X (229, CloseResourceFile, void, (int16_t file), (file), void())                                                    \
    X (238, CurrentResourceFile, int16_t, (), (), int16_t (0))                                                          \
    X (532, UseResourceFile, void, (int16_t file), (file), void())                                                      \
    X (961, OpenResourceFile, int16_t, (const HostFileRecord* file, int8_t mode), (file, mode), int16_t (-1))           \
    /* resources of the current file */                                                                                \
    X (235, CountResources, int16_t, (uint32_t type), (type), int16_t (0))                                              \
    X (242, DetachResource, void, (HostHandle resource), (resource), void())                                            \
    X (288, GetNamedResource, HostHandle, (uint32_t type, const uint8_t* name), (type, name), nullptr)                  \
    X (289, GetIndexedResource, HostHandle, (uint32_t type, int16_t index), (type, index), nullptr)                     \
    X (290, GetResource, HostHandle, (uint32_t type, int16_t id), (type, id), nullptr)                                  \
    X (316, GetResourceInfo, void, (HostHandle resource, int16_t* id, uint32_t* type, uint8_t* name),                   \
       (resource, id, type, name), void())                                                                              \
    X (455, ReleaseResource, void, (HostHandle resource), (resource), void())                                           \
    /* status */                                                                                                        \
    X (719, ResourceStatus, int16_t, (), (), int16_t (kErrNullPointer))                                                 \
    X (586, ToolboxStatus, int16_t, (), (), int16_t (kErrNullPointer))                                                  \
    /* texts */                                                                                                         \
    X (7186, CTextToLengthPrefixed, uint8_t*, (char* text), (text), nullptr)                                            \
    X (7187, LengthPrefixedToCText, char*, (uint8_t* text), (text), nullptr)                                            \
    X (389, NumberToText, void, (int32_t number, uint8_t* text), (number, text), void())                                \
    X (1160, CompareTexts, int16_t, (const uint8_t* a, const uint8_t* b, uint8_t caseSensitive, uint8_t marksSensitive), \
       (a, b, caseSensitive, marksSensitive), int16_t (kErrNullPointer))                                              \
    X (239, DebugMessage, void, (const uint8_t* text), (text), void())                                                  \
    /* input */                                                                                                         \
    X (305, ReadKeyState, void, (uint8_t* keys), (keys), void())                                                        \
    X (497, IsButtonStillDown, uint8_t, (), (), uint8_t (0))                                                            \
    X (309, ReadMousePoint, void, (Point* point), (point), void())                                                      \
    X (860, EqualPoints, uint8_t, (Point a, Point b), (a, b), uint8_t (0))                                              \
    /* geometry */                                                                                                      \
    X (6728, UnionRects, void, (const Rect* a, const Rect* b, Rect* result), (a, b, result), void())                    \
    X (321, GlobalToLocal, void, (Point* point), (point), void())                                                       \
    X (361, LocalToGlobal, void, (Point* point), (point), void())                                                       \
    X (717, PointToAngle, void, (const Rect* bounds, Point point, int16_t* degrees), (bounds, point, degrees), void())  \
    X (1244, RealOfTwoNumbers, double, (int32_t a, int32_t b), (a, b), 0.0)                                             \
    /* views: ports, drawing, text, resources, patterns and the clipboard */                                            \
    X (224, ClipToRect, void, (const Rect* rect), (rect), void())                                                       \
    X (244, DifferenceRegion, void, (HostRegion a, HostRegion b, HostRegion result), (a, b, result), void())            \
    X (259, DrawPicture, void, (HostHandle picture, const Rect* frame), (picture, frame), void())                       \
    X (265, EraseRect, void, (const Rect* rect), (rect), void())                                                        \
    X (302, GetIndexedString, void, (uint8_t* text, int16_t listId, int16_t index), (text, listId, index), void())      \
    X (314, GetCurrentPort, void, (HostPort* port), (port), void())                                                     \
    X (404, PaintRect, void, (const Rect* rect), (rect), void())                                                        \
    X (430, SetPenMode, void, (int16_t mode), (mode), void())                                                           \
    X (454, SetRegionToRect, void, (HostRegion region, const Rect* rect), (region, rect), void())                       \
    X (456, SetForeColor, void, (const RGBColor* colour), (colour), void())                                             \
    X (459, IntersectRects, uint8_t, (const Rect* a, const Rect* b, Rect* result), (a, b, result), uint8_t (0))         \
    X (518, SetTextFont, void, (int16_t font), (font), void())                                                          \
    X (519, SetTextMode, void, (int16_t mode), (mode), void())                                                          \
    X (520, SetTextSize, void, (int16_t size), (size), void())                                                          \
    X (542, GetFontMetrics, void, (FontInfo* metrics), (metrics), void())                                               \
    X (688, LineBy, void, (int16_t dh, int16_t dv), (dh, dv), void())                                                   \
    X (693, MoveBy, void, (int16_t dh, int16_t dv), (dh, dv), void())                                                   \
    X (707, PlotIcon, void, (const Rect* frame, HostHandle icon), (frame, icon), void())                                \
    X (721, SetBackColor, void, (const RGBColor* colour), (colour), void())                                             \
    X (732, SetPortOrigin, void, (int16_t h, int16_t v), (h, v), void())                                                \
    X (755, SetTextFace, void, (int16_t face), (face), void())                                                          \
    X (756, TextWidth, int16_t, (const char* text, int16_t first, int16_t count), (text, first, count), int16_t (0))    \
    X (802, DrawTextBox, void, (const char* text, int32_t length, const Rect* box, int16_t justification),              \
       (text, length, box, justification), void())                                                                      \
    X (865, GetBackColor, void, (RGBColor* colour), (colour), void())                                                   \
    X (868, GetForeColor, void, (RGBColor* colour), (colour), void())                                                   \
    X (1053, SetBackPattern, void, (const Pattern* pattern), (pattern), void())                                         \
    X (1120, DisposePixelPattern, void, (HostPattern pattern), (pattern), void())                                       \
    X (1150, NewPixelPattern, HostPattern, (), (), nullptr)                                                             \
    X (2230, GetPixelPattern, HostPattern, (int16_t id), (id), nullptr)                                                 \
    X (6713, InsetRect, void, (Rect* rect, int16_t dh, int16_t dv), (rect, dh, dv), void())                             \
    X (6716, LineTo, void, (int16_t h, int16_t v), (h, v), void())                                                      \
    X (6722, PointInRect, uint8_t, (Point point, const Rect* rect), (point, rect), uint8_t (0))                         \
    X (6724, SetCurrentPort, void, (HostPort port), (port), void())                                                     \
    X (6725, SetRect, void, (Rect* rect, int16_t left, int16_t top, int16_t right, int16_t bottom),                     \
       (rect, left, top, right, bottom), void())                                                                        \
    X (6733, DrawCharacters, void, (const char* text, int16_t first, int16_t count), (text, first, count), void())      \
    X (6740, MoveTo, void, (int16_t h, int16_t v), (h, v), void())                                                      \
    X (6842, InvalidateWindowRect, void, (HostWindow window, const Rect* rect), (window, rect), void())                 \
    X (7002, GetPortOrigin, void, (HostPort port, Point* origin), (port, origin), void())                               \
    X (7008, GetPortTextFont, int16_t, (HostPort port), (port), int16_t (0))                                            \
    X (7009, GetPortTextFace, int16_t, (HostPort port), (port), int16_t (0))                                            \
    X (7011, GetPortTextSize, int16_t, (HostPort port), (port), int16_t (0))                                            \
    X (7018, GetPortBackPattern, void, (HostPort port, HostPattern pattern), (port, pattern), void())                   \
    X (7022, GetPortTextMode, int16_t, (HostPort port), (port), int16_t (0))                                            \
    X (7034, SetBackPixelPattern, void, (HostPattern pattern), (pattern), void())                                       \
    X (7047, GetWhitePattern, const Pattern*, (Pattern* pattern), (pattern), nullptr)                                   \
    X (7130, GetPortWindow, HostWindow, (HostPort port), (port), nullptr)                                               \
    X (7, GetNativeWindow, void*, (HostWindow window), (window), nullptr)                                               \
    X (7211, GetCurrentClipboard, int32_t, (HostClipboard* clipboard), (clipboard), int32_t (kErrNullPointer))          \
    X (7213, GetClipboardFlavorSize, int32_t, (HostClipboard clipboard, uint32_t flavor, int32_t* size),                \
       (clipboard, flavor, size), int32_t (kErrNullPointer))                                                            \
    X (7214, GetClipboardFlavorData, int32_t, (HostClipboard clipboard, uint32_t flavor, int32_t* size, void* data),    \
       (clipboard, flavor, size, data), int32_t (kErrNullPointer))                                                      \
    /* the editors' controls, text-edit records, menus, screens, polygons and colour codes */                         \
    X (215, CalcMenuSize, void, (HostMenu menu), (menu), void())                                                      \
    X (247, DisposeMenu, void, (HostMenu menu), (menu), void())                                                       \
    X (260, DrawString, void, (const uint8_t* text), (text), void())                                                  \
    X (375, MoveControl, void, (HostControl control, int16_t h, int16_t v), (control, h, v), void())                  \
    X (380, NewControl, HostControl, (HostWindow window, const Rect* bounds, const uint8_t* title, uint8_t visible,   \
       int16_t value, int16_t minimum, int16_t maximum, int16_t procId, void* reference),                             \
       (window, bounds, title, visible, value, minimum, maximum, procId, reference), nullptr)                         \
    X (431, PenNormal, void, (), (), void())                                                                          \
    X (433, PenSize, void, (int16_t width, int16_t height), (width, height), void())                                  \
    X (434, PopUpMenuSelect, int32_t, (HostMenu menu, int16_t top, int16_t left, int16_t item),                       \
       (menu, top, left, item), int32_t (0))                                                                          \
    X (458, ScrollRect, void, (const Rect* rect, int16_t dh, int16_t dv, HostRegion updated),                         \
       (rect, dh, dv, updated), void())                                                                               \
    X (489, ShowControl, void, (HostControl control), (control), void())                                              \
    X (501, StringWidth, int16_t, (const uint8_t* text), (text), int16_t (0))                                         \
    X (509, TextEditActivate, void, (HostTextEdit record), (record), void())                                          \
    X (512, TextEditClick, void, (Point point, uint8_t extend, HostTextEdit record), (point, extend, record), void()) \
    X (513, TextEditDeactivate, void, (HostTextEdit record), (record), void())                                        \
    X (514, TextEditIdle, void, (HostTextEdit record), (record), void())                                              \
    X (516, TextEditKey, void, (int16_t key, HostTextEdit record), (key, record), void())                             \
    X (523, TrackControl, int16_t, (HostControl control, Point point, void* action), (control, point, action),        \
       int16_t (0))                                                                                                   \
    X (621, SetBackColorCode, void, (int32_t code), (code), void())                                                   \
    X (624, ClosePolygon, void, (), (), void())                                                                       \
    X (626, Delay, void, (int32_t ticks, uint32_t* finalTicks), (ticks, finalTicks), void())                          \
    X (628, DisposeControl, void, (HostControl control), (control), void())                                           \
    X (630, DrawOneControl, void, (HostControl control), (control), void())                                           \
    X (634, EraseOval, void, (const Rect* rect), (rect), void())                                                      \
    X (643, SetForeColorCode, void, (int32_t code), (code), void())                                                   \
    X (645, FrameOval, void, (const Rect* rect), (rect), void())                                                      \
    X (653, GetDeviceList, HostDevice, (), (), nullptr)                                                               \
    X (663, GetNextDevice, HostDevice, (HostDevice device), (device), nullptr)                                        \
    X (699, OpenPolygon, HostPolygon, (), (), nullptr)                                                                \
    X (746, TextEditDispose, void, (HostTextEdit record), (record), void())                                           \
    X (748, TextEditNew, HostTextEdit, (const Rect* destination, const Rect* view), (destination, view), nullptr)     \
    X (750, TextEditSetSelect, void, (int32_t start, int32_t end, HostTextEdit record), (start, end, record), void()) \
    X (751, TextEditSetText, void, (const char* text, int32_t length, HostTextEdit record), (text, length, record),   \
       void())                                                                                                        \
    X (754, TextEditUpdate, void, (const Rect* rect, HostTextEdit record), (rect, record), void())                    \
    X (821, GetScreenRegion, HostRegion, (Point point), (point), nullptr)                                             \
    X (897, TextEditGetText, HostHandle, (HostTextEdit record), (record), nullptr)                                    \
    X (899, TextEditSetAlignment, void, (int16_t justification, HostTextEdit record), (justification, record), void()) \
    X (955, MakeFileRecord, int16_t, (int16_t volume, int32_t directory, const uint8_t* name, HostFileRecord* file),  \
       (volume, directory, name, file), int16_t (kErrNullPointer))                                                    \
    X (1047, GetNewControl, HostControl, (int16_t templateId, HostWindow window), (templateId, window), nullptr)      \
    X (1058, FillPolygon, void, (HostPolygon polygon, const Pattern* pattern), (polygon, pattern), void())            \
    X (6234, GetMenuFont, int16_t, (), (), int16_t (0))                                                               \
    X (6235, GetMenuFontSize, int16_t, (), (), int16_t (0))                                                           \
    X (6236, SetMenuFontSize, void, (int16_t size), (size), void())                                                   \
    X (6239, SetMenuFont, void, (int16_t font), (font), void())                                                       \
    X (6240, ApplyMenuFont, void, (int16_t menuId), (menuId), void())                                                 \
    X (6703, DeleteMenu, void, (int16_t menuId), (menuId), void())                                                    \
    X (6708, FrameRect, void, (const Rect* rect), (rect), void())                                                     \
    X (6712, InsertMenu, void, (HostMenu menu, int16_t beforeId), (menu, beforeId), void())                           \
    X (6719, OffsetRect, void, (Rect* rect, int16_t dh, int16_t dv), (rect, dh, dv), void())                          \
    X (7010, GetPortBounds, void, (HostPort port, Rect* bounds), (port, bounds), void())                              \
    X (7046, GetBlackPattern, const Pattern*, (Pattern* pattern), (pattern), nullptr)                                 \
    X (7051, GetRegionBounds, void, (HostRegion region, Rect* bounds), (region, bounds), void())                      \
    X (7058, GetControlRect, void, (HostControl control, Rect* bounds), (control, bounds), void())                    \
    X (7083, SetMenuWidth, void, (HostMenu menu, int16_t width), (menu, width), void())                               \
    X (7084, SetMenuHeight, void, (HostMenu menu, int16_t height), (menu, height), void())                            \
    X (7185, NewCustomMenu, HostMenu, (int16_t menuId, MenuDefinitionProc definition), (menuId, definition), nullptr) \
    X (7188, SetMenuReference, void, (HostMenu menu, uintptr_t reference), (menu, reference), void())                 \
    X (7189, GetMenuReference, int32_t, (HostMenu menu, uintptr_t* reference), (menu, reference),                     \
       int32_t (kErrNullPointer))                                                                                     \
    /* clip region and port state, saved and restored around drawing */                                                \
    X (387, NewRegion, HostRegion, (), (), nullptr)                                                                     \
    X (649, CopyClipToRegion, void, (HostRegion region), (region), void())                                              \
    X (465, SetClipFromRegion, void, (HostRegion region), (region), void())                                             \
    X (248, DisposeRegion, void, (HostRegion region), (region), void())                                                 \
    X (582, SavePortValues, void, (int32_t* first, int32_t* second), (first, second), void())                           \
    X (983, RestorePortValues, void, (int32_t first, int32_t second), (first, second), void())                          \
    X (982, EnterHostState, uint8_t, (), (), uint8_t (0))                                                               \
    X (985, LeaveHostState, void, (), (), void())

namespace digiext
{
// Ordinals by role (digiext::kTickCount == 521) and entry types (digiext::TickCountProc).
#define ORQ_RTAS_DIGIEXT_DECLARE(ordinal, name, result, parameters, arguments, missing) \
    inline constexpr uint16_t k##name = ordinal;                                       \
    using name##Proc = result (ORQ_STDCALL*) parameters;
// Each row becomes a uint16_t ordinal constant and an entry type. For example, the row X (521,
// TickCount, uint32_t, (), (), uint32_t (0)) gives kTickCount == 521 and TickCountProc as uint32_t
// (ORQ_STDCALL*) (). The parameters column keeps its own parentheses, so it pastes in directly as
// the function's parameter list. This expansion ignores the arguments and missing columns. The
// largest ordinal in the table, 7214, fits in uint16_t. A repeated role name fails to compile as a
// redefinition, but a repeated ordinal would expand without complaint. The helper is undefined
// right after use, so its name does not leak into other files.
ORQ_RTAS_DIGIEXT_ENTRIES (ORQ_RTAS_DIGIEXT_DECLARE)
#undef ORQ_RTAS_DIGIEXT_DECLARE
} // namespace digiext
} // namespace rtas
