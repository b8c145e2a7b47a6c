/*
 * Tests for the display views: the inverse plate with grips, static text, icons, pictures and the
 * shared picture cache. Each view is drawn alone through the fixture's port and checked against
 * the drawing log the test graphics keep. The draw helper empties the log, gives the view the port
 * and updates it, so each comparison sees only that view's output. Later calls to drawn() read
 * what a property change redrew. The picture tests also follow the cache's entry counts, reference
 * counts and allocated blocks, and check that the library-wide cache lives only as long as some
 * picture view does.
 */
#include "tests/rtas/views/ViewTestSupport.h"

#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/views/CCachedPictureManager.h"
#include "formats/rtas/views/CIconView.h"
#include "formats/rtas/views/CPictureView.h"
#include "formats/rtas/views/CStaticTextView.h"

using namespace rtas;
using rtas_test::makeView;
using rtas_test::thrownCode;

namespace
{
using Lines = std::vector<std::string>;

// Fixture over WithViews that adds draw(). The port, drawn() and graphics() come from the base.
class DisplayViews : public rtas_test::WithViews
{
protected:
    // Draws the view alone in the port and answers what it drew.
    Lines draw (CPlugInView& view)
    {
        // This first drawn() call throws away whatever earlier steps logged, so the second call
        // returns only this update's lines.
        drawn();
        view.SetPort (port);
        // A null rectangle updates the whole view, which is why every case can compare a complete
        // drawing.
        view.Update (nullptr);
        return drawn();
    }
};

// A 12 by 12 custom view set up as an inverse plate with horizontal grips, for the bevel test.
struct InversePlate : CCustomView
{
    InversePlate()
    {
        SetBounds ({ 0, 0, 12, 12 });
        inversePlate = 1;
        SetPlate (true, 2, kHorizontalGrips);
    }
};
} // namespace

// The expected log opens with the interior paint from 3 to 10, then the frame and grip lines in
// five colour groups. Each line's pen colour is appended, so a line in the wrong colour fails as
// surely as one at the wrong place.
TEST_F (DisplayViews, AnInversePlateWithGripsDrawsItsBevelInTheSchemesColours)
{
    InversePlate plate;
    // The colour suffixes exactly as the log writes them. Each expected bevel line is its
    // coordinates plus one of these five pens.
    const std::string shadow = " fore=6666,0000,0000", dark = " fore=FFFF,3333,3333", mid = " fore=FFFF,6666,6666",
                      light = " fore=FFFF,9999,9999", lightest = " fore=FFFF,CCCC,CCCC";
    EXPECT_EQ (draw (plate), (Lines {
        "paint (3,3,10,10) fore=FFFF,9999,9999",
        "line (0,10)-(0,0)" + shadow, "line (0,0)-(10,0)" + shadow,
        "line (4,4)-(8,4)" + shadow, "line (8,4)-(8,3)" + shadow, "line (4,7)-(8,7)" + shadow, "line (8,7)-(8,6)" + shadow,
        "line (1,9)-(1,1)" + dark, "line (1,1)-(9,1)" + dark,
        "line (0,11)-(2,9)" + mid, "line (2,9)-(2,2)" + mid, "line (2,2)-(9,2)" + mid, "line (9,2)-(11,0)" + mid,
        "line (3,4)-(3,3)" + mid, "line (3,3)-(7,3)" + mid, "line (3,7)-(3,6)" + mid, "line (3,6)-(7,6)" + mid,
        "line (2,10)-(10,10)" + light, "line (10,10)-(10,2)" + light,
        "line (1,11)-(11,11)" + lightest, "line (11,11)-(11,1)" + lightest,
    }));
    // The plate changes the foreground for every bevel group. It must leave the port's pen as it
    // found it, or the host's later drawing would inherit the last bevel colour.
    EXPECT_EQ (rtas_host::colourText (graphics().portState (port)->fore), "0000,0000,0000") << "the pen colour is put back";
}

TEST_F (DisplayViews, StaticTextDrawsABoxOrWholeLinesJustifiedInItsRectangle)
{
    // One row per layout: the view's bounds, its justification, the text, and the log lines
    // expected after the first background erase.
    struct Case
    {
        Rect bounds;
        int16_t justification;
        const char* text;
        Lines drawing; // after the background
    };
    // The suffix the log adds to text drawn with the view's font, size, face and colour.
    const std::string font = " font=3 size=9 face=0 fore=0000,0000,2222";
    // In 100-pixel-wide bounds the inner span is 3 to 97, which is 94 pixels. 'Gain' takes 24
    // pixels, 6 per character, leaving 70. Right justification (-1) therefore starts at 3 + 70 =
    // 73, and centring starts at 3 + 35 = 38 and ends at 62. At width 26 the span is 3 to 23, 20
    // pixels, so 3 characters (18 pixels) fit, ending at 21. At width 8 the 2-pixel span holds
    // none.
    const std::vector<Case> cases {
        // Inner height 10 = ascent 7 + descent 2 + leading 1: one line high, the boxed drawing.
        { { 0, 0, 16, 100 }, 0, "Gain", { "textbox 'Gain' (3,3,13,97) just=0" } },
        // One pixel lower: a single line from 2 pixels higher, 70 pixels of spare on the left.
        { { 0, 0, 15, 100 }, -1, "Gain", { "erase (1,3,11,73) back=8888,8888,8888 pattern=none",
                                            "erase (1,3,11,97) back=8888,8888,8888 pattern=none",
                                            "text 'Gain' at (73,9)" + font } },
        // Centred: 35 each side.
        { { 0, 0, 15, 100 }, 1, "Gain", { "erase (1,3,11,38) back=8888,8888,8888 pattern=none",
                                           "erase (1,62,11,97) back=8888,8888,8888 pattern=none",
                                           "erase (1,3,11,97) back=8888,8888,8888 pattern=none",
                                           "text 'Gain' at (38,9)" + font } },
        // Too narrow for the whole text: cut to what fits (3 characters in 20 pixels).
        { { 0, 0, 15, 26 }, -2, "Gain", { "erase (1,21,11,23) back=8888,8888,8888 pattern=none",
                                           "erase (1,3,11,23) back=8888,8888,8888 pattern=none",
                                           "text 'Gai' at (3,9)" + font } },
        // Not even one character fits: nothing.
        { { 0, 0, 15, 8 }, 0, "Gain", {} },
    };
    // A fresh view per case keeps one case's text and justification from carrying into the next.
    for (const auto& c : cases)
    {
        auto view = std::make_unique<CStaticTextView>();
        view->SetBounds (c.bounds);
        view->SetJustification (c.justification);
        view->SetTextString (c.text);
        auto lines = draw (*view);
        ASSERT_FALSE (lines.empty());
        // Every case, including the one that draws no text, first erases the whole bounds in the
        // background colour.
        EXPECT_EQ (lines.front(), "erase " + rtas_host::rectText (c.bounds) + " back=8888,8888,8888 pattern=none");
        EXPECT_EQ (Lines (lines.begin() + 1, lines.end()), c.drawing) << rtas_host::rectText (c.bounds);

        // Whatever the layout did, the port's font and size must be back at 0 and the text mode at
        // 8 after the update, so the host's own text is unaffected.
        const auto* state = graphics().portState (port);
        EXPECT_EQ (state->font, 0);
        EXPECT_EQ (state->size, 0);
        EXPECT_EQ (state->textMode, 8) << "text mode put back to the focus's";
    }
}

// Line metrics of all zeros, apart from the third field at 6, together with a 5-pixel-high view,
// leave the layout with a negative inner height. It must still finish and draw nothing but the
// background.
TEST_F (DisplayViews, TextLayoutSurvivesZeroLineMetrics)
{
    graphics().fontMetrics = { 0, 0, 6, 0 };
    auto view = std::make_unique<CStaticTextView>();
    view->SetBounds ({ 0, 0, 5, 100 }); // inner height -1
    view->SetTextString ("Gain");
    const auto lines = draw (*view);
    EXPECT_EQ (lines.size(), 1u) << "only the background";
}

// SetTextString redraws only for a changed string. The same text a second time logs nothing. Text
// past 255 characters is cut to what the length byte can count, and GetText copies no more than
// the array it is given can hold.
TEST_F (DisplayViews, StaticTextTakesNewTextOnlyWhenItDiffersAndKeepsItWithinTheLengthByte)
{
    std::vector<std::string> updates;
    auto view = std::make_unique<CStaticTextView>();
    view->SetBounds ({ 0, 0, 30, 100 });
    view->SetPort (port);
    view->SetTextString ("abc");
    // drawn() both reads and empties the log, so first holds only what setting "abc" redrew.
    const auto first = drawn();
    view->SetTextString ("abc");
    EXPECT_TRUE (drawn().empty());
    EXPECT_FALSE (first.empty());

    view->SetTextString (std::string (300, 'x').c_str());
    // GetText writes a length-prefixed string, so copy[0] is the length byte: 300 characters come
    // back as 255.
    uint8_t copy[256];
    view->GetText (copy);
    EXPECT_EQ (copy[0], 255);
    // An 8-byte array holds the length byte plus 7 characters, so the copy is cut to 7 'x's.
    uint8_t small[8];
    view->GetText (small);
    EXPECT_EQ (rtas_test::characters (small), "xxxxxxx");
    // Empties the log so nothing drawn by this test stays in it.
    drawn();
}

// With no clipboard text the result is an empty length-prefixed string. A 400-character clipboard
// is cut to a length byte of 255.
TEST_F (DisplayViews, ClipboardTextIsReadUpTo255Characters)
{
    CStaticTextView view;
    uint8_t text[256];
    view.GetTextFromClipboard (text);
    EXPECT_EQ (text[0], 0);

    graphics().setClipboardText ("Brastow");
    view.GetTextFromClipboard (text);
    EXPECT_EQ (rtas_test::characters (text), "Brastow");

    graphics().setClipboardText (std::string (400, 'y'));
    view.GetTextFromClipboard (text);
    EXPECT_EQ (text[0], 255);
}

// GetTextFrame rewrites the rectangle it is handed, so in holds the result after the call. A
// 17-high field gives rows 1 to 14, while a 30-high field moves the frame's top down to 8. Both
// keep 1 pixel in on the left and 3 on the right of 50.
TEST_F (DisplayViews, TextFramesMoveDownInTallFields)
{
    CStaticTextView view;
    for (auto [in, out] : { std::pair<Rect, const char*> { { 0, 0, 17, 50 }, "(1,1,14,47)" },
                            std::pair<Rect, const char*> { { 0, 0, 30, 50 }, "(8,1,34,47)" } })
    {
        view.GetTextFrame (&in);
        EXPECT_EQ (rtas_host::rectText (in), out);
    }
}

// The same id is set twice before drawing, and one icon is drawn. Afterwards no resource stays
// live, so the icon is held apart from the resource file. An id with no resource draws nothing,
// and 40000 is refused with kErrCheckFailed.
TEST_F (DisplayViews, AnIconViewDrawsItsDetachedIconAndFreesIt)
{
    addResource ("ICON", 5, "icon5");
    auto view = std::make_unique<CIconView>();
    view->SetBounds ({ 0, 0, 32, 32 });
    view->SetIconID (5);
    view->SetIconID (5);
    EXPECT_EQ (draw (*view), (Lines { "icon 'icon5' (0,0,32,32)" }));
    EXPECT_EQ (toolbox().liveResourceCount(), 0u) << "detached from the resource file";

    view->SetIconID (6); // missing: draws nothing
    EXPECT_TRUE (draw (*view).empty());
    EXPECT_EQ (thrownCode ([&] { view->SetIconID (40000); }), kErrCheckFailed);
    // Setting a valid id after the refused call shows the view still accepts ids.
    view->SetIconID (5);
}

TEST_F (DisplayViews, APictureViewShowsThePictureOfItsState)
{
    addResource ("PICT", 128, "normal");
    addResource ("PICT", 129, "clicked");
    addResource ("PICT", 130, "disabled");
    auto view = std::make_unique<CPictureView>();
    view->SetBounds ({ 0, 0, 20, 40 });
    view->SetEnabled (true);
    view->SetPicture (CPictureView::kNormal, 128);
    EXPECT_EQ (draw (*view), (Lines { "picture 'normal' (0,0,20,40)" }));

    // With only a normal picture, every state shows it.
    view->SetHilited (true);
    view->SetEnabled (false);
    // Each of the two property changes redrew once. With only the normal picture set, both the
    // hilited and the disabled state fall back to it.
    EXPECT_EQ (drawn(), (Lines { "picture 'normal' (0,0,20,40)", "picture 'normal' (0,0,20,40)" }));

    view->SetPicture (CPictureView::kClicked, 129);
    view->SetPicture (CPictureView::kDisabled, 130);
    view->SetEnabled (true);
    // With all three pictures set, enabled and hilited shows the clicked picture, unhilited shows
    // the normal one, and disabled shows the disabled one.
    EXPECT_EQ (drawn(), (Lines { "picture 'clicked' (0,0,20,40)" }));
    view->SetHilited (false);
    EXPECT_EQ (drawn(), (Lines { "picture 'normal' (0,0,20,40)" }));
    view->SetEnabled (false);
    EXPECT_EQ (drawn(), (Lines { "picture 'disabled' (0,0,20,40)" }));

    EXPECT_EQ (view->GetPictureID (CPictureView::kClicked), 129);
    // State indexes outside the three states are refused on both sides: 3 above and -1 below, for
    // setting and for reading alike.
    EXPECT_EQ (thrownCode ([&] { view->SetPicture (3, 128); }), kErrCheckFailed);
    EXPECT_EQ (thrownCode ([&] { view->GetPictureID (-1); }), kErrCheckFailed);

    // Clearing the clicked picture with -1 adds one invalid region per call, even when the picture
    // is already -1. Two calls give two more regions.
    const auto invalidated = graphics().portState (port)->invalid.size();
    view->SetPicture (CPictureView::kClicked, -1);
    view->SetPicture (CPictureView::kClicked, -1);
    EXPECT_EQ (view->GetPictureID (CPictureView::kClicked), -1);
    EXPECT_EQ (graphics().portState (port)->invalid.size(), invalidated + 2);
}

// For every id the cache holds the picture itself and, when id + 10000 still fits in 16 bits and
// is not -1, one companion entry. 22767 + 10000 = 32767 fits, but 22768 would need 32768. -10001 +
// 10000 = -1 is excluded, while -32768 gives -22768 and so has a companion.
TEST_F (DisplayViews, EverySixteenBitPictureIdIsTakenWithACompanionWhereItsIdFits)
{
    struct Case
    {
        int16_t id;
        bool companion; // id + 10000 is a 16-bit id other than -1
    };
    for (const auto& c : std::vector<Case> { { 128, true }, { 22767, true }, { 22768, false }, { 30000, false },
                                             { 32767, false }, { -2, true }, { -10001, false }, { -32768, true } })
    {
        const auto name = "p" + std::to_string (c.id);
        addResource ("PICT", c.id, name);
        auto view = std::make_unique<CPictureView>();
        view->SetBounds ({ 0, 0, 20, 40 });
        view->SetEnabled (true);
        // thrownCode answers 0 when nothing is thrown, so each of these 16-bit ids must be
        // accepted.
        EXPECT_EQ (thrownCode ([&] { view->SetPicture (CPictureView::kNormal, c.id); }), 0) << c.id;
        EXPECT_EQ (view->GetPictureID (CPictureView::kNormal), c.id);
        EXPECT_EQ (TheLibraryState().views.pictureManager->GetPictureCount(), c.companion ? 2 : 1) << c.id;
        EXPECT_EQ (draw (*view), (Lines { "picture '" + name + "' (0,0,20,40)" }));
        // The port is taken from the view before the view is destroyed at the end of the
        // iteration.
        view->SetPort (nullptr);
    }
}

// Two GetPicture calls for 128 return one object with a count of 2 and a single allocated block.
// Releasing a picture the manager never handed out changes nothing. The entry and its block go
// when the count reaches zero.
TEST_F (DisplayViews, CachedPicturesAreSharedByIdAndDeletedWithTheirLastHolder)
{
    addResource ("PICT", 128, "p128");
    CCachedPictureManager manager;
    EXPECT_EQ (manager.FindPicture (128), nullptr);
    auto* first = manager.GetPicture (128);
    first->Load (128);
    auto* second = manager.GetPicture (128);
    EXPECT_EQ (first, second);
    EXPECT_EQ (first->GetRefCount(), 2);
    EXPECT_EQ (toolbox().liveBlockCount(), 1u);

    // A picture made outside the manager, used to show that an unknown pointer is ignored on
    // release.
    CCachedPicture stranger;
    manager.ReleasePicture (&stranger);
    manager.ReleasePicture (first);
    EXPECT_EQ (manager.GetPictureCount(), 1);
    EXPECT_EQ (first->GetRefCount(), 1);
    manager.ReleasePicture (first);
    EXPECT_EQ (manager.GetPictureCount(), 0);
    EXPECT_EQ (toolbox().liveBlockCount(), 0u);

    // On its own the stranger releases to 0. Loading an id with no resource leaves its id at -1,
    // and drawing it logs nothing.
    EXPECT_EQ (stranger.Release(), 0);
    stranger.Load (999);
    EXPECT_EQ (stranger.GetResourceID(), -1);
    const Rect frame { 0, 0, 5, 5 };
    stranger.Draw (&frame);
    EXPECT_TRUE (drawn().empty());
}

// The library-wide cache is made with picture views and outlives any single one of them. It goes
// only when the last picture view does.
TEST_F (DisplayViews, ThePictureCacheOutlivesEveryPictureView)
{
    addResource ("PICT", 128, "p128");
    auto empty = std::make_unique<CPictureView>();
    auto holder = std::make_unique<CPictureView>();
    holder->SetPicture (0, 128);
    auto* manager = TheLibraryState().views.pictureManager;
    ASSERT_NE (manager, nullptr);

    holder.reset(); // its pictures go, the cache stays for the other view
    EXPECT_EQ (TheLibraryState().views.pictureManager, manager);
    empty->SetPicture (0, 128);
    EXPECT_EQ (empty->GetPictureID (0), 128);

    empty.reset();
    // With the last picture view gone the library state's cache pointer is null again.
    EXPECT_EQ (TheLibraryState().views.pictureManager, nullptr);
}
