// Pop-up editors through the host's scripted modal selection: the text
// pop-up's list placed, sized, drawn, scrolled and chosen from; the view
// pop-up's dialog placed at the mouse with its editors bound for the time
// of the selection; failures inside the menu procedure stay inside it.

#include "tests/rtas/views/ViewTestSupport.h"

#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/CItemListView.h"
#include "formats/rtas/views/CSliderControlEditor.h"
#include "formats/rtas/views/CTextPopupControlEditor.h"
#include "formats/rtas/views/CViewPopupControlEditor.h"

using namespace rtas;
using rtas_host::rectText;
using rtas_test::applyDescription;
using rtas_test::event;
using rtas_test::thrownCode;

namespace
{
// A control whose value texts are "step N".
struct SteppedControl : CControlView
{
    void GetValueText (int32_t v, TextBuffer out, int32_t maximum) override
    {
        // Item texts are built from ValueToStep, so with failTexts set, drawing any menu item
        // other than step 2 throws inside whatever drew it.
        if (failTexts && ValueToStep (v) != 2) // the plate's text still comes
            throw CDAEError (kErrCheckFailed);
        const auto text = "step " + std::to_string (ValueToStep (v));
        // AppendCharacters adds to what the buffer already holds, so the buffer is emptied first;
        // the text is cut to the given maximum.
        ClearText (out);
        AppendCharacters (maximum, text.data(), text.size(), out);
    }
    bool failTexts = false;
};

class PopUpEditors : public rtas_test::WithLinkedEditor
{
protected:
    // Links a new stepped control that has the given number of steps to an editor of type Editor,
    // with the editor's rectangle at (90,150,106,230). The step is set only after the port, so the
    // editor starts from a control already drawn at that step.
    template <typename Editor>
    Editor& linked (const std::string& description, int32_t steps, int32_t step = 0)
    {
        control = new SteppedControl();
        auto& editor = link<Editor> (control, "! ProcessControl (('gain') (\"Gain\" " + std::to_string (steps) + " 0))",
                                     description, { 90, 150, 106, 230 });
        root->SetPort (port);
        control->SetStep (step);
        return editor;
    }

    // Clicks at the point; the mouse then goes through the steps.
    void click (CControlEditor& editor, Point at, std::vector<rtas_host::ToolboxGraphics::MouseStep> steps)
    {
        // A pressed step at the click point goes first, so the scripted mouse is down where the
        // click lands before it follows the given steps.
        steps.insert (steps.begin(), { true, at });
        graphics().scriptMouse (steps);
        // The event's coordinates are horizontal then vertical, while Point holds the vertical
        // first. TrackMouse runs the host's modal selection, which uses up the scripted steps.
        const auto e = event (at.h, at.v);
        editor.TrackMouse (&e, false);
    }

    // The control set by the last call to linked; each call replaces it.
    SteppedControl* control = nullptr;
};

constexpr const char* kTextPopup = "! TextPopup (('tp01') ('gain') (1 2))"; // the last list is not read
} // namespace

TEST_F (PopUpEditors, TheTextListOpensWithTheCurrentItemUnderTheMouse)
{
    auto& popup = linked<CTextPopupControlEditor> (kTextPopup, 5, 2);
    click (popup, { 100, 200 }, { { false, { 100, 200 } } });

    // Items 13 high (ascent 7 + descent 2 + 4), "step N" in bold 6 wide: 36 + 14.
    EXPECT_EQ (popup.GetItemHeight(), 13);
    // The list's top is the click's 100, less two items of 13 above the current one, less 8: 100 -
    // 26 - 8 = 66. Its five items make it 65 high, to 131.
    EXPECT_EQ (rectText (popup.GetLayout().list), "(66,210,131,262)") << "third item under the mouse, 10 to its right";
    EXPECT_EQ (rectText (toolbox().widgets.popUpFrame), "(66,210,131,262)");
    // Checks the exact sequence of message codes that the host sent to the menu procedure during
    // the selection.
    EXPECT_EQ (toolbox().widgets.menuMessages, (std::vector<int16_t> { 3, 2, 0, 1 }));
    const auto menus = toolbox().recorder.callsTo ("PopUpMenuSelect");
    ASSERT_EQ (menus.size(), 1u);
    // Step 2 is the third item, so the host is told to open the menu at item 3, counting from 1.
    EXPECT_EQ (menus[0].arguments[3], 3) << "the current step's item starts under the mouse";
    EXPECT_EQ (toolbox().widgets.menuFont, 0) << "the menu font is put back";
    EXPECT_EQ (toolbox().widgets.menuFontSize, 12);
    EXPECT_EQ (ThePendingViewTable().port, nullptr) << "deferred redraws are flushed";
}

TEST_F (PopUpEditors, ChoosingAnItemSetsItsStepAndOnlyThen)
{
    struct Case
    {
        const char* what;
        Point release;
        int32_t step;
    };
    for (const auto& c : std::vector<Case> { { "the fourth item", { 110, 220 }, 3 },
                                             { "the current item", { 97, 220 }, 2 },
                                             { "outside the list", { 300, 220 }, 2 } })
    {
        auto& popup = linked<CTextPopupControlEditor> (kTextPopup, 5, 2);
        // The mouse stays down while it moves to the release point, then comes up there. Only a
        // release on an item other than the current one changes the step.
        click (popup, { 100, 200 }, { { true, c.release }, { false, c.release } });
        EXPECT_EQ (control->GetCurrentStep(), c.step) << c.what;
        // Each case starts with a fresh editor, and its highlight must be gone once the selection
        // ends.
        EXPECT_FALSE (popup.IsHilited());
    }
}

TEST_F (PopUpEditors, TheListIsPlacedOnTheScreen)
{
    struct Case
    {
        const char* what;
        int32_t steps, step;
        Point mouse;
        const char* frame;
        int16_t arrows;
    };
    for (const auto& c : std::vector<Case> {
             { "in the open", 5, 2, { 100, 200 }, "(66,210,131,262)", 0 },
             { "at the right edge", 5, 0, { 100, 1000 }, "(92,967,157,1019)", 0 },
             { "at the top", 5, 4, { 10, 200 }, "(5,210,70,262)", 0 },
             { "taller than the screen", 100, 0, { 100, 200 }, "(92,210,763,268)", popup::kMoreBelow },
         })
    {
        auto& popup = linked<CTextPopupControlEditor> (kTextPopup, c.steps, c.step);
        // PlaceMenu computes the frame without running a selection. At the top, 10 - 4*13 - 8 =
        // -50 is pushed down to 5, and at the right edge the list moves left so that it ends at
        // 1019.
        const auto frame = popup.PlaceMenu (c.mouse);
        EXPECT_EQ (rectText (frame), c.frame) << c.what;
        EXPECT_EQ (popup.GetLayout().arrows, c.arrows) << c.what;
        if (c.arrows == popup::kMoreBelow)
        {
            // The frame of the 100-step list ends at 763, so its items stop at 751, which is where
            // the scroll arrow strip begins.
            EXPECT_EQ (popup.GetLayout().visible.bottom, frame.bottom - 12) << "a 12-pixel strip for the arrow";
        }
    }
}

TEST_F (PopUpEditors, HoldingTheMouseBelowALongListScrollsIt)
{
    auto& popup = linked<CTextPopupControlEditor> (kTextPopup, 100, 0);
    popup.PlaceMenu ({ 100, 200 });
    const auto before = popup.GetLayout().list;
    // Throws away what has been drawn so far, so that the next call returns only what the scroll
    // drew.
    drawn();
    // The point lies at 760, inside the arrow strip between 751 and 763, so holding the mouse
    // there scrolls the list up.
    EXPECT_TRUE (popup.AutoScroll ({ 760, 220 }));
    EXPECT_EQ (popup.GetLayout().list.top, before.top - 16) << "at most 16 pixels a call";
    EXPECT_EQ (popup.GetLayout().arrows, popup::kMoreBelow | popup::kMoreAbove);
    const auto lines = drawn();
    EXPECT_EQ (std::count (lines.begin(), lines.end(), "fillpolygon"), 2) << "both arrows drawn";
    EXPECT_FALSE (popup.AutoScroll ({ 300, 220 })) << "inside the list nothing scrolls";
    // Only the scrolling call pauses, which is why the host's Delay is counted once across both
    // calls.
    EXPECT_EQ (toolbox().recorder.countOf ("Delay"), 1u);
}

TEST_F (PopUpEditors, AControlOfVeryManyStepsGetsACappedMenu)
{
    // With INT32_MAX steps, the item count is cut to kMaxMenuItems, and the menu height follows
    // from it at 13 per item.
    auto& popup = linked<CTextPopupControlEditor> (kTextPopup, INT32_MAX, 0);
    int16_t width = 0, height = 0;
    popup.GetMenuSize (&width, &height);
    EXPECT_EQ (popup.MenuItemCount(), CTextPopupControlEditor::kMaxMenuItems);
    EXPECT_EQ (height, CTextPopupControlEditor::kMaxMenuItems * 13);
}

TEST_F (PopUpEditors, AStepFarBeyondTheCappedMenuOpensTheMenuAtItsLastItem)
{
    constexpr int32_t steps = 1 << 30, step = 1 << 29;
    auto& popup = linked<CTextPopupControlEditor> (kTextPopup, steps, step);
    ASSERT_EQ (control->GetCurrentStep(), step);

    Rect list {};
    popup.GetMenuBounds (&list, { 100, 200 }, nullptr);
    // The current step lies beyond the cap, so it takes the last item. With 1000 items, the top is
    // 100 - 999*13 - 8 = -12895.
    EXPECT_EQ (list.top, 100 - (CTextPopupControlEditor::kMaxMenuItems - 1) * 13 - 8) << "the last item under the mouse";

    // The list runs from -12895 to 105 under the click at (100, 200).
    struct Case
    {
        const char* what;
        Point release;
        int32_t step;
    };
    // Releasing at the far left lies outside the list, and releasing on the last item leaves the
    // step as it is. The item above the last one chooses plain step 998, its own index, not the
    // step just below the current one.
    for (const auto& c : std::vector<Case> { { "outside the list", { 100, 5 }, step },
                                             { "on the last item", { 100, 220 }, step },
                                             { "on the item above it", { 90, 220 }, 998 } })
    {
        // The recorder is cleared on each pass, so only this click's single PopUpMenuSelect call
        // is seen.
        toolbox().recorder.clear();
        click (popup, { 100, 200 }, { { false, c.release } });
        const auto menus = toolbox().recorder.callsTo ("PopUpMenuSelect");
        ASSERT_EQ (menus.size(), 1u);
        // Whatever the release, the menu always opens at its last item, never at the step's own
        // position.
        EXPECT_EQ (menus[0].arguments[3], CTextPopupControlEditor::kMaxMenuItems) << c.what;
        EXPECT_EQ (control->GetCurrentStep(), c.step) << c.what;
    }
}

TEST_F (PopUpEditors, AHiliteMoveAfterAScrollLeavesThePreviousItemToTheScrollsRedraw)
{
    struct Case
    {
        const char* what;
        Point mouse;
        bool previousRedrawn;
    };
    for (const auto& c : std::vector<Case> { { "nothing scrolled", { 300, 220 }, true },
                                             { "the list scrolled", { 760, 220 }, false } })
    {
        auto& popup = linked<CTextPopupControlEditor> (kTextPopup, 100, 0);
        // The menu procedure draws into the current port, so the port is set here as it would be
        // during the host's selection.
        toolbox::SetCurrentPort (port); // the menu's port, as during the host's selection
        popup.PlaceMenu ({ 100, 200 });
        // AutoScroll reports a scroll only for the point in the arrow strip. The point inside the
        // list scrolls nothing.
        EXPECT_EQ (popup.AutoScroll (c.mouse), ! c.previousRedrawn) << c.what;
        drawn();
        // The new highlight is item 11 ("step 10") and the previous one is item 10 ("step 9").
        MenuTrackingData data { 11, 10 };
        popup.HandleMenuMessage (kMenuHiliteItemMessage, nullptr, {}, &data);
        toolbox::SetCurrentPort (nullptr);
        const auto lines = drawn();
        // Matches only drawn lines that begin with the quoted string command for that text.
        const auto drew = [&] (const std::string& text) {
            return std::any_of (lines.begin(), lines.end(), [&] (const auto& line) { return line.rfind ("string '" + text + "'", 0) == 0; });
        };
        EXPECT_TRUE (drew ("step 10")) << c.what;
        // After a scroll, the scroll's own redraw covers the previous item, so the highlight move
        // does not draw it again.
        EXPECT_EQ (drew ("step 9"), c.previousRedrawn) << c.what;
    }
}

TEST_F (PopUpEditors, TheMenuProcedureAnswersItsMessagesAndKeepsFailuresInside)
{
    auto& popup = linked<CTextPopupControlEditor> (kTextPopup, 5, 2);
    MenuTrackingData data {};
    // A theme message is answered by writing a value into data.item.
    popup.HandleMenuMessage (kMenuThemeMessage, nullptr, {}, &data);
    EXPECT_EQ (data.item, 29811);

    popup.PlaceMenu ({ 100, 200 });
    data = {};
    // The list was placed from (100, 200) at step 2, so its items start at 66, 79, 92 and 105. The
    // point at 110 falls in item 4, which is reported both as the item and as the previous item.
    popup.HandleMenuMessage (kMenuFindItemMessage, nullptr, { 110, 220 }, &data);
    EXPECT_EQ (data.item, 4);
    EXPECT_EQ (data.previousItem, 4);

    // Every item except step 2 now fails to draw. The selection must still return, leave the step
    // unchanged and put the menu font back.
    control->failTexts = true;
    click (popup, { 100, 200 }, { { false, { 110, 220 } } });
    EXPECT_EQ (control->GetCurrentStep(), 2) << "the selection ends, nothing chosen";
    EXPECT_EQ (toolbox().widgets.menuFont, 0);
}

TEST_F (PopUpEditors, ThePlateShowsTheCurrentValueCentred)
{
    auto& popup = linked<CTextPopupControlEditor> (kTextPopup, 5, 2);
    drawn();
    // Update with no region redraws only the plate, which shows the current step's text.
    popup.Update (nullptr);
    const auto lines = drawn();
    ASSERT_FALSE (lines.empty());
    // Plate text rectangle (91,151,104,229): 72 to write in, "step 2" 36 wide: 18 either side.
    EXPECT_EQ (lines.back().substr (0, 28), "string 'step 2' at (172,101)");
}

//==============================================================================
namespace
{
std::vector<uint8_t> dialogTemplate (Rect window, int16_t itemList)
{
    // The template is 20 zeroed bytes, with the window rectangle in its first 8 bytes and the item
    // list's resource ID at offset 18.
    std::vector<uint8_t> bytes (20);
    std::memcpy (bytes.data(), &window, 8);
    std::memcpy (bytes.data() + 18, &itemList, 2);
    return bytes;
}
} // namespace

TEST_F (PopUpEditors, TheDialogPopsUpAtTheMouseWithItsEditorsBoundMeanwhile)
{
    const auto slider = rtas_test::dialogItem ("!Slider (('sl02') ('gain') ())", { 10, 10, 90, 30 }, 4);
    // Two zero bytes come before the single slider item in the item list resource.
    std::vector<uint8_t> list { 0, 0 };
    list.insert (list.end(), slider.begin(), slider.end());
    toolbox().addResource (kResourceFile, orq::fourCC ("DITL"), 301, "", list);
    // The dialog's window is 100 high and 40 wide, and its item list is resource 301.
    toolbox().addResource (kResourceFile, orq::fourCC ("DLOG"), 300, "", dialogTemplate ({ 0, 0, 100, 40 }, 301));

    struct Case
    {
        const char* keys;
        const char* placed;
    };
    for (const auto& c : std::vector<Case> { { "'none'", "(100,200,200,240)" },    // top-left at the mouse
                                             { "'sl02'", "(18,180,118,220)" } })  // the knob's centre (82, 20) under it
    {
        auto& popup = linked<CViewPopupControlEditor> (std::string ("! ViewPopup (('vp01') ('gain') (300 ") + c.keys + "))", 5);
        // May be null, depending on the keys in the description. Where it is not null, it must not
        // hold the dialog's own control before the selection.
        auto* inner = popup.GetInnerEditor (0);
        if (inner != nullptr)
        {
            EXPECT_EQ (inner->GetControlView(), nullptr) << "let go of the dialog's own control";
        }

        click (popup, { 100, 200 }, { { false, { 100, 200 } } });
        EXPECT_EQ (rectText (popup.GetLayout().list), c.placed) << c.keys;
        // The dialog's port is given back when the selection ends.
        EXPECT_EQ (popup.GetDialog()->GetPort(), nullptr) << "the dialog holds a port only while open";
        if (inner != nullptr)
        {
            EXPECT_EQ (inner->GetControlView(), nullptr) << "detached after the selection";
        }
        EXPECT_EQ (toolbox().widgets.menuMessages, (std::vector<int16_t> { 3, 2, 0, 1 }));
        // The recorded messages are cleared so that the next case's sequence is checked on its
        // own.
        toolbox().widgets.menuMessages.clear();
    }
}

TEST_F (PopUpEditors, TheDialogNeedsAScreenUnderTheMouseAndAWellFormedList)
{
    toolbox().addResource (kResourceFile, orq::fourCC ("DLOG"), 300, "", dialogTemplate ({ 0, 0, 100, 40 }, -1));
    auto& popup = linked<CViewPopupControlEditor> ("! ViewPopup (('vp01') ('gain') (300))", 5);
    // The only screen is 50 by 50, so the point (100, 200) lies on no screen, and placing the
    // dialog fails with kErrCheckFailed.
    toolbox().widgets.setScreens ({ { 0, 0, 50, 50 } });
    EXPECT_EQ (thrownCode ([&] { popup.PlacePopup ({ 100, 200 }); }), kErrCheckFailed);
    // The same failure during a real selection happens inside the menu procedure, so the click
    // returns normally.
    click (popup, { 100, 200 }, { { false, { 100, 200 } } }); // the procedure keeps the failure inside

    struct Case
    {
        const char* list;
        int32_t code;
    };
    // A resource ID followed by four keys is accepted, and a fifth key is refused. A list without
    // a leading number, a number where a key belongs, and an empty or absent list are refused with
    // the codes shown.
    for (const auto& c : std::vector<Case> { { "(300 'aaaa' 'bbbb' 'cccc' 'dddd')", 0 },
                                             { "(300 'aaaa' 'bbbb' 'cccc' 'dddd' 'eeee')", kErrCheckFailed },
                                             { "('aaaa')", kErrCheckFailed }, { "(300 5)", kErrCheckFailed },
                                             { "()", kErrNullPointer }, { "", kErrNullPointer } })
    {
        CViewPopupControlEditor fresh;
        EXPECT_EQ (applyDescription (fresh, std::string ("! ViewPopup (('vp01') ('gain') ") + c.list + ")"), c.code) << c.list;
    }
}
