#pragma once

#include "tests/rtas/RtasTestSupport.h"
#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/CCustomView.h"
#include "formats/rtas/views/DescriptionParser.h"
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
        EXPECT_TRUE (toolbox().widgets.controls.empty()) << "a toolbox control was left";
        EXPECT_TRUE (toolbox().widgets.textEdits.empty()) << "a text-edit record was left";
        EXPECT_TRUE (toolbox().widgets.menus.empty()) << "a menu was left";
        EXPECT_EQ (toolbox().widgets.badDisposals, 0u) << "a control, record or menu was disposed of twice";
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

// A dialog item (type 0) holding the text, at the rectangle given.
inline std::vector<uint8_t> dialogItem (const std::string& text, rtas::Rect rect = { 10, 20, 30, 120 }, uint8_t type = 0)
{
    std::vector<uint8_t> bytes (rtas::dialogitem::kText + text.size());
    std::memcpy (bytes.data() + rtas::dialogitem::kRect, &rect, sizeof (rect));
    bytes[rtas::dialogitem::kType] = type;
    bytes[rtas::dialogitem::kTextLength] = uint8_t (text.size());
    std::memcpy (bytes.data() + rtas::dialogitem::kText, text.data(), text.size());
    return bytes;
}

// Applies a description's attribute lists to the view: the code it throws,
// 0 when it takes them, 1 when the parser rejects the text.
inline int32_t applyDescription (rtas::CCustomView& view, const std::string& description)
{
    const auto bytes = dialogItem (description);
    auto parser = std::make_unique<rtas::DescriptionParser> (bytes.data());
    if (! parser->ParseDescription())
        return 1;
    rtas::ViewDescription attributes { parser->Result()->next->next->value.list };
    return thrownCode ([&] { view.ApplyDescription (attributes); });
}

template <typename View = rtas::CCustomView>
View* makeView (rtas::Rect bounds, bool enabled = true)
{
    auto* view = new View();
    view->SetBounds (bounds);
    view->SetEnabled (enabled);
    return view;
}

// A root view holding a control view and an editor of it, linked; both go
// with the root at the end of the test.
class WithLinkedEditor : public WithViews
{
protected:
    // The root takes `controlView`, described by `controlDescription`, and a
    // new editor described by `description` at `bounds`.
    template <typename Editor>
    Editor& link (rtas::CControlView* controlView, const std::string& controlDescription, const std::string& description,
                  rtas::Rect bounds)
    {
        root = std::make_unique<rtas::CCustomView>();
        root->SetBounds ({ 0, 0, 400, 400 });
        EXPECT_EQ (applyDescription (*controlView, controlDescription), 0) << controlDescription;
        auto* editor = new Editor();
        EXPECT_EQ (applyDescription (*editor, description), 0) << description;
        editor->SetBounds (bounds);
        editor->SetEnabled (true);
        root->AddSubview (controlView, false);
        root->AddSubview (editor, false);
        editor->Initialize();
        root->Link();
        return *editor;
    }

    void TearDown() override
    {
        if (root != nullptr)
        {
            root->SetPort (nullptr);
            root->Unlink();
        }
        root.reset();
        WithViews::TearDown();
    }

    std::unique_ptr<rtas::CCustomView> root;
};
} // namespace rtas_test
