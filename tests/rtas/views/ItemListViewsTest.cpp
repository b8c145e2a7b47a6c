// Item-list and dialog views: children built from hand-made item lists and
// dialog templates, malformed resources refused, the description list,
// scroll controls bound by key and scrolling the contents.

#include "tests/rtas/effect/EffectTestSupport.h"
#include "tests/rtas/process/ProcessModelTestSupport.h"
#include "tests/rtas/views/ViewTestSupport.h"

#include "formats/rtas/process/ControlValueScaling.h"
#include "formats/rtas/views/CIconView.h"
#include "formats/rtas/views/CItemListView.h"
#include "formats/rtas/views/CMacControlView.h"
#include "formats/rtas/views/CPictureView.h"
#include "formats/rtas/views/CScrollControlView.h"
#include "formats/rtas/views/CStaticTextView.h"
#include "formats/rtas/process/ModuleServices.h"
#include "formats/rtas/views/ProcessView.h"

#include <climits>
#include <typeinfo>

using namespace rtas;
using rtas_test::applyDescription;
using rtas_test::thrownCode;

namespace
{
using Bytes = std::vector<uint8_t>;

// One dialog item as itemList lays it out: its rectangle, its kind byte and its data.
struct Item
{
    Rect rect;
    uint8_t type;
    Bytes data;
};

// Writes the id low byte first: 300 (0x012C) becomes 0x2C, 0x01.
Bytes idData (int16_t id) { return Bytes { uint8_t (id & 0xFF), uint8_t (uint16_t (id) >> 8) }; }
Bytes textData (const std::string& text) { return Bytes (text.begin(), text.end()); }

// An item list as the host's resource service delivers it.
Bytes itemList (const std::vector<Item>& items, int16_t countField = INT16_MIN)
{
    Bytes bytes (2);
    // The 2-byte header holds the item count minus one, so 8 items give 7. INT16_MIN means compute
    // it, which lets a test pass any other count, corrupt ones included.
    const int16_t count = countField != INT16_MIN ? countField : int16_t (items.size() - 1);
    std::memcpy (bytes.data(), &count, 2);
    for (const auto& item : items)
    {
        // Each item begins with 14 bytes: 4 left zero, the rectangle at 4 to 11, the kind at 12
        // and the data length at 13.
        Bytes one (14);
        std::memcpy (one.data() + 4, &item.rect, 8);
        one[12] = item.type;
        one[13] = uint8_t (item.data.size());
        one.insert (one.end(), item.data.begin(), item.data.end());
        // Odd-length data gets one zero pad byte so the next item starts at an even offset. 'Off'
        // takes 3 bytes plus the pad.
        if (item.data.size() % 2 == 1)
            one.push_back (0);
        bytes.insert (bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// A 20-byte dialog template with the window rectangle at bytes 0 to 7 and the item list id at 18
// and 19. The other bytes stay zero.
Bytes dialogTemplate (Rect window, int16_t itemListId)
{
    Bytes bytes (20);
    std::memcpy (bytes.data(), &window, 8);
    std::memcpy (bytes.data() + 18, &itemListId, 2);
    return bytes;
}

// Names each direct child in order, adding '(off)' when the child is disabled, so one string
// describes a whole list.
std::string kindsOf (const CPlugInView& view)
{
    std::string kinds;
    for (auto* child = view.GetFirstSubview(); child != nullptr; child = child->GetNextSibling())
    {
        // typeid on the dereferenced child gives its dynamic type. Only exact matches get a short
        // name; any other type shows the implementation's type name.
        const auto& type = typeid (*child);
        kinds += type == typeid (CStaticTextView) ? "text" : type == typeid (CPictureView) ? "picture"
               : type == typeid (CIconView) ? "icon" : type == typeid (CButtonView) ? "button"
               : type == typeid (CCheckBoxView) ? "checkbox" : type == typeid (CResControlView) ? "template"
               : type == typeid (CPlugInView) ? "user" : type.name();
        kinds += child->IsEnabled() ? " " : "(off) ";
    }
    return kinds;
}

class ItemListViews : public rtas_test::WithViews
{
protected:
    // Adds raw bytes as a resource of the plug-in's resource file, with an empty name.
    void addResource (const char (&type)[5], int16_t id, const Bytes& data)
    {
        toolbox().addResource (kResourceFile, orq::fourCC (type), id, "", data);
    }
};
} // namespace

// The template's window 40,60,240,360 becomes bounds (0,0,200,300): its size, placed at the
// origin. By the expected string, kind 8 is text and 0x88 is disabled text, 4 a button, 5 a
// checkbox, 32 an icon, 64 a picture, 0 a user item and 7 a template control.
TEST_F (ItemListViews, ADialogTakesItsSizeFromItsTemplateAndBuildsEveryItem)
{
    addResource ("DLOG", 1, dialogTemplate ({ 40, 60, 240, 360 }, 128));
    addResource ("DITL", 128, itemList ({
        { { 10, 10, 30, 90 }, 8, textData ("Gain") },
        { { 40, 10, 60, 90 }, 0x88, textData ("Off") },       // odd length: a pad byte follows
        { { 70, 10, 90, 90 }, 4, textData ("OK") },
        { { 70, 100, 90, 190 }, 5, textData ("Loud") },
        { { 100, 10, 132, 42 }, 32, idData (300) },
        { { 100, 50, 140, 90 }, 64, idData (200) },
        { { 150, 10, 170, 90 }, 0, {} },
        { { 150, 100, 170, 190 }, 7, idData (131) },
    }));
    CDialogView dialog;
    dialog.Initialize();
    EXPECT_EQ (rtas_host::rectText (dialog.Bounds()), "(0,0,200,300)");
    EXPECT_FALSE (dialog.IsEnabled()) << "clicks go to the items";
    EXPECT_EQ (kindsOf (dialog), "text text(off) button checkbox icon picture user template ");
    EXPECT_EQ (rtas_host::rectText (dialog.GetFirstSubview()->GetNextSibling()->Bounds()), "(40,10,60,90)");
    // Building the dialog leaves neither the template nor the list loaded.
    EXPECT_EQ (toolbox().liveResourceCount(), 0u);
}

// The user item (0 to 100) encloses the text item (10 to 20), so the text becomes its child. Both
// are moved by the list's own top-left 5,7, so 10 becomes 15 and 17. A count field of 1 means two
// items.
TEST_F (ItemListViews, ItemsBecomeAbsoluteAndNestInsideEnclosingItems)
{
    addResource ("DITL", 130, itemList ({
        { { 0, 0, 100, 100 }, 0, {} },
        { { 10, 10, 20, 20 }, 8, textData ("in") },
    }, 1));
    CItemListView list;
    list.SetBounds ({ 5, 7, 105, 107 });
    list.SetItemListID (130);
    list.Initialize();
    auto* outer = list.GetFirstSubview();
    ASSERT_NE (outer, nullptr);
    EXPECT_EQ (outer->GetNextSibling(), nullptr);
    EXPECT_EQ (rtas_host::rectText (outer->Bounds()), "(5,7,105,107)");
    ASSERT_NE (outer->GetFirstSubview(), nullptr) << "the text lies inside the user item";
    EXPECT_EQ (rtas_host::rectText (outer->GetFirstSubview()->Bounds()), "(15,17,25,27)");

    CItemListView empty;
    // With no list id set, Initialize builds nothing, and GetContentBounds overwrites the
    // rectangle with an empty one.
    empty.Initialize();
    EXPECT_EQ (empty.GetFirstSubview(), nullptr) << "no item list, no items";
    Rect content { 1, 2, 3, 4 };
    empty.GetContentBounds (&content);
    EXPECT_EQ (rtas_host::rectText (content), "(0,0,0,0)");

    // A count field of 0 means a single item.
    addResource ("DITL", 131, itemList ({ { { 0, 0, 10, 10 }, 8, textData ("one") } }, 0));
    CItemListView one;
    one.SetItemListID (131);
    one.Initialize();
    EXPECT_EQ (kindsOf (one), "text ");
}

TEST_F (ItemListViews, ShortOrCorruptResourcesAreRefused)
{
    const Bytes goodItem = itemList ({ { { 0, 0, 10, 10 }, 8, textData ("ab") } });
    // The good list is 2 + 14 + 2 = 18 bytes. Dropping the last byte cuts the item's data short,
    // and 10 bytes end inside the item's 14-byte header.
    Bytes truncated = goodItem;
    truncated.resize (truncated.size() - 1);
    Bytes cutHeader = goodItem;
    cutHeader.resize (10);
    struct Case
    {
        const char* what;
        Bytes list;
        int32_t code;
    };
    const std::vector<Case> cases {
        { "an unknown item kind", itemList ({ { { 0, 0, 10, 10 }, 0x44, {} } }), kErrCheckFailed },
        { "a kind above 64", itemList ({ { { 0, 0, 10, 10 }, 0x7C, {} } }), kErrCheckFailed },
        { "more items counted than held", itemList ({ { { 0, 0, 10, 10 }, 8, textData ("ab") } }, 2), kErrCheckFailed },
        { "item data past the end", truncated, kErrCheckFailed },
        { "an item header past the end", cutHeader, kErrCheckFailed },
        { "no count", Bytes { 0 }, kErrCheckFailed },
        { "a negative count", itemList ({}, -5), kErrCheckFailed },
        { "an icon without its id", itemList ({ { { 0, 0, 10, 10 }, 32, Bytes { 1 } } }), kErrCheckFailed },
        { "a template control without its id", itemList ({ { { 0, 0, 10, 10 }, 7, {} } }), kErrCheckFailed },
    };
    // Each case gets its own id, starting at 200, so no earlier case's resource is read again.
    int16_t id = 200;
    for (const auto& c : cases)
    {
        addResource ("DITL", id, c.list);
        CItemListView list;
        list.SetItemListID (id++);
        EXPECT_EQ (thrownCode ([&] { list.Initialize(); }), c.code) << c.what;
    }

    // A missing list or template gives kErrNullPointer. A template shorter than 20 bytes gives
    // kErrCheckFailed.
    CItemListView missingList;
    missingList.SetItemListID (999);
    EXPECT_EQ (thrownCode ([&] { missingList.Initialize(); }), kErrNullPointer);
    CDialogView missingTemplate;
    missingTemplate.SetDialogResourceID (999);
    EXPECT_EQ (thrownCode ([&] { missingTemplate.Initialize(); }), kErrNullPointer);
    addResource ("DLOG", 5, Bytes (12));
    CDialogView shortTemplate;
    shortTemplate.SetDialogResourceID (5);
    EXPECT_EQ (thrownCode ([&] { shortTemplate.Initialize(); }), kErrCheckFailed);
}

// The list clause takes an id with either no scroll keys or both. An empty clause, a missing one
// or a single key gives kErrNullPointer. A key in the id's place, a third key, a number as a key,
// or an id too large for 16 bits such as 70000 gives kErrCheckFailed.
TEST_F (ItemListViews, TheDescriptionNamesTheListAndBothScrollKeys)
{
    struct Case
    {
        const char* list;
        int32_t code;
    };
    for (const auto& c : std::vector<Case> { { "(130)", 0 }, { "(130 'hscr' 'vscr')", 0 }, { "()", kErrNullPointer },
                                             { "", kErrNullPointer }, { "(130 'hscr')", kErrNullPointer },
                                             { "('hscr')", kErrCheckFailed }, { "(130 'hscr' 'vscr' 'more')", kErrCheckFailed },
                                             { "(130 5 'vscr')", kErrCheckFailed }, { "(70000)", kErrCheckFailed } })
    {
        CItemListView list;
        EXPECT_EQ (applyDescription (list, std::string ("! ItemList (('list') ") + c.list + ")"), c.code) << c.list;
    }
    CItemListView list;
    ASSERT_EQ (applyDescription (list, "! ItemList (('list') (130 'hscr' 'vscr'))"), 0);
    EXPECT_EQ (list.GetItemListID(), 130);
}

TEST_F (ItemListViews, ScrollControlsFollowAndMoveTheContents)
{
    auto* root = new CCustomView();
    root->SetBounds ({ 0, 0, 200, 200 });
    auto* list = new CItemListView();
    list->SetBounds ({ 0, 0, 100, 100 });
    list->SetScrollKeys (orq::fourCC ("hscr"), orq::fourCC ("vscr"));
    auto* wide = new CCustomView();
    wide->SetBounds ({ 0, 0, 50, 400 });
    list->AddSubview (wide, false);
    auto* across = new CScrollControlView();
    across->SetKey (orq::fourCC ("hscr"));
    auto* down = new CScrollControlView();
    down->SetKey (orq::fourCC ("vscr"));
    root->AddSubview (list, false);
    root->AddSubview (across, false);
    root->AddSubview (down, false);
    // Link binds each scroll control to the list whose scroll key matches the control's key.
    root->Link();

    // Content 400 wide in a 100-wide list gives 4 pages, and content 50 high in 100 gives 1. Both
    // controls start at INT_MIN, the start of the range.
    EXPECT_EQ (across->GetNumSteps(), 4);
    EXPECT_EQ (across->GetValue(), INT_MIN);
    EXPECT_EQ (down->GetNumSteps(), 1) << "the content fits";
    EXPECT_EQ (down->GetValue(), INT_MIN);

    // INT_MAX is the end of the range: the content moves left by 300, so its right edge meets the
    // visible edge at 100.
    across->SetValue (INT_MAX);
    EXPECT_EQ (rtas_host::rectText (wide->Bounds()), "(0,-300,50,100)");
    // 100 out of the range 0 to 300 puts the content at -100.
    across->SetValue (IntegerToControlValue (100, 0, 300));
    EXPECT_EQ (rtas_host::rectText (wide->Bounds()), "(0,-100,50,300)");
    down->SetValue (INT_MAX);
    EXPECT_EQ (rtas_host::rectText (wide->Bounds()), "(0,-100,50,300)") << "nothing to scroll";

    // Binding again reads the position back.
    across->Bind (list, CItemListView::kHorizontal);
    EXPECT_EQ (across->GetValue(), IntegerToControlValue (100, 0, 300));

    // Drawn: the visible pixels move and the uncovered strip is drawn.
    list->SetPort (port);
    drawn();
    // Going from 100 to 116 moves the content 16 pixels left. The first log line scrolls the
    // visible pixels by -16 before the uncovered strip is drawn.
    across->SetValue (IntegerToControlValue (116, 0, 300));
    const auto lines = drawn();
    ASSERT_FALSE (lines.empty());
    EXPECT_EQ (lines.front(), "scroll (0,0,100,100) by (-16,0)");
    list->SetPort (nullptr);

    // Unlink leaves both controls without a target.
    root->Unlink();
    EXPECT_EQ (across->GetTarget(), nullptr);
    EXPECT_EQ (down->GetTarget(), nullptr);

    // A scroll control deleted first leaves the list nothing to reach.
    root->Link();
    delete across;
    root->Unlink();
    delete root;
}

// Content that is not a whole number of visible sizes: its last, partial
// page counts as a page, and the end of the range shows the content's last
// pixels at the visible edge, no further.
TEST_F (ItemListViews, TheLastPartialPageCountsAndScrollsToTheContentsEnd)
{
    // The page count is the content size divided by the visible 100, rounded up: 101 gives 2, 250
    // gives 3, 399 gives 4, 150 gives 2 and 401 gives 5.
    struct Case
    {
        int16_t orientation;
        int16_t content;   // along the orientation; the visible size is 100
        int32_t pages;
    };
    const Case cases[] = {
        { CItemListView::kHorizontal, 101, 2 }, { CItemListView::kHorizontal, 250, 3 },
        { CItemListView::kHorizontal, 399, 4 }, { CItemListView::kVertical, 150, 2 },
        { CItemListView::kVertical, 401, 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.orientation == CItemListView::kHorizontal ? "across " : "down ") + std::to_string (c.content));
        const bool across = c.orientation == CItemListView::kHorizontal;
        auto root = std::make_unique<CCustomView>();
        auto* list = new CItemListView();
        list->SetBounds ({ 0, 0, 100, 100 });
        list->SetScrollKeys (orq::fourCC ("hscr"), orq::fourCC ("vscr"));
        auto* item = new CCustomView();
        // Rect is top, left, bottom, right, so the content size goes in the right field across and
        // in the bottom field down.
        item->SetBounds ({ 0, 0, int16_t (across ? 50 : c.content), int16_t (across ? c.content : 50) });
        list->AddSubview (item, false);
        auto* control = new CScrollControlView();
        control->SetKey (orq::fourCC (across ? "hscr" : "vscr"));
        root->AddSubview (list, false);
        root->AddSubview (control, false);
        root->Link();

        EXPECT_EQ (control->GetNumSteps(), c.pages);
        const auto end = [&] { return across ? item->Bounds().right : item->Bounds().bottom; };
        const auto start = [&] { return across ? item->Bounds().left : item->Bounds().top; };
        // At the end of the range the start is 100 - content; for 250 that is -150.
        control->SetValue (INT_MAX);
        EXPECT_EQ (end(), 100) << "the content's end at the visible edge";
        EXPECT_EQ (start(), 100 - c.content);
        control->Bind (list, c.orientation);
        // Binding reads the position back from the content's offset. At the content's end it must
        // come back as exactly INT_MAX.
        EXPECT_EQ (control->GetValue(), INT_MAX) << "read back at the end of the range";
        EXPECT_EQ (control->GetNumSteps(), c.pages);
        control->SetValue (INT_MIN);
        EXPECT_EQ (start(), 0);
        root->Unlink();
    }
}

namespace
{
// A list that shows the scroll controls it links to.
struct ScrolledList : CItemListView
{
    ScrolledList (uint32_t first, uint32_t second)
    {
        SetBounds ({ 0, 0, 100, 100 });
        SetScrollKeys (first, second);
    }
    // firstScroll and secondScroll are the list's links to its scroll controls. HoldsAny shows
    // whether either is still set.
    bool HoldsAny() const { return firstScroll != nullptr || secondScroll != nullptr; }
};
} // namespace

TEST_F (ItemListViews, ListsSharingAScrollControlForgetItWhicheverSideGoesFirst)
{
    // Goes through every order of deleting the control and the three lists, 24 in all.
    // std::next_permutation starts from the sorted order and stops after the last permutation.
    std::vector<int> order { 0, 1, 2, 3 }; // 0 the scroll control, 1 to 3 the lists
    do
    {
        auto root = std::make_unique<CCustomView>();
        const auto key = orq::fourCC ("hscr"), none = orq::fourCC ("NONE");
        auto* control = new CScrollControlView();
        control->SetKey (key);
        // The three lists use the control's key in the first slot, the second slot, or both.
        std::vector<ScrolledList*> lists { new ScrolledList (key, none), new ScrolledList (none, key),
                                           new ScrolledList (key, key) };
        root->AddSubview (control, false);
        for (auto* list : lists)
            root->AddSubview (list, false);
        root->Link();

        std::string deleted;
        for (const auto which : order)
        {
            deleted += std::to_string (which);
            // std::exchange nulls the pointer as the object is deleted, so the checks below skip
            // what is gone.
            if (which == 0)
                delete std::exchange (control, nullptr);
            else
                delete std::exchange (lists[size_t (which - 1)], nullptr);

            for (auto* list : lists)
                EXPECT_TRUE (control != nullptr || list == nullptr || ! list->HoldsAny()) << "deleted " << deleted;
            // While the control lives, its target must be one of the lists still present. Deleted
            // lists are null in the vector and so cannot match.
            if (control != nullptr && control->GetTarget() != nullptr)
            {
                EXPECT_NE (std::find (lists.begin(), lists.end(), control->GetTarget()), lists.end()) << "deleted " << deleted;
            }
        }
    } while (std::next_permutation (order.begin(), order.end()));
}

// The 'pict' key names a plain custom view, not a scroll control, so Link leaves it unbound. A
// list with zero-size bounds gives one step, and SetValue moves nothing.
TEST_F (ItemListViews, ScrollBindingChecksWhatItFinds)
{
    auto* root = new CCustomView();
    auto* list = new CItemListView();
    list->SetBounds ({ 0, 0, 0, 0 });
    list->SetScrollKeys (orq::fourCC ("hscr"), orq::fourCC ("pict"));
    auto* item = new CCustomView();
    item->SetBounds ({ 0, 0, 50, 400 });
    list->AddSubview (item, false);
    auto* across = new CScrollControlView();
    across->SetKey (orq::fourCC ("hscr"));
    auto* picture = new CCustomView();
    picture->SetKey (orq::fourCC ("pict"));
    root->AddSubview (list, false);
    root->AddSubview (across, false);
    root->AddSubview (picture, false);

    root->Link(); // a view of another kind under a scroll key is not bound
    EXPECT_EQ (across->GetNumSteps(), 1) << "no visible width: nothing to page through";
    across->SetValue (INT_MAX);
    EXPECT_EQ (item->Bounds().left, 0);
    root->Unlink();

    item->SetBounds ({ 0, 10, 50, 400 }); // content begins right of the visible edge
    list->SetBounds ({ 0, 0, 100, 100 });
    // With the content starting 10 pixels past the left edge of a 100-wide list, Link refuses the
    // binding with kErrCheckFailed.
    EXPECT_EQ (thrownCode ([&] { root->Link(); }), kErrCheckFailed);
    root->Unlink();
    delete root;
}

// No pattern exists before a port is given. The first SetPort loads ppat 1000, and later SetPort
// calls keep the same pattern while leaving the previous port current.
TEST_F (ItemListViews, TheDialogLoadsItsPatternOnce)
{
    addResource ("ppat", 1000, textData ("pattern"));
    addResource ("DLOG", 1, dialogTemplate ({ 0, 0, 50, 80 }, -1));
    CDialogView dialog;
    dialog.Initialize();
    EXPECT_EQ (rtas_host::rectText (dialog.Bounds()), "(0,0,50,80)");

    EXPECT_EQ (dialog.GetBackPattern(), nullptr);
    dialog.SetPort (port);
    auto* pattern = dialog.GetBackPattern();
    EXPECT_NE (pattern, nullptr);
    dialog.SetPort (nullptr);
    dialog.SetPort (port);
    EXPECT_EQ (dialog.GetBackPattern(), pattern) << "loaded once";
    EXPECT_EQ (graphics().currentPort(), nullptr) << "the previous port is current again";
    dialog.SetPort (nullptr);

    // Without the plug-in's resource file the pattern cannot load: the error
    // reaches the caller, and the previous port is current again all the same.
    CDialogView unreadable;
    auto& path = rtas::TheLibraryState().values.resourceFilePath;
    const std::string kept = path;
    std::strcpy (path, "/Plug-Ins/missing.rsr");
    rtas::TheLibraryState().views.resourceFileSpecBuilt = 0;   // the record is made again from the new path
    EXPECT_EQ (thrownCode ([&] { unreadable.SetPort (port); }), kErrCheckFailed);
    EXPECT_EQ (graphics().currentPort(), nullptr);
    // Puts the path and the flag back so later tests read the real resource file again.
    std::strcpy (path, kept.c_str());
    rtas::TheLibraryState().views.resourceFileSpecBuilt = 0;
}

// Five rounds of update and scroll must add no pattern, and each round leaves the port with its
// own back pattern, -1.
TEST_F (ItemListViews, APatternedDialogDrawnAndScrolledLeavesNoPatternBehind)
{
    addResource ("ppat", 1000, textData ("pattern"));
    addResource ("DLOG", 1, dialogTemplate ({ 0, 0, 50, 80 }, -1));
    const auto before = graphics().livePatternCount();
    {
        CDialogView dialog;
        dialog.Initialize();
        dialog.SetPort (port);
        const auto loaded = graphics().livePatternCount();
        for (int i = 0; i < 5; ++i)
        {
            dialog.Update (nullptr);
            dialog.ScrollContents (0, 4);
        }
        EXPECT_EQ (graphics().livePatternCount(), loaded) << "the dialog's own pattern alone";
        EXPECT_EQ (graphics().portState (port)->backPatternId, -1) << "the port's own back pattern again";
        dialog.SetPort (nullptr);
    }
    // Once the dialog is destroyed the pattern count is back where it started.
    EXPECT_EQ (graphics().livePatternCount(), before);
}

namespace
{
class DefaultView : public rtas_test::WithProcessModel
{
};
} // namespace

// With views enabled and DLOG 1 present, creating an instance builds a CDialogView inside its
// ProcessView. The view is sized 50 by 80 from the template's window 10,10,60,90.
TEST_F (DefaultView, AnInstanceWithViewsGetsTheDialogOfTemplateOne)
{
    TheProcessModelSeams().viewsDisabled = [] { return false; };
    toolbox().addResource (rtas_test::kResourceFile, orq::fourCC ("DLOG"), 1, "", dialogTemplate ({ 10, 10, 60, 90 }, -1));
    withoutEngineServer();
    makeGroup();
    create();
    auto* view = dynamic_cast<ProcessView*> (instance (1).GetView());
    ASSERT_NE (view, nullptr);
    auto* dialog = dynamic_cast<CDialogView*> (&view->View());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (rtas_host::rectText (dialog->Bounds()), "(0,0,50,80)");
}

// The views switch reads back whatever was last set. The path is copied with strncpy up to
// kResourceFilePathSize - 1 characters. MakeFileRecord is recorded once across two reads of the
// record, and SetPlugInResourceFileSpec replaces the record.
TEST_F (ItemListViews, TheModuleKeepsTheViewsSwitchAndItsResourceFileRecord)
{
    EXPECT_FALSE (ViewsDisabled());
    SetViewsDisabled (true);
    EXPECT_TRUE (ViewsDisabled());
    SetViewsDisabled (false);
    EXPECT_FALSE (ViewsDisabled());

    // A path longer than a file record's name holds is cut to 255 characters.
    const std::string longPath = "/" + std::string (300, 'p');
    std::strncpy (TheLibraryState().values.resourceFilePath, longPath.c_str(), kResourceFilePathSize - 1);
    const auto& spec = GetPlugInResourceFileSpec();
    EXPECT_EQ (spec.volume, 0);
    EXPECT_EQ (spec.directory, 0);
    EXPECT_EQ (spec.name[0], 253) << "the record's name holds 253 characters";
    EXPECT_EQ (toolbox().recorder.callsTo ("CTextToLengthPrefixed").at (0).text, longPath.substr (0, 255));
    GetPlugInResourceFileSpec();
    EXPECT_EQ (toolbox().recorder.countOf ("MakeFileRecord"), 1u) << "built once";

    HostFileRecord other {};
    other.volume = -3;
    SetPlugInResourceFileSpec (other, 7);
    EXPECT_EQ (GetPlugInResourceFileSpec().volume, -3);
}

namespace
{
class EffectDefaultView : public rtas_test::WithEffectPlugIn
{
};
} // namespace

// An effect instance takes the template with id -1. Its dialog reports that id and the template's
// 30 by 40 size as bounds.
TEST_F (EffectDefaultView, AnEffectInstanceGetsTheDialogOfItsKeptTemplate)
{
    TheProcessModelSeams().viewsDisabled = [] { return false; };
    toolbox().addResource (rtas_test::kResourceFile, orq::fourCC ("DLOG"), -1, "", dialogTemplate ({ 0, 0, 30, 40 }, -1));
    const auto index = createEffect();
    auto* view = dynamic_cast<ProcessView*> (effect (index).GetView());
    ASSERT_NE (view, nullptr);
    auto* dialog = dynamic_cast<CDialogView*> (&view->View());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->GetDialogResourceID(), -1);
    EXPECT_EQ (rtas_host::rectText (dialog->Bounds()), "(0,0,30,40)");
}
