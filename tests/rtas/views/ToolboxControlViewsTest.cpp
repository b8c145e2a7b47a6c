// Views over the host toolbox's own controls: made when the view gets a
// port, shown at the first draw and drawn by the host afterwards, tracked
// by the host, moved with the view and disposed of with the port.

#include "tests/rtas/views/ViewTestSupport.h"

#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/views/CMacControlView.h"

using namespace rtas;
using rtas_test::applyDescription;
using rtas_test::event;
using rtas_test::thrownCode;

namespace
{
using Lines = std::vector<std::string>;

class ToolboxControlViews : public rtas_test::WithViews
{
protected:
    rtas_host::ToolboxWidgets& widgets() { return toolbox().widgets; }
    // Throws, so that a missing host control fails the test with a message instead of
    // dereferencing null.
    rtas_host::ToolboxWidgets::Control& hostControl (const CMacControlView& view)
    {
        auto* found = widgets().control (view.GetHostControl());
        if (found == nullptr)
            throw std::runtime_error ("the view has no host control");
        return *found;
    }
};
} // namespace

TEST_F (ToolboxControlViews, ACheckBoxIsMadeWithItsDescriptionWhenThePortArrives)
{
    CCheckBoxView box;
    ASSERT_EQ (applyDescription (box, "! CheckBox (('cb01') (\"Loud\" 0 1 1))"), 0);
    box.SetBounds ({ 10, 20, 30, 120 });
    // No host control exists until the view gets a port.
    EXPECT_EQ (box.GetHostControl(), nullptr);

    box.SetPort (port);
    const auto made = toolbox().recorder.callsTo ("NewControl");
    ASSERT_EQ (made.size(), 1u);
    EXPECT_EQ (made[0].text, "Loud");
    const auto& control = hostControl (box);
    EXPECT_EQ (control.window, toolbox::GetPortWindow (port));
    EXPECT_EQ (rtas_host::rectText (control.rect), "(10,20,30,120)");
    // The control is made hidden, with the value, minimum, maximum and definition ID taken from
    // the description's three numbers and the check box kind.
    EXPECT_FALSE (control.visible);
    EXPECT_EQ (control.value, 1);
    EXPECT_EQ (control.minimum, 0);
    EXPECT_EQ (control.maximum, 1);
    EXPECT_EQ (control.procId, 1);
    EXPECT_EQ (control.reference, &box);

    drawn();
    box.Update (nullptr);
    box.Update (nullptr);
    // Of two updates, the first shows the hidden control and the second only asks the host to draw
    // it.
    EXPECT_EQ (drawn(), (Lines { "control show 'Loud' (10,20,30,120)", "control draw 'Loud' (10,20,30,120)" }));

    const auto click = event (25, 15);
    box.MouseDown (&click);
    // The click is passed to the host's tracking of that control.
    EXPECT_EQ (hostControl (box).tracks, 1);

    box.Offset (5, -3);
    // Offset takes the horizontal shift first: +5 across and -3 down turns (10,20,30,120) into
    // (7,25,27,125).
    EXPECT_EQ (rtas_host::rectText (hostControl (box).rect), "(7,25,27,125)") << "the control moves with the view";

    // Removing the port disposes of the host control, and a new port makes a fresh, hidden control
    // at the moved place.
    box.SetPort (nullptr);
    EXPECT_TRUE (widgets().controls.empty());
    box.SetPort (port);
    drawn();
    box.Update (nullptr);
    EXPECT_EQ (drawn(), (Lines { "control show 'Loud' (7,25,27,125)" })) << "a new control is shown at its first draw";
}

TEST_F (ToolboxControlViews, EachKindAsksForItsOwnControlDefinition)
{
    struct Case
    {
        const char* description;
        int16_t procId;
    };
    for (const auto& c : std::vector<Case> { { "! Button (('b001') (\"OK\" 0 1 0))", 0 },
                                             { "! CheckBox (('b001') (\"OK\" 0 1 0))", 1 },
                                             { "! RadioButton (('b001') (\"OK\" -3 3 2))", 2 } })
    {
        bool ok = false;
        const auto item = rtas_test::dialogItem (c.description);
        // Each description creates the matching view kind, which asks the host for definition 0, 1
        // or 2.
        std::unique_ptr<CCustomView> view (CreateViewFromDescription (item.data(), ok));
        ASSERT_TRUE (ok) << c.description;
        view->SetPort (port);
        auto* made = dynamic_cast<CMacControlView*> (view.get());
        ASSERT_NE (made, nullptr);
        EXPECT_EQ (hostControl (*made).procId, c.procId) << c.description;
    }
}

TEST_F (ToolboxControlViews, AResourceControlTakesItsTemplateMovedToTheView)
{
    // 'CNTL' 130: (5, 5)-(25, 65), value 1, visible, maximum 4, minimum 0, definition 8.
    const int16_t fields[] = { 5, 5, 25, 65, 1, 1, 4, 0, 8 };
    toolbox().addResource (kResourceFile, orq::fourCC ("CNTL"), 130, "",
                           std::vector<uint8_t> (reinterpret_cast<const uint8_t*> (fields),
                                                 reinterpret_cast<const uint8_t*> (fields) + sizeof (fields)));
    CResControlView view;
    view.SetBounds ({ 40, 60, 41, 61 });
    view.SetControlTemplateID (130);
    view.SetPort (port);
    // The view keeps its top-left at (40, 60) and takes the template's size of 20 by 60, giving
    // (40,60,60,120).
    EXPECT_EQ (rtas_host::rectText (view.Bounds()), "(40,60,60,120)") << "the view takes the template's size";
    EXPECT_EQ (rtas_host::rectText (hostControl (view).rect), "(40,60,60,120)");
    EXPECT_EQ (hostControl (view).procId, 8);
}

TEST_F (ToolboxControlViews, FailuresAreReportedWithTheirCodes)
{
    struct Case
    {
        const char* what;
        std::function<int32_t()> run;
        int32_t code;
    };
    // The first four cases fail when a port is given, and the rest fail while the description is
    // applied.
    const std::vector<Case> cases {
        { "the base kind names no control", [this] { CMacControlView v; return thrownCode ([&] { v.SetPort (port); }); },
          kErrCheckFailed },
        { "a resource control without template", [this] { CResControlView v; return thrownCode ([&] { v.SetPort (port); }); },
          kErrCheckFailed },
        { "a missing template", [this] { CResControlView v; v.SetControlTemplateID (999); return thrownCode ([&] { v.SetPort (port); }); },
          kErrNullPointer },
        { "the host makes no control", [this] {
              // The host is made to return no control from NewControl, which the view reports as
              // kErrNullPointer.
              toolbox().recorder.failCall ("NewControl");
              CButtonView v;
              return thrownCode ([&] { v.SetPort (port); }); },
          kErrNullPointer },
        { "a missing value", [] { CButtonView v; return applyDescription (v, "! Button (('b001') (\"OK\" 0 1))"); }, kErrNullPointer },
        { "a fourth value", [] { CButtonView v; return applyDescription (v, "! Button (('b001') (\"OK\" 0 1 0 0))"); }, kErrCheckFailed },
        { "a number for the title", [] { CButtonView v; return applyDescription (v, "! Button (('b001') (1 0 1 0))"); }, kErrCheckFailed },
        { "a value beyond 16 bits", [] { CButtonView v; return applyDescription (v, "! Button (('b001') (\"OK\" 0 40000 0))"); }, kErrCheckFailed },
        { "no list", [] { CButtonView v; return applyDescription (v, "! Button (('b001'))"); }, kErrNullPointer },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.run(), c.code) << c.what;
}
