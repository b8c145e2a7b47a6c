/*
 * Describes the toolbox entries the plug-in calls as one X-macro table. Each row gives the
 * ordinal, a role name, the result type, the parameter list with its parentheses, an argument list
 * forwarding those parameters, and a fallback value. The digiext namespace expands the table into
 * an ordinal constant and a function-pointer type for each row. A wrapper can expand the same
 * table to forward the arguments column, or to return the fallback column when the toolbox or the
 * entry is missing. Void rows give void() as their fallback, so a single return statement compiles
 * for every row.
 */
#pragma once

// DigiExt.dll, the host toolbox: exported by ordinal only, so the ordinal is
// the binding.  Each entry below carries our name for its role.  Entries
// remove their own arguments.

#include "formats/rtas/ErrorCodes.h"
#include "formats/rtas/HostRecords.h"
#include "formats/rtas/ToolboxGraphicsRecords.h"
#include "platform/Export.h"

#include <cstdint>

namespace rtas
{
// The module that the table's ordinals resolve against; the numbers identify entries only within
// this library. The fallback column reuses kErrNullPointer from ErrorCodes.h for status and
// comparison entries, so a missing entry reports that code rather than a result that looks valid.
// Entries returning handles, pointers or patterns fall back to nullptr, and counts and sizes fall
// back to 0.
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
    X (961, OpenResourceFile, int16_t, (const uint8_t* path, int8_t mode), (path, mode), int16_t (-1))                  \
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
    X (1160, CompareTexts, int16_t, (const uint8_t* a, const uint8_t* b), (a, b), int16_t (kErrNullPointer))            \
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
    X (7131, GetNativeWindow, void*, (HostWindow window), (window), nullptr)                                            \
    X (7211, GetCurrentClipboard, int32_t, (HostClipboard* clipboard), (clipboard), int32_t (kErrNullPointer))          \
    X (7213, GetClipboardFlavorSize, int32_t, (HostClipboard clipboard, uint32_t flavor, int32_t* size),                \
       (clipboard, flavor, size), int32_t (kErrNullPointer))                                                            \
    X (7214, GetClipboardFlavorData, int32_t, (HostClipboard clipboard, uint32_t flavor, int32_t* size, void* data),    \
       (clipboard, flavor, size, data), int32_t (kErrNullPointer))                                                      \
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
// Expanding the table declares two names per row. For the row with ordinal 6562, for example, it
// gives kOpenModuleResourceFile == 6562 and OpenModuleResourceFileProc, a pointer type int16_t
// (ORQ_STDCALL*) (const char* path, ResourceSwapProc swap). The parameters column is pasted right
// after the pointer declarator, which is why it carries its own parentheses. The arguments and
// fallback columns go unused here. Because each role name forms both names, a repeated name would
// be a compile error. The #undef below frees the macro name for other expansions.
ORQ_RTAS_DIGIEXT_ENTRIES (ORQ_RTAS_DIGIEXT_DECLARE)
#undef ORQ_RTAS_DIGIEXT_DECLARE
} // namespace digiext
} // namespace rtas
