#pragma once

#include "RtasTestSupport.h"
#include "formats/rtas/views/CCustomView.h"
#include "formats/rtas/views/PendingViewTable.h"
#include "platform/FourCC.h"

#include <cstring>

#include <memory>
#include <string>
#include <vector>

namespace rtas_test
{
// Views over fresh host stand-ins, with a port whose origin is (20, 10).
// Each test must leave no focus level, region, pending view, memory block
// or pixel pattern behind.
class WithViews : public WithHost
{
protected:
    void SetUp() override
    {
        WithHost::SetUp();
        port = graphics().newPort ({ 10, 20 });
        std::strcpy (rtas::TheLibraryState().values.resourceFilePath, kResourceFile);
        toolbox().addResourceFile (kResourceFile);
    }

    void TearDown() override
    {
        EXPECT_EQ (toolbox().liveRegionCount(), 0u) << "a focus level or scratch region was left";
        EXPECT_EQ (rtas::ThePendingViewTable().count, 0) << "a pending view was left";
        EXPECT_EQ (toolbox().liveBlockCount(), 0u) << "a memory block was left";
        EXPECT_EQ (graphics().livePatternCount(), 0u) << "a pixel pattern was left";
        EXPECT_FALSE (toolbox().isResourceFileOpenForReading (kResourceFile)) << "a resource bracket was left open";
        WithHost::TearDown();
    }

    static constexpr const char* kResourceFile = "/Plug-Ins/ORQ-310.dpm.rsr";

    // A resource of the plug-in's resource file; its data is the text given.
    void addResource (const char (&type)[5], int16_t id, const std::string& data)
    {
        toolbox().addResource (kResourceFile, orq::fourCC (type), id, "", std::vector<uint8_t> (data.begin(), data.end()));
    }

    rtas_host::ToolboxGraphics& graphics() { return toolbox().graphics; }
    std::vector<std::string> drawn() { return std::exchange (graphics().drawLog, {}); }

    rtas::HostPort port = nullptr;
};

inline rtas::EventRecord event (int16_t h, int16_t v, uint32_t message = 0, uint16_t modifiers = 0)
{
    rtas::EventRecord record {};
    record.message = message;
    record.where = { v, h };
    record.modifiers = modifiers;
    return record;
}

template <typename View = rtas::CCustomView>
View* makeView (rtas::Rect bounds, bool enabled = true)
{
    auto* view = new View();
    view->SetBounds (bounds);
    view->SetEnabled (enabled);
    return view;
}
} // namespace rtas_test
