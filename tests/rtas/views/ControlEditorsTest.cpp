// The slider, dial and radio-group editors: geometry as tables, drawing as
// recorded toolbox calls, tracking with a scripted mouse, and their
// description lists.

#include "tests/rtas/views/ViewTestSupport.h"

#include "formats/rtas/process/ControlValueScaling.h"
#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/CDialControlEditor.h"
#include "formats/rtas/views/CItemListView.h"
#include "formats/rtas/views/CRadioGroupControlEditor.h"
#include "formats/rtas/views/CSliderControlEditor.h"

#include <climits>
#include <cmath>

using namespace rtas;
using rtas_test::applyDescription;
using rtas_test::event;
using rtas_test::thrownCode;

namespace
{
using Lines = std::vector<std::string>;
using rtas_host::rectText;

// Each call to linked makes a fresh CControlView and keeps it in `control`, so a test can set the
// value the editor shows and read back what the editor wrote. The control's key 'gain' matches the
// second list of every editor description used here, which is what binds the two when link runs.
class ControlEditors : public rtas_test::WithLinkedEditor
{
protected:
    // A root holding a control view keyed 'gain' and the editor, linked.
    template <typename Editor>
    Editor& linked (const std::string& description, Rect bounds, int32_t steps = 1)
    {
        control = new CControlView();
        // The control's list is name, step count, value, default; ControlViews reads the same
        // layout back as 3 steps, value -5, default 77. Here the value and default both start at
        // 0.
        return link<Editor> (control, "! ProcessControl (('gain') (\"Gain\" " + std::to_string (steps) + " 0 0))",
                             description, bounds);
    }

    // The lines drawn, from the first that starts with `from`, `count` of them.
    static Lines linesFrom (const Lines& lines, const std::string& from, size_t count)
    {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind (from, 0) == 0)
                return Lines (lines.begin() + long (i), lines.begin() + long (std::min (lines.size(), i + count)));
        return {};
    }

    // Points at the view made by the latest linked call; it stays null until linked runs.
    CControlView* control = nullptr;
};

// A slider keyed 'sl01', bound to the control 'gain', with an empty style list.
constexpr const char* kSlider = "! Slider (('sl01') ('gain') ())";
} // namespace

// The knob is 15 long, which leaves 85 of travel in a 100-long slider. INT_MIN puts it at one end
// (85) and INT_MAX at the other (0). Reverse swaps the ends. Value 0, the middle of the range,
// lands at 43.
TEST_F (ControlEditors, TheSlidersKnobSitsAlongItsTravel)
{
    struct Case
    {
        Rect bounds;
        const char* description;
        int32_t value;
        const char* knob;
    };
    for (const auto& c : std::vector<Case> {
             { { 0, 0, 100, 20 }, kSlider, INT_MIN, "(85,0,100,20)" },      // 15 long, 85 of travel
             { { 0, 0, 100, 20 }, kSlider, INT_MAX, "(0,0,15,20)" },
             { { 0, 0, 100, 20 }, kSlider, 0x7FFF8000, "(0,0,15,20)" },       // not rounded past the top
             { { 0, 0, 100, 20 }, kSlider, 0, "(43,0,58,20)" },
             { { 0, 0, 100, 20 }, "! Slider (('sl01') ('gain') (reverse))", INT_MIN, "(0,0,15,20)" },
             { { 0, 0, 40, 40 }, kSlider, INT_MAX, "(0,10,40,40)" },         // square: horizontal
             { { 10, 10, 30, 110 }, kSlider, INT_MIN, "(10,10,30,25)" },
         })
    {
        // Each case links a new slider and control. The knob is read only after ValueChanged,
        // which is where the editor takes up the control's value.
        auto& slider = linked<CSliderControlEditor> (c.description, c.bounds);
        control->SetValue (c.value);
        slider.ValueChanged();
        ASSERT_NE (slider.GetKnob(), nullptr);
        EXPECT_EQ (rectText (slider.GetKnob()->Bounds()), c.knob) << rectText (c.bounds) << " " << c.value;
        // Besides its place, the knob always carries the key 'Knob' and is disabled, whatever the
        // value or bounds.
        EXPECT_EQ (slider.GetKnob()->GetKey(), orq::fourCC ("Knob"));
        EXPECT_FALSE (slider.GetKnob()->IsEnabled());
    }
}

// The groove is outlined in four lines: two in the 3333 grey and two in the 9999 grey. The pen is
// reset once, and the first colour code set is 33.
TEST_F (ControlEditors, TheSliderDrawsItsGrooveInTwoShades)
{
    auto& slider = linked<CSliderControlEditor> (kSlider, { 0, 0, 100, 20 });
    root->SetPort (port);
    // This first drawn() throws away what was drawn before, so the later call holds only what
    // Update drew.
    drawn();
    slider.Update (nullptr);
    const auto lines = drawn();
    EXPECT_EQ (linesFrom (lines, "line (9,97)", 4), (Lines {
        "line (9,97)-(9,2) fore=3333,3333,3333", "line (9,2)-(10,2) fore=3333,3333,3333",
        "line (11,2)-(11,97) fore=9999,9999,9999", "line (11,97)-(9,97) fore=9999,9999,9999" }));
    EXPECT_EQ (toolbox().recorder.countOf ("PenNormal"), 1u);
    EXPECT_EQ (toolbox().recorder.callsTo ("SetForeColorCode").at (0).arguments, (std::vector<int64_t> { 33 }));
}

// The slider starts at INT_MIN and is dragged 10 pixels. A plain drag moves 10 of the 85 pixels of
// travel. The fine modifier moves 10 of 510, which is six times the travel. A reversed slider is
// grabbed at the other end and dragged the other way. A click in the groove, off the knob, leaves
// the value alone.
TEST_F (ControlEditors, DraggingTheKnobMovesTheValueByTheTravel)
{
    struct Case
    {
        const char* description;
        Point click;
        int16_t move; // down the screen
        uint16_t modifiers;
        int32_t expected;
    };
    for (const auto& c : std::vector<Case> {
             { kSlider, { 90, 10 }, -10, 0, IntegerToControlValue (10, 0, 85) },
             { kSlider, { 90, 10 }, -10, CSliderControlEditor::kFineModifier, IntegerToControlValue (10, 0, 510) },
             { "! Slider (('sl01') ('gain') (reverse))", { 5, 10 }, 10, 0, IntegerToControlValue (10, 0, 85) },
             { kSlider, { 20, 10 }, -10, 0, INT_MIN },  // the groove: nothing moves
         })
    {
        auto& slider = linked<CSliderControlEditor> (c.description, { 0, 0, 100, 20 });
        // At INT_MIN the knob sits at the end the click in each case is aimed at. ValueChanged
        // puts it there before the click.
        control->SetValue (INT_MIN);
        slider.ValueChanged();
        const Point to { int16_t (c.click.v + c.move), c.click.h };
        // Each entry is (button down, point). The button is held for two readings at the target
        // and then released there.
        graphics().scriptMouse ({ { true, to }, { true, to }, { false, to } });
        // event takes the horizontal coordinate first, while Point is (v, h).
        const auto click = event (c.click.h, c.click.v, 0, c.modifiers);
        slider.TrackMouse (&click, false);
        EXPECT_EQ (control->GetValue(), c.expected) << c.description << " " << c.modifiers;
    }
}

// The dial is 100 by 100, centred on (50, 50). Value 0 points straight up (smaller v). INT_MAX
// points down and to the right, and reverse mirrors that to the left: the h values are 74 and 25.
TEST_F (ControlEditors, TheDialsIndicatorPointsUpAtZeroAndTurnsClockwise)
{
    struct Case
    {
        const char* style;
        int32_t value;
        Point inner, outer; // (v, h)
    };
    for (const auto& c : std::vector<Case> {
             { "", 0, { 39, 49 }, { 8, 49 } }, // the dial's pi is a hair above the true one
             { "", INT_MAX, { 58, 56 }, { 83, 74 } },
             { "reverse", INT_MAX, { 58, 43 }, { 83, 25 } },
         })
    {
        auto& dial = linked<CDialControlEditor> (std::string ("! Dial (('dl01') ('gain') (") + c.style + "))", { 0, 0, 100, 100 });
        control->SetValue (c.value);
        Point inner {}, outer {};
        dial.ComputeIndicator (inner, outer);
        EXPECT_EQ (std::make_pair (inner.v, inner.h), std::make_pair (c.inner.v, c.inner.h)) << c.style << c.value;
        EXPECT_EQ (std::make_pair (outer.v, outer.h), std::make_pair (c.outer.v, c.outer.h)) << c.style << c.value;
    }
}

// The point sits 40 pixels from the centre. For example, 90 degrees gives v = 50 - 40·cos 90° = 50
// and h = 50 + 40·sin 90° = 90. The current value is passed in so that a reading inside the
// current step can return it unchanged.
TEST_F (ControlEditors, TheDialTakesTheMousesAngleInWholeSteps)
{
    // A point at `degrees` clockwise from straight up, 40 pixels from the centre (50, 50).
    auto at = [] (double degrees) {
        const double r = degrees * std::acos (-1.0) / 180.0; // M_PI is not standard C++
        return Point { int16_t (std::lround (50 - 40 * std::cos (r))), int16_t (std::lround (50 + 40 * std::sin (r))) };
    };
    struct Case
    {
        const char* style;
        double degrees;
        int32_t current, expected;
    };
    for (const auto& c : std::vector<Case> {
             { "", 150, 0, 0x7FFFFFFE },   // 187 held at 180
             { "", 210, 0, INT_MIN },      // -150: -187 held at -180
             { "", 0, 12345, 12345 },      // within the current step
             { "", 40, 0, 50 * 65536 / 360 * 65536 + ((2 * (50 * 65536 / 360)) & 0xFFFF) },
             { "cyclical", 90, 0, 0x40008000 },
             { "cyclical reverse", 90, 0, -16384 * 65536 },
         })
    {
        auto& dial = linked<CDialControlEditor> (std::string ("! Dial (('dl01') ('gain') (") + c.style + "))", { 0, 0, 100, 100 });
        EXPECT_EQ (dial.AngleToValue (at (c.degrees), c.current), c.expected) << c.style << " " << c.degrees;
    }

    // Tracking: the first reading counts, repeated points are skipped.
    auto& dial = linked<CDialControlEditor> ("! Dial (('dl01') ('gain') ())", { 0, 0, 100, 100 });
    // The recorder is cleared first, so only tracking's toolbox calls are counted. The three
    // readings share one point, and only one PointToAngle follows. After the release, the dial is
    // no longer hilited.
    graphics().scriptMouse ({ { true, at (150) }, { true, at (150) }, { false, at (150) } });
    toolbox().recorder.clear();
    const auto click = event (at (150).h, at (150).v);
    dial.TrackMouse (&click, false);
    EXPECT_EQ (control->GetValue(), 0x7FFFFFFE);
    EXPECT_EQ (toolbox().recorder.countOf ("PointToAngle"), 1u) << "the repeated point is skipped";
    EXPECT_FALSE (dial.IsHilited());
}

TEST_F (ControlEditors, TheDialDrawsItsFaceAndMovesItsIndicator)
{
    // The first list's second item is the colour scheme; the colour test below varies it.
    auto& dial = linked<CDialControlEditor> ("! Dial (('dl01' 1) ('gain') ())", { 0, 0, 100, 100 });
    root->SetPort (port);
    drawn();
    dial.Update (nullptr);
    const auto lines = drawn();
    // The face is erased in the back colour, then framed with a 2-pixel pen inside 4 pixels of the
    // bounds, and then the indicator is drawn from its inner to its outer point.
    EXPECT_EQ (linesFrom (lines, "eraseoval", 3), (Lines { "eraseoval (4,4,96,96) back=AAAA,AAAA,AAAA",
                                                           "frameoval (4,4,96,96) fore=0000,6666,FFFF pen=2",
                                                           "line (49,39)-(49,8) fore=0000,6666,FFFF" }));

    control->SetValue (INT_MAX);
    dial.ValueChanged();
    // Moving the indicator redraws the old line in the back colour (AAAA) and then draws the new
    // one in the fore colour.
    EXPECT_EQ (drawn(), (Lines { "line (49,39)-(49,8) fore=AAAA,AAAA,AAAA", "line (56,58)-(74,83) fore=0000,6666,FFFF" }));
    dial.ValueChanged();
    EXPECT_TRUE (drawn().empty()) << "the same points draw nothing";
}

// The scheme in the description sets the dial's colour. While the surface is highlighted, the
// highlight's colour picks the scheme instead: colour 0 gives SchemeColours (2)[4] and colour 3
// gives SchemeColours (6)[4]. SetHilited comes before GetForeColor in every case.
TEST_F (ControlEditors, TheDialsColourFollowsItsSchemeAndTheSurfacesHighlight)
{
    struct Case
    {
        int16_t scheme;
        bool highlighted;
        int16_t colour;
        RGBColor expected;
    };
    for (const auto& c : std::vector<Case> {
             { 1, false, 0, { 0x0000, 0x6666, 0xFFFF } },
             { 4, false, 0, { 0x0000, 0x0000, 0xAAAA } },
             { 1, true, 0, CCustomView::SchemeColours (2)[4] },
             { 1, true, 3, CCustomView::SchemeColours (6)[4] },
         })
    {
        auto& dial = linked<CDialControlEditor> ("! Dial (('dl01' " + std::to_string (c.scheme) + ") ('gain') ())",
                                                 { 0, 0, 100, 100 });
        control->SetControlHighlighted (c.highlighted);
        control->SetControlHighlight (c.colour, 0, nullptr);
        dial.SetHilited (true);
        RGBColor colour {};
        dial.GetForeColor (&colour);
        EXPECT_EQ (rtas_host::colourText (colour), rtas_host::colourText (c.expected)) << c.scheme << " " << c.colour;
    }
}

// The control has 2 steps, but the group holds three 30-wide buttons side by side (h 0–30, 30–60,
// 60–90). Clicks on the second and third buttons both give step 1. A click at h 200, outside every
// button, leaves step 0.
TEST_F (ControlEditors, ARadioGroupsButtonsStandForTheSteps)
{
    auto& group = linked<CRadioGroupControlEditor> ("! RadioGroup (('rg01') ('gain') (\"EnableHighlight\"))",
                                                    { 0, 0, 30, 90 }, 2);
    for (int16_t i = 0; i < 3; ++i)
        group.AddSubview (rtas_test::makeView ({ 0, int16_t (i * 30), 30, int16_t (i * 30 + 30) }), false);
    control->SetStep (0);
    group.ValueChanged();
    EXPECT_EQ (group.GetCurrentButton(), group.GetFirstSubview());
    EXPECT_TRUE (group.GetFirstSubview()->IsHilited());
    EXPECT_TRUE (group.HighlightEnabled());

    struct Case
    {
        int16_t h;
        int32_t step;
    };
    for (const auto& c : std::vector<Case> { { 45, 1 }, { 75, 1 }, { 5, 0 }, { 200, 0 } })
    {
        // The toolbox's mouse point and the click event are set to the same place; setMousePoint
        // takes (v, h) and event takes (h, v).
        toolbox().setMousePoint ({ 10, c.h });
        const auto click = event (c.h, 10);
        group.TrackMouse (&click, false);
        EXPECT_EQ (control->GetCurrentStep(), c.step) << "click at " << c.h;
        // ValueChanged after each click moves the current button to the new step before the next
        // click.
        group.ValueChanged();
    }
    Point hot {};
    group.GetHotSpot (&hot);
    // The hot spot's h is 15, the centre of the first button (the current one at step 0), not the
    // group's centre, which would be 45.
    EXPECT_EQ (hot.h, 15);

    root->SetPort (port);
    control->SetControlHighlighted (true);
    drawn();
    group.Update (nullptr);
    // With the control highlighted, the group's bounds are framed in FFFF,0000,0000. Turning the
    // highlight off makes the next Update invalidate the window rect once, which takes the frame
    // away.
    EXPECT_EQ (drawn().back(), "frame (0,0,30,90) fore=FFFF,0000,0000");
    control->SetControlHighlighted (false);
    group.Update (nullptr);
    EXPECT_EQ (toolbox().recorder.countOf ("InvalidateWindowRect"), 1u) << "the frame is taken away";
}

// A slider needs all three lists, exactly one key, no repeated style and no cyclical style. A dial
// accepts repeated reverse but rejects unknown words and strings. A radio group accepts strings
// but rejects numbers.
TEST_F (ControlEditors, DescriptionListsAreCheckedPerKind)
{
    struct Case
    {
        const char* description;
        int32_t code;
    };
    for (const auto& c : std::vector<Case> {
             { "! Slider (('sl01') ('gain'))", kErrNullPointer },
             { "! Slider (('sl01') () ())", kErrNullPointer },
             { "! Slider (('sl01') ('gain' 'more') ())", kErrCheckFailed },
             { "! Slider (('sl01') ('gain') (reverse reverse))", kErrCheckFailed },
             { "! Slider (('sl01') ('gain') (cyclical))", kErrCheckFailed },
             { "! Dial (('dl01') ('gain') (reverse cyclical reverse))", 0 },
             { "! Dial (('dl01') ('gain') (left))", kErrCheckFailed },
             { "! Dial (('dl01') ('gain') (\"x\"))", kErrCheckFailed },
             { "! RadioGroup (('rg01') ('gain') (\"a\" \"EnableHighlight\"))", 0 },
             { "! RadioGroup (('rg01') ('gain') (5))", kErrCheckFailed },
         })
    {
        bool ok = false;
        const auto item = rtas_test::dialogItem (c.description);
        auto parser = std::make_unique<DescriptionParser> (item.data());
        ASSERT_TRUE (parser->ParseDescription()) << c.description;
        // The view comes from the factory that the parsed description's second node carries, so
        // each kind is checked by its own class.
        std::unique_ptr<CCustomView> view (parser->Result()->next->value.factory());
        EXPECT_EQ (applyDescription (*view, c.description), c.code) << c.description;
        (void) ok;
    }
}

TEST_F (ControlEditors, AControlItemDescribingASliderMakesOneBoundToItsKey)
{
    const std::string text = "!Slider (('sl01') ('gain') ())";
    // The item list starts with two zero bytes, the DITL count field, which holds one less than
    // the item count. The item's text is padded to an even length. This text is 30 characters
    // long, so it gets no pad.
    const auto itemBytes = rtas_test::dialogItem (text, { 0, 0, 100, 20 }, 4);
    std::vector<uint8_t> list { 0, 0 };
    list.insert (list.end(), itemBytes.begin(), itemBytes.end());
    if (text.size() % 2 == 1)
        list.push_back (0);
    toolbox().addResource (kResourceFile, orq::fourCC ("DITL"), 140, "", list);

    CItemListView items;
    items.SetItemListID (140);
    items.Initialize();
    // The DITL item's text makes the list build a slider, bound to 'gain', as its first subview.
    auto* slider = dynamic_cast<CSliderControlEditor*> (items.GetFirstSubview());
    ASSERT_NE (slider, nullptr) << "a slider instead of a button";
    ASSERT_NE (slider->GetControlView(), nullptr);
    EXPECT_EQ (slider->GetControlView()->GetKey(), orq::fourCC ("gain"));
    items.Unlink();
}
