#pragma once

// What the toolbox's control, text-edit, menu, screen and file services
// exchange with the views.  Controls, menus and devices are host objects the
// library only passes back; the text-edit record and the device record are
// read at the offsets the toolbox lays them out with.

#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/host/ToolboxGraphicsRecords.h"
#include "platform/Export.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
// A control the toolbox draws and tracks.
struct OpaqueControl;
using HostControl = OpaqueControl**;

// A text-edit record: the library reads the text's length at byte 60 and
// asks the toolbox for the text itself.
struct TextEditRecord
{
    Rect destination;
    Rect view;
    uint8_t toolboxPrivate[44];
    int16_t length;
};
static_assert (offsetof (TextEditRecord, length) == 60);
using HostTextEdit = TextEditRecord**;

// A menu; its definition procedure is the library's.
struct OpaqueMenu;
using HostMenu = OpaqueMenu**;

// The menu messages a definition procedure receives (host numbering).
enum MenuMessage : int16_t
{
    kMenuDrawMessage = 0,
    kMenuChooseMessage = 1,
    kMenuSizeMessage = 2,
    kMenuPopUpMessage = 3,
    kMenuThemeMessage = 7,
    kMenuFindItemMessage = 10,
    kMenuHiliteItemMessage = 11,
};

// The record a pop-up's definition procedure reads and writes: the item
// under the mouse and the one before it.
struct MenuTrackingData
{
    int16_t item;
    int16_t previousItem;
};

using MenuDefinitionProc = void (ORQ_STDCALL*) (int16_t message, HostMenu menu, Rect* rect, Point point,
                                                MenuTrackingData* data);

// A display device: its global rectangle at byte 34.
struct DeviceRecord
{
    uint8_t toolboxPrivate[34];
    Rect rect;
};
static_assert (offsetof (DeviceRecord, rect) == 34);
using HostDevice = DeviceRecord**;

// A file as the toolbox names it: volume, directory and a length-prefixed
// name, packed as the host lays it out.
#pragma pack(push, 2)
struct HostFileRecord
{
    int16_t volume;
    int32_t directory;
    uint8_t name[254];
};
#pragma pack(pop)
static_assert (sizeof (HostFileRecord) == 260);

// A closed polygon the toolbox fills (a memory block; disposed of as one).
using HostPolygon = char**;
} // namespace rtas
