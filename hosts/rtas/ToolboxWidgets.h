#pragma once

// The toolbox's controls, text-edit records, menus and screens as the tests
// see them: what each control was made with and what was done to it, the
// text and selection of each text-edit record, menus with their definition
// procedures and a scripted pop-up selection, the display devices, the menu
// font, and the pen size.  Used from the host's user-interface thread only.

#include "formats/rtas/host/DigiExtInterface.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rtas_host
{
using rtas::HostControl;
using rtas::HostDevice;
using rtas::HostMenu;
using rtas::HostTextEdit;
using rtas::HostFileRecord;
using rtas::HostPolygon;
using rtas::MenuDefinitionProc;

class ToolboxWidgets
{
public:
    struct Control
    {
        void* master = nullptr; // the control handle points here
        rtas::HostWindow window = nullptr;
        rtas::Rect rect {};
        std::string title;
        bool visible = false;
        int16_t value = 0, minimum = 0, maximum = 0, procId = 0, templateId = -1;
        void* reference = nullptr;
        int draws = 0, tracks = 0;
    };

    struct TextEdit
    {
        rtas::TextEditRecord record {};
        rtas::TextEditRecord* master = &record; // the record handle points here
        std::string text;
        char* textData = nullptr;              // the text handle points here
        int32_t selectionStart = 0, selectionEnd = 0;
        bool active = false;
        int16_t justification = 0;
        int idles = 0;
    };

    struct Menu
    {
        void* master = nullptr;
        int16_t id = 0;
        rtas::MenuDefinitionProc definition = nullptr;
        uintptr_t reference = 0;
        int16_t width = 0, height = 0;
        bool inserted = false;
    };

    struct Device
    {
        rtas::DeviceRecord record {};
        rtas::DeviceRecord* master = &record;
    };

    std::map<HostControl, std::unique_ptr<Control>> controls;
    std::map<HostTextEdit, std::unique_ptr<TextEdit>> textEdits;
    std::map<HostMenu, std::unique_ptr<Menu>> menus;
    std::vector<std::unique_ptr<Device>> devices;
    size_t badDisposals = 0;

    // The menu font the host's menus draw with.
    int16_t menuFont = 0, menuFontSize = 12;

    int16_t penWidth = 1, penHeight = 1;

    // The frame the last pop-up's definition placed, and the messages its
    // procedure received, in order.
    rtas::Rect popUpFrame {};
    std::vector<int16_t> menuMessages;

    ToolboxWidgets();

    // Display devices, first to last; one 1024 x 768 screen by default.
    void setScreens (const std::vector<rtas::Rect>& rects);

    Control* control (HostControl handle);
    TextEdit* textEdit (HostTextEdit handle);
    Menu* menu (HostMenu handle);
    Menu* menuWithId (int16_t id);

    // The region the toolbox keeps for the screens' area (never disposed of).
    rtas::HostRegion screenRegion() { return reinterpret_cast<rtas::HostRegion> (&screenRegionMaster); }

    void reset();

private:
    void* screenRegionMaster = nullptr;
};
} // namespace rtas_host
