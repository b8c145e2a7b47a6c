/*
 * Tests the view base classes, using a fixture that supplies a recording port and toolbox. Covered
 * areas are subview trees and hit-testing, hide and show, focus nesting, drawing, key and click
 * dispatch, mouse tracking and dragging, deferred updates while another port covers an area,
 * colour schemes, shared patterns and the ProcessView wrapper. RecordingView overrides the base
 * hooks to append "name action" lines to a shared log, so each test compares that log with the
 * order of calls the base protocol made. Rects are {top, left, bottom, right}, points are {v, h},
 * and Offset takes the horizontal amount first.
 */
#include "tests/rtas/views/ViewTestSupport.h"

#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/views/ProcessView.h"
#include "platform/FourCC.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <climits>

using namespace rtas;
using rtas_test::event;
using rtas_test::makeView;
using rtas_test::thrownCode;

namespace
{
// Both turn a Rect into "(top,left,bottom,right)" text, so expectations can compare strings.
std::string text (const Rect& r) { return rtas_host::rectText (r); }
std::string boundsOf (const CPlugInView& view) { return text (view.Bounds()); }

class ViewBase : public rtas_test::WithViews
{
};

// Records what the base protocol asks of a view.
struct RecordingView : CCustomView
{
    // log is held by reference, so the vector must outlive the view; focusable is what WantsFocus
    // answers.
    explicit RecordingView (std::vector<std::string>& log, std::string name, bool focusable = false)
        : log (log), name (std::move (name)), focusable (focusable)
    {
    }

    bool WantsFocus() override { return focusable; }
    void BeginEditing() override { log.push_back (name + " begin"); }
    void EndEditing (bool accept) override { log.push_back (name + (accept ? " end accept" : " end cancel")); }
    // Every key is marked handled, so DispatchKey reports handled whenever a recording editor has
    // the focus.
    void HandleKey (int16_t code, uint8_t* handled) override
    {
        log.push_back (name + " key " + std::to_string (code));
        *handled = 1;
    }
    // The flag is logged first, then passed to the base so IsHilited and GetColorScheme still see
    // it.
    void SetHilited (bool flag) override
    {
        log.push_back (name + (flag ? " hilite" : " unhilite"));
        CCustomView::SetHilited (flag);
    }
    // The draw is logged before the throw, so a failing draw still shows in the log while the
    // throw tests that focus levels unwind.
    void DrawContent (const Rect* rect) override
    {
        log.push_back (name + " draw " + text (*rect));
        if (throwOnDraw)
            throw CDAEError (kErrUnexpected);
        CCustomView::DrawContent (rect);
    }
    void MouseDown (const EventRecord* record) override
    {
        log.push_back (name + " mouse");
        CCustomView::MouseDown (record);
    }
    void SubviewDragged (CPlugInView*) override { log.push_back (name + " dragged"); }

    std::vector<std::string>& log;
    std::string name;
    bool focusable;
    // A test sets this to make DrawContent throw kErrUnexpected after logging.
    bool throwOnDraw = false;
};

// Returns a raw pointer; ownership passes to the parent given by AddSubview, or to a unique_ptr at
// the root.
RecordingView* recording (std::vector<std::string>& log, const std::string& name, Rect bounds, bool focusable = false,
                          bool enabled = true)
{
    auto* view = new RecordingView (log, name, focusable);
    view->SetBounds (bounds);
    view->SetEnabled (enabled);
    return view;
}
} // namespace

TEST_F (ViewBase, SubviewsNestByContainmentFollowOffsetsAndAreFoundByPointAndKey)
{
    // Only root is held here. Subviews go with the tree, which is why right is deleted by hand
    // once it is removed.
    std::unique_ptr<CCustomView> root (makeView ({ 0, 0, 100, 200 }));
    auto* left = makeView ({ 0, 0, 50, 100 });
    auto* right = makeView ({ 0, 100, 50, 200 });
    root->AddSubview (left, false);
    root->AddSubview (right, false);
    // Adding null with nesting asked for is accepted and changes nothing, as the sibling checks
    // below show.
    root->AddSubview (nullptr, true);

    // With true, a view is placed under a subview that wholly contains it. inside {10,110,20,150}
    // lies within right {0,100,50,200}. across {40,90,60,110} straddles left and right and reaches
    // below both, so it stays on root, after them.
    auto* inside = makeView ({ 10, 110, 20, 150 });
    root->AddSubview (inside, true);
    auto* across = makeView ({ 40, 90, 60, 110 });
    root->AddSubview (across, true);

    EXPECT_EQ (inside->GetParent(), right);
    EXPECT_EQ (across->GetParent(), root.get());
    EXPECT_EQ (root->GetFirstSubview(), left);
    EXPECT_EQ (left->GetNextSibling(), right);
    EXPECT_EQ (right->GetNextSibling(), across);

    // The search returns the innermost view holding the point. It returns root itself when no
    // subview holds it ({99,199} is below both halves), and null on the bottom edge {100,0}, since
    // the bottom and right edges are outside.
    EXPECT_EQ (root->FindSubviewAt ({ 15, 120 }), inside);
    EXPECT_EQ (root->FindSubviewAt ({ 15, 10 }), left);
    EXPECT_EQ (root->FindSubviewAt ({ 99, 199 }), root.get());
    EXPECT_EQ (root->FindSubviewAt ({ 100, 0 }), nullptr);

    inside->SetKey (orq::fourCC ("knob"));
    // A view keyed "NONE" is not found by key, as checked below.
    across->SetKey (orq::fourCC ("NONE"));
    EXPECT_EQ (root->FindViewByKey (orq::fourCC ("knob")), inside);
    EXPECT_EQ (root->FindViewByKey (orq::fourCC ("NONE")), nullptr);

    // Offset moves the whole tree: h=5 shifts left and right, v=-3 shifts top and bottom. For
    // example, inside's left 110 becomes 115 and its top 10 becomes 7.
    root->Offset (5, -3);
    EXPECT_EQ (boundsOf (*inside), "(7,115,17,155)");
    EXPECT_EQ (boundsOf (*root), "(-3,5,97,205)");

    // Removing right unlinks it with its subtree, so inside's key is no longer found and right's
    // parent is cleared; the caller then owns right.
    root->RemoveSubview (right);
    EXPECT_EQ (left->GetNextSibling(), across);
    EXPECT_EQ (right->GetParent(), nullptr);
    EXPECT_EQ (root->FindViewByKey (orq::fourCC ("knob")), nullptr);
    left->RemoveSubview (across); // not its child: nothing changes
    EXPECT_EQ (left->GetNextSibling(), across);
    delete right;
}

TEST_F (ViewBase, HideAndShowMoveFarRightAndBackInvalidatingBothPlaces)
{
    std::unique_ptr<CCustomView> view (makeView ({ 5, 10, 25, 40 }));
    view->SetPort (port);

    // Hiding shifts the bounds 16384 to the right (10 becomes 16394, 40 becomes 16424), and a
    // second Hide does not shift again. Show moves back once in the same way.
    view->Hide();
    EXPECT_EQ (boundsOf (*view), "(5,16394,25,16424)");
    view->Hide();
    EXPECT_EQ (view->Bounds().left, 16394);
    view->Show();
    EXPECT_EQ (boundsOf (*view), "(5,10,25,40)");
    view->Show();
    EXPECT_EQ (view->Bounds().left, 10);

    // Only the two real moves invalidate, each at both its old and new place, giving four
    // rectangles. The first two are the hide's old place, then its new place.
    const auto& invalid = graphics().portState (port)->invalid;
    ASSERT_EQ (invalid.size(), 4u);
    EXPECT_EQ (text (invalid[0]), "(5,10,25,40)");
    EXPECT_EQ (text (invalid[1]), "(5,16394,25,16424)");
}

TEST_F (ViewBase, FocusNestsFourDeepAndUnfocusPutsBackPortOriginAndClip)
{
    std::unique_ptr<CCustomView> view (makeView ({ 0, 0, 50, 60 }));
    // With no port set, focusing throws kErrNullPointer before anything changes.
    EXPECT_EQ (thrownCode ([&] { view->Focus (nullptr); }), kErrNullPointer);

    // Another port is made current with a wide-open clip, so Unfocus can be seen putting both
    // back.
    auto* other = graphics().newPort ({ 3, 4 });
    rtas::toolbox::SetCurrentPort (other);
    rtas::toolbox::ClipToRect (&kWideOpenRect);
    view->SetPort (port);
    graphics().portState (port)->origin = { 1, 2 }; // the host moved it since

    const Rect inner { 10, 10, 20, 20 };
    // Four levels are allowed; a fifth throws kErrCheckFailed and leaves the depth at 4.
    for (int i = 0; i < 4; ++i)
        view->Focus (&inner);
    EXPECT_EQ (thrownCode ([&] { view->Focus (nullptr); }), kErrCheckFailed);
    EXPECT_EQ (view->GetFocusDepth(), 4);
    // While focused, the view's port is current and clipped to the asked rect.
    EXPECT_EQ (graphics().currentPort(), port);
    EXPECT_EQ (graphics().portState (port)->origin.h, 20); // the origin it had when handed over
    EXPECT_EQ (text (graphics().portState (port)->clip.rect), "(10,10,20,20)");

    // Each Unfocus pops one level. The last one puts back the previous current port, the port's
    // origin {1,2} and the wide-open clip, and a fifth Unfocus throws.
    for (int i = 0; i < 4; ++i)
        view->Unfocus();
    EXPECT_EQ (thrownCode ([&] { view->Unfocus(); }), kErrCheckFailed);
    EXPECT_EQ (graphics().currentPort(), other);
    EXPECT_EQ (graphics().portState (port)->origin.h, 2);
    graphics().current = port;
    EXPECT_EQ (text (graphics().currentState()->clip.rect), text (kWideOpenRect));
}

TEST_F (ViewBase, AThrowWhileDrawingOrClickingLeavesNoFocusLevel)
{
    std::vector<std::string> log;
    std::unique_ptr<RecordingView> root (recording (log, "root", { 0, 0, 50, 50 }));
    auto* child = recording (log, "child", { 10, 10, 20, 20 });
    root->AddSubview (child, false);
    root->SetPort (port);
    child->throwOnDraw = true;

    // A throw from a child's DrawContent passes out of Update, yet the focus it pushed is popped
    // and no port is left current.
    EXPECT_EQ (thrownCode ([&] { root->Update (nullptr); }), kErrUnexpected);
    EXPECT_EQ (root->GetFocusDepth(), 0);
    EXPECT_EQ (graphics().currentPort(), nullptr);

    // A click whose tracking redraws the child.
    toolbox().setButtonDownPolls (3);
    // The button stays down for three polls, so tracking runs and redraws the child. The child's
    // throw must likewise leave neither root nor child focused.
    toolbox().setMousePoint ({ 15, 15 });
    graphics().current = nullptr;
    const auto click = event (15, 15);
    EXPECT_EQ (thrownCode ([&] { root->DispatchClick (&click); }), kErrUnexpected);
    EXPECT_EQ (root->GetFocusDepth(), 0);
    EXPECT_EQ (child->GetFocusDepth(), 0);
    EXPECT_EQ (graphics().currentPort(), nullptr);
}

TEST_F (ViewBase, UpdateDrawsEachViewOnceWithinTheAskedAreaAndOnlyWithAPort)
{
    std::vector<std::string> log;
    std::unique_ptr<RecordingView> root (recording (log, "root", { 0, 0, 100, 100 }));
    root->AddSubview (recording (log, "a", { 0, 0, 50, 50 }), false);
    root->AddSubview (recording (log, "b", { 50, 50, 100, 100 }), false);

    // Without a port, Update draws nothing.
    root->Update (nullptr);
    EXPECT_TRUE (log.empty());

    root->SetPort (port);
    // With nullptr as the area, each view draws once with its full bounds, parent before children
    // in sibling order, and the port is erased once over root's bounds.
    root->Update (nullptr);
    EXPECT_EQ (log, (std::vector<std::string> { "root draw (0,0,100,100)", "a draw (0,0,50,50)", "b draw (50,50,100,100)" }));
    EXPECT_EQ (drawn(), (std::vector<std::string> { "erase (0,0,100,100) back=8888,8888,8888 pattern=none" }));

    log.clear();
    const Rect corner { 40, 40, 60, 45 };
    // Each view draws only its part of the area. a {0,0,50,50} meets corner in (40,40,50,45),
    // while b starts at left 50, right of corner's right edge 45, so it is skipped.
    root->Update (&corner);
    EXPECT_EQ (log, (std::vector<std::string> { "root draw (40,40,60,45)", "a draw (40,40,50,45)" }));
    EXPECT_EQ (text (graphics().portState (port)->clip.rect), text (kWideOpenRect)); // put back afterwards

    log.clear();
    const Rect outside { 200, 200, 210, 210 };
    // An area wholly outside root draws nothing.
    root->Update (&outside);
    EXPECT_TRUE (log.empty());
    drawn();
}

namespace
{
// One key case: the key code and modifiers sent, the editor clicked first, the editor expected to
// hold focus afterwards, and the expected log.
struct KeyCase
{
    const char* name;
    uint8_t code;
    uint16_t modifiers;
    const char* startAt;
    const char* focusAfter; // "" for none
    std::vector<std::string> calls;
};
} // namespace

TEST_F (ViewBase, KeysGoToTheFocusedEditorAndTabMovesAmongEnabledCandidates)
{
    // By their case names, codes 3, 9, 13 and 27 are enter, tab, return and escape, and 0x200
    // marks shift. Enter ends and restarts the same editor, tab and shift-tab move forward or back
    // and wrap, return and escape drop the focus with accept or cancel, and any other key goes to
    // the editor's HandleKey.
    const std::vector<KeyCase> cases {
        { "enter", 3, 0, "e1", "e1", { "e1 end accept", "e1 begin" } },
        { "tab", 9, 0, "e1", "e2", { "e1 end accept", "e2 begin" } },
        { "tab wraps", 9, 0, "e3", "e1", { "e3 end accept", "e1 begin" } },
        { "shift-tab wraps", 9, 0x200, "e1", "e3", { "e1 end accept", "e3 begin" } },
        { "shift-tab", 9, 0x200, "e2", "e1", { "e2 end accept", "e1 begin" } },
        { "return", 13, 0, "e2", "", { "e2 end accept" } },
        { "escape", 27, 0, "e2", "", { "e2 end cancel" } },
        { "other", 'a', 0, "e3", "e3", { "e3 key 97" } },
    };

    for (const auto& c : cases)
    {
        std::vector<std::string> log;
        std::unique_ptr<RecordingView> root (recording (log, "root", { 0, 0, 100, 100 }));
        std::map<std::string, CPlugInView*> views;
        // Five views 10 wide sit in a row at h 0 to 80. off is focusable but disabled and label is
        // enabled but not focusable, so tab only ever visits e1, e2 and e3.
        for (auto [name, left, focusable, enabled] : { std::tuple ("e1", 0, true, true), std::tuple ("off", 20, true, false),
                                                        std::tuple ("label", 40, false, true), std::tuple ("e2", 60, true, true),
                                                        std::tuple ("e3", 80, true, true) })
        {
            views[name] = recording (log, name, { 0, int16_t (left), 10, int16_t (left + 10) }, focusable, enabled);
            root->AddSubview (views[name], false);
        }
        root->SetPort (port);
        // Activation is needed: a click on an inactive root gives no focus, as the next test
        // shows.
        root->Activate();

        // Clicks one pixel in from the chosen view's left edge to give it the focus, then clears
        // the log so only the key's calls are compared.
        const auto click = event (int16_t (views[c.startAt]->Bounds().left + 1), 1);
        root->DispatchClick (&click);
        ASSERT_EQ (root->GetFocusedView(), views[c.startAt]) << c.name;
        log.clear();

        // The key's code is ORed into the low byte of the message.
        const auto key = event (0, 0, 0x1200u | c.code, c.modifiers);
        uint8_t handled = 0;
        EXPECT_EQ (root->DispatchKey (&key, &handled), 0);
        EXPECT_EQ (handled, 1) << c.name;
        EXPECT_EQ (root->GetFocusedView(), std::string (c.focusAfter).empty() ? nullptr : views[c.focusAfter]) << c.name;
        EXPECT_EQ (log, c.calls) << c.name;
        // After dispatch, no focus level is left behind.
        EXPECT_EQ (root->GetFocusDepth(), 0);
    }
}

TEST_F (ViewBase, ClicksReachTheEnabledViewUnderThePointAndMoveTheFocus)
{
    std::vector<std::string> log;
    std::unique_ptr<RecordingView> root (recording (log, "root", { 0, 0, 100, 100 }));
    auto* editor = recording (log, "editor", { 0, 0, 10, 10 }, true);
    auto* panel = recording (log, "panel", { 50, 50, 100, 100 });
    auto* off = recording (log, "off", { 60, 60, 70, 70 }, true, false);
    root->AddSubview (editor, false);
    root->AddSubview (panel, false);
    panel->AddSubview (off, false);
    root->SetPort (port);

    const auto onEditor = event (5, 5), onDisabled = event (65, 65);
    root->DispatchClick (&onEditor);
    EXPECT_EQ (root->GetFocusedView(), nullptr) << "an inactive view gives no focus";
    // Once active, the same click gives the editor the focus.
    root->Activate();
    root->DispatchClick (&onEditor);
    EXPECT_EQ (root->GetFocusedView(), editor);

    log.clear();
    // off is disabled, so the click goes to its enabled parent, panel. The editor is first ended
    // with cancel, not accept, and the focus is cleared.
    root->DispatchClick (&onDisabled);
    EXPECT_EQ (log, (std::vector<std::string> { "editor end cancel", "panel mouse" }));
    EXPECT_EQ (root->GetFocusedView(), nullptr);

    uint8_t handled = 1;
    const auto key = event (0, 0, 'x');
    // With nothing focused, the key is left unhandled and handled is reset to 0.
    root->DispatchKey (&key, &handled);
    EXPECT_EQ (handled, 0);
}

TEST_F (ViewBase, TrackingHilitesWhileInsideEndsOnReleaseAndIsBounded)
{
    std::vector<std::string> log;
    std::unique_ptr<RecordingView> button (recording (log, "b", { 0, 0, 10, 10 }));
    button->SetPort (port);
    const Point in { 5, 5 }, out { 50, 50 };
    // Scripted steps are {button down, point}: inside, inside, outside, inside, then released,
    // followed by one extra step.
    graphics().scriptMouse ({ { true, in }, { true, in }, { true, out }, { true, in }, { false, in }, { true, in } });

    const auto click = event (5, 5);
    // The hilite changes only when the point crosses the bounds, and each change is followed by a
    // redraw: hilite on the first inside step, nothing on the second, unhilite when out, hilite
    // back in, unhilite on release. The extra step stays unread.
    button->MouseDown (&click);
    EXPECT_EQ (log, (std::vector<std::string> { "b mouse", "b hilite", "b draw (0,0,10,10)", "b unhilite",
                                                "b draw (0,0,10,10)", "b hilite", "b draw (0,0,10,10)", "b unhilite",
                                                "b draw (0,0,10,10)" }));
    EXPECT_EQ (graphics().mouseSteps.size(), 1u) << "tracking read past the release";

    log.clear();
    // With kNoTrackingMessage, the click is handled without polling the mouse, so only MouseDown
    // itself logs.
    const auto scripted = event (5, 5, CPlugInView::kNoTrackingMessage);
    button->MouseDown (&scripted);
    EXPECT_EQ (log, (std::vector<std::string> { "b mouse" }));

    // A button that never comes up.
    graphics().mouseScripted = false;
    // trackingStepLimit bounds the loop: with the button never released, tracking reads the mouse
    // 25 times on top of 3 other reads, then returns.
    TheLibraryState().views.trackingStepLimit = 25;
    toolbox().setButtonDownPolls (INT_MAX);
    button->MouseDown (&click);
    EXPECT_EQ (toolbox().recorder.countOf ("ReadMousePoint"), 3u + 25u);
    drawn();
}

TEST_F (ViewBase, DraggingKeepsTheViewInsideItsParent)
{
    std::vector<std::string> log;
    std::unique_ptr<RecordingView> parent (recording (log, "parent", { 0, 0, 100, 100 }));
    auto* handle = recording (log, "handle", { 10, 10, 30, 30 });
    handle->SetDraggable (true);
    parent->AddSubview (handle, false);
    parent->SetPort (port);

    // The handle follows the mouse's offset from the click at (15,15) but is held inside the
    // parent with one pixel to spare. Moves of h 25 then 80 would put its right edge at 110, so it
    // stops at 99; a v move of -65 would put its top at -55, so it stops at 1, giving
    // (1,79,21,99).
    graphics().scriptMouse ({ { true, { 15, 40 } }, { true, { 15, 95 } }, { true, { -50, 95 } }, { false, { 0, 0 } } });
    const auto click = event (15, 15);
    handle->MouseDown (&click);

    EXPECT_EQ (boundsOf (*handle), "(1,79,21,99)");
    EXPECT_FALSE (handle->IsDragging());
    EXPECT_FALSE (handle->IsHilited());
    // The parent is told once for each of the three moves made while the button was down.
    EXPECT_EQ (std::count (log.begin(), log.end(), "parent dragged"), 3);
    drawn();
}

TEST_F (ViewBase, AMoveUncoversAHorizontalAndAVerticalStrip)
{
    // A destination rect, with the horizontal and vertical strips expected to be left bare when a
    // view moves there from `from`.
    struct Case
    {
        Rect to;
        const char* horizontal;
        const char* vertical;
    };
    const Rect from { 0, 0, 10, 10 };
    // The horizontal strip spans the old width over the rows no longer covered. The vertical strip
    // covers the remaining bare columns only over rows outside the horizontal strip, so the two
    // never overlap. Moving up and left, rows 7 to 10 are bare across the full width, and columns
    // 6 to 10 over rows 0 to 7. When the rects are apart, the whole old rect is the horizontal
    // strip and the vertical strip is empty.
    const std::vector<Case> cases {
        { { 20, 20, 30, 30 }, "(0,0,10,10)", "(0,0,0,0)" },  // apart: the old place
        { { 5, 0, 15, 10 }, "(0,0,5,10)", "(0,0,10,0)" },    // down
        { { -3, -4, 7, 6 }, "(7,0,10,10)", "(0,6,7,10)" },   // up and left
        { { 3, 4, 13, 14 }, "(0,0,3,10)", "(3,0,10,4)" },    // down and right
    };
    for (const auto& c : cases)
    {
        Rect horizontal, vertical;
        CPlugInView::UncoveredStrips (from, c.to, horizontal, vertical);
        EXPECT_EQ (text (horizontal), c.horizontal) << text (c.to);
        EXPECT_EQ (text (vertical), c.vertical) << text (c.to);
    }
}

TEST_F (ViewBase, ADeferralKeepsOtherPortsOutOfThePendingAreaAndRedrawsThemLastFirst)
{
    std::vector<std::string> log;
    std::unique_ptr<RecordingView> first (recording (log, "first", { 0, 0, 50, 50 }));
    std::unique_ptr<RecordingView> second (recording (log, "second", { 0, 0, 40, 40 }));
    std::unique_ptr<RecordingView> popup (recording (log, "popup", { 0, 0, 40, 40 }));
    auto* popupPort = graphics().newPort();
    first->SetPort (port);
    second->SetPort (port);
    popup->SetPort (popupPort);

    toolbox().setPortOrigin ({ 100, 100 });
    const Rect covered { 10, 10, 30, 30 };
    // While popupPort defers with the covered rect, each view on another port that is updated is
    // entered in the pending table.
    SetDeferredUpdate (popupPort, &covered);

    const Rect some { 0, 0, 15, 15 };
    first->Update (&some);
    second->Update (nullptr);
    // first is already pending, so updating it again keeps it at index 0 instead of adding it
    // twice.
    first->Update (nullptr);
    popup->Update (nullptr);
    EXPECT_EQ (FindPendingView (first.get()), 0);
    EXPECT_EQ (FindPendingView (second.get()), 1);
    EXPECT_EQ (FindPendingView (popup.get()), -1) << "the deferring port draws freely";

    // While deferred, a view's clip leaves the pending rectangle out.
    first->Focus (nullptr);
    // Focusing a pending view clips to its bounds with the covered rectangle cut out as a hole.
    const auto& clip = graphics().portState (port)->clip;
    EXPECT_EQ (text (clip.rect), "(0,0,50,50)");
    ASSERT_EQ (clip.holes.size(), 1u);
    EXPECT_EQ (text (clip.holes[0]), "(10,10,30,30)");
    first->Unfocus();

    log.clear();
    // Clearing the deferral redraws the pending views in reverse order of entry, each with its
    // full bounds, and empties the table.
    SetDeferredUpdate (nullptr, nullptr);
    EXPECT_EQ (log, (std::vector<std::string> { "second draw (0,0,40,40)", "first draw (0,0,50,50)" }));
    EXPECT_EQ (ThePendingViewTable().count, 0);
    drawn();
}

TEST_F (ViewBase, AHundredAndTwentyNinthPendingViewIsRefusedWithoutLeavingAFocus)
{
    auto* popupPort = graphics().newPort();
    const Rect covered { 0, 0, 10, 10 };
    SetDeferredUpdate (popupPort, &covered);

    std::vector<std::unique_ptr<CCustomView>> views;
    // One view more than the table can hold; all but the last fill it.
    for (int i = 0; i <= PendingViewTable::kCapacity; ++i)
    {
        views.emplace_back (makeView ({ 0, 0, 20, 20 }));
        views.back()->SetPort (port);
    }
    for (int i = 0; i < PendingViewTable::kCapacity; ++i)
        views[size_t (i)]->Update (nullptr);

    // The overflowing entry throws kErrCheckFailed, leaves no focus level on that view and leaves
    // the count at capacity.
    EXPECT_EQ (thrownCode ([&] { views.back()->Update (nullptr); }), kErrCheckFailed);
    EXPECT_EQ (views.back()->GetFocusDepth(), 0);
    EXPECT_EQ (ThePendingViewTable().count, PendingViewTable::kCapacity);

    SetDeferredUpdate (nullptr, nullptr);
    drawn();
}

TEST_F (ViewBase, ADeletedViewLeavesNoPointerToItselfBehind)
{
    std::vector<std::string> log;
    std::unique_ptr<RecordingView> root (recording (log, "root", { 0, 0, 100, 100 }));
    auto* panel = recording (log, "panel", { 0, 0, 50, 50 });
    auto* editor = recording (log, "editor", { 0, 0, 10, 10 }, true);
    root->AddSubview (panel, false);
    panel->AddSubview (editor, false);
    root->SetPort (port);
    root->Activate();
    const auto click = event (5, 5);
    // The click reaches editor through panel and focuses it; the editor then goes into the pending
    // table.
    root->DispatchClick (&click);
    ASSERT_EQ (root->GetFocusedView(), editor);

    auto* popupPort = graphics().newPort();
    const Rect covered { 0, 0, 10, 10 };
    SetDeferredUpdate (popupPort, &covered);
    editor->Update (nullptr);
    ASSERT_EQ (FindPendingView (editor), 0);

    // Deleting panel takes editor with it. Root's subview list empties, root's focus is cleared
    // and the pending entry is removed, so the later deferral clear and key dispatch reach no
    // deleted view.
    delete panel;
    EXPECT_EQ (root->GetFirstSubview(), nullptr);
    EXPECT_EQ (root->GetFocusedView(), nullptr);
    EXPECT_EQ (FindPendingView (editor), -1);

    SetDeferredUpdate (nullptr, nullptr);
    uint8_t handled = 1;
    const auto key = event (0, 0, 9);
    // A tab with no focus left is unhandled.
    root->DispatchKey (&key, &handled);
    EXPECT_EQ (handled, 0);
    drawn();
}

TEST_F (ViewBase, ColourSchemesFollowHiliteAndControlHighlight)
{
    // Reports a control highlight whenever highlight is 0 or more, giving highlight as the colour.
    struct Highlighted : CCustomView
    {
        int16_t highlight = -1;
        bool IsControlHighlighted() override { return highlight >= 0; }
        void GetControlHighlight (int16_t* colour, int16_t* detail, uint8_t* name) override
        {
            *colour = highlight;
            *detail = 0;
            name[0] = 0;
        }
    };
    Highlighted view;
    view.SetPlate (false, 4, 0);
    // Cases are {highlight colour, hilited, expected scheme}. With no highlight, the plate's
    // scheme 4 stands. Colours 0 to 3 give 2, 5, 3 and 6, an out-of-range 7 falls back to 4, and
    // hilited with colour 0 gives 1.
    const std::vector<std::tuple<int16_t, bool, int16_t>> cases {
        { -1, false, 4 }, { 0, false, 2 }, { 1, false, 5 }, { 2, false, 3 }, { 3, false, 6 }, { 7, false, 4 }, { 0, true, 1 },
    };
    for (auto [highlight, hilited, scheme] : cases)
    {
        view.highlight = highlight;
        view.SetHilited (hilited);
        EXPECT_EQ (view.GetColorScheme(), scheme) << highlight << " " << hilited;
    }
    // SetPlate(true, 7, 0) is refused with kErrCheckFailed.
    EXPECT_EQ (thrownCode ([&] { view.SetPlate (true, 7, 0); }), kErrCheckFailed);
}

TEST_F (ViewBase, SharedPatternsLoadOnceAndGoWithTheLastCustomView)
{
    // Two "ppat" resources back the shared patterns.
    addResource ("ppat", 1001, "p");
    addResource ("ppat", 1002, "q");
    {
        auto first = std::make_unique<CCustomView>();
        auto second = std::make_unique<CCustomView>();
        // Two custom views cause only two loads in all, one per pattern, while sharedPatternUses
        // counts the live views.
        EXPECT_EQ (graphics().livePatternCount(), 2u);
        EXPECT_EQ (toolbox().recorder.countOf ("GetPixelPattern"), 2u);
        EXPECT_EQ (TheLibraryState().views.sharedPatternUses, 2);

        // A plate draws its background over the shared pattern of its scheme.
        first->SetBounds ({ 0, 0, 10, 10 });
        // As a plate, scheme 0 draws over pattern 1001 and scheme 3 over pattern 1002.
        first->SetPlate (true, 0, 0);
        EXPECT_EQ (first->GetBackPattern(), TheLibraryState().views.sharedPattern1001);
        first->SetPlate (true, 3, 0);
        EXPECT_EQ (first->GetBackPattern(), TheLibraryState().views.sharedPattern1002);

        // The patterns stay while any custom view is alive. They are disposed when the last one
        // goes, with no bad disposal.
        first.reset();
        EXPECT_EQ (graphics().livePatternCount(), 2u);
    }
    EXPECT_EQ (graphics().livePatternCount(), 0u);
    EXPECT_EQ (graphics().badPatternDisposals(), 0u);
    EXPECT_EQ (TheLibraryState().views.sharedPatternUses, 0);
}

namespace
{
// A view that can show a control, as the control views are.
struct BindingView : CCustomView, IControlBinding
{
    // The key and enabled state are answered from CPlugInView so the binding and the view agree;
    // the other members give fixed answers.
    uint32_t GetKey() override { return CPlugInView::GetKey(); }
    bool IsEnabled() override { return CPlugInView::IsEnabled(); }
    IControlBinding* GetParentBinding() override { return nullptr; }
    bool IsProcessControl() override { return true; }
    int32_t GetControlIndex() override { return 3; }
    void BindToProcess (CProcess*, int32_t, bool) override {}
    void UpdateEditors() override {}
    bool IsControlHighlighted() override { return false; }
    void SetControlHighlighted (bool) override {}
    void GetControlHighlight (int16_t*, int16_t*, uint8_t*) override {}
    void SetControlHighlight (int16_t, int16_t, const uint8_t*) override {}
};
} // namespace

TEST_F (ViewBase, AnInstancesViewTreeAnswersThroughTheViewSeam)
{
    // ProcessView refuses a null root with kErrNullPointer.
    EXPECT_EQ (thrownCode ([] { ProcessView view (nullptr); }), kErrNullPointer);

    auto* root = makeView ({ 0, 0, 100, 300 });
    auto* plain = makeView ({ 0, 0, 10, 10 });
    auto* knob = makeView<BindingView> ({ 20, 20, 40, 40 });
    knob->CPlugInView::SetKey (orq::fourCC ("knob"));
    root->AddSubview (plain, false);
    root->AddSubview (knob, false);
    ProcessView view (root);

    // SetPort reaches the whole tree, not just root.
    view.SetPort (port);
    EXPECT_EQ (root->GetPort(), port);
    EXPECT_EQ (knob->GetPort(), port);
    Rect bounds {};
    view.GetBounds (&bounds);
    EXPECT_EQ (text (bounds), "(0,0,100,300)");

    // CountChildren counts root's direct subviews, but GetChild and the find methods answer only
    // views that are IControlBinding. They give null for plain views and for out-of-range indexes.
    EXPECT_EQ (view.CountChildren(), 2);
    EXPECT_EQ (view.GetChild (0), nullptr) << "a plain view shows no control";
    EXPECT_EQ (view.GetChild (1), static_cast<IControlBinding*> (knob));
    EXPECT_EQ (view.GetChild (2), nullptr);
    EXPECT_EQ (view.FindViewByKey (orq::fourCC ("knob")), static_cast<IControlBinding*> (knob));
    EXPECT_EQ (view.FindSubviewAt ({ 30, 30 }), static_cast<IControlBinding*> (knob));
    EXPECT_EQ (view.FindSubviewAt ({ 5, 5 }), nullptr);

    // Moves the tree by h 10 and v 5: knob {20,20,40,40} becomes (25,30,45,50).
    view.OffsetInvalidating (10, 5);
    EXPECT_EQ (boundsOf (*knob), "(25,30,45,50)");
    view.Activate();
    EXPECT_TRUE (knob->IsActive());
    Rect area { 0, 0, 10, 10 };
    view.Update (&area);
    // An update through ProcessView leaves no focus level on root.
    EXPECT_EQ (root->GetFocusDepth(), 0);
    drawn();
}
