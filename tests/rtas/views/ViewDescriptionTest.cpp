/*
 * Tests reading view descriptions held as text in dialog items, and making views from them. item()
 * packs a description into the dialog-item byte layout at a fixed rect, and DescriptionParser
 * turns it into a linked list of DescriptionNodes that shape() prints compactly.
 * CreateViewFromDescription then uses the parsed kind's factory from the keyword table to build
 * and configure a view. Other tests cover string resources and version words as text sources, the
 * parser's buffer and pool limits, and registering, destroying and rebuilding the keyword table.
 */
#include "formats/rtas/views/CItemListView.h"
#include "formats/rtas/views/ViewCreation.h"

#include <typeinfo>
#include "tests/rtas/views/ViewTestSupport.h"

#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/views/CPictureView.h"
#include "formats/rtas/views/CStaticTextView.h"
#include "formats/rtas/views/DescriptionParser.h"
#include "formats/rtas/views/ViewKeywordTable.h"
#include "hosts/rtas/ModuleRecordsStandIn.h"
#include "platform/ReplaceableSeam.h"

#include <cstring>

using namespace rtas;
using rtas_test::thrownCode;

namespace
{
// A dialog item holding the description, at (10, 20)-(30, 120).
std::vector<uint8_t> item (const std::string& description, bool disabled = false)
{
    // The buffer ends exactly after the text, and the text's length is stored in one byte.
    std::vector<uint8_t> bytes (dialogitem::kText + description.size());
    const Rect rect { 10, 20, 30, 120 };
    std::memcpy (bytes.data() + dialogitem::kRect, &rect, sizeof (rect));
    // Only the disabled flag is ever set in the type byte.
    bytes[dialogitem::kType] = disabled ? dialogitem::kDisabled : 0;
    bytes[dialogitem::kTextLength] = uint8_t (description.size());
    std::memcpy (bytes.data() + dialogitem::kText, description.data(), description.size());
    return bytes;
}

// A node list as text: kinds and values, lists in parentheses.
std::string shape (const DescriptionNode* node)
{
    // Nodes are printed space-separated, recursing into nested lists. A bang is "!", a character
    // is c<n>, a four-char is quoted, a style is s<n>, a view kind is "view", a string is
    // double-quoted, an integer is digits, a real is "r" plus std::to_string, and a list goes in
    // parentheses.
    std::string text;
    for (; node != nullptr; node = node->next)
    {
        if (! text.empty())
            text += ' ';
        switch (node->kind)
        {
            case kNodeBang: text += "!"; break;
            case kNodeCharacter: text += "c" + std::to_string (node->value.integer); break;
            case kNodeFourChar: text += "'" + std::string (node->value.characters, 4) + "'"; break;
            case kNodeStyle: text += "s" + std::to_string (node->value.integer); break;
            case kNodeViewKind: text += "view"; break;
            case kNodeString: text += "\"" + rtas_test::characters (node->value.string) + "\""; break;
            case kNodeInteger: text += std::to_string (node->value.integer); break;
            case kNodeReal: text += "r" + std::to_string (node->value.real); break;
            case kNodeList: text += "(" + shape (node->value.list) + ")"; break;
            default: text += "?"; break;
        }
    }
    return text;
}

class ViewDescriptions : public rtas_test::WithViews
{
protected:
    std::string parsed (const std::string& description)
    {
        const auto bytes = item (description);
        auto parser = std::make_unique<DescriptionParser> (bytes.data());
        // "rejected" stands for a refused parse, so a case can expect it.
        return parser->ParseDescription() ? shape (parser->Result()) : "rejected";
    }
};
} // namespace

TEST_F (ViewDescriptions, TheParserReadsEachKindOfTokenAndRefusesWhatItCannotRead)
{
    struct Case
    {
        std::string description;
        std::string nodes;
    };
    // "plate" reads as style 8 and "inversePlate" as style 12. Brackets and commas also delimit,
    // and a minus sign may stand apart from its number. Hex wraps to 32 bits, so 0xFFFFFFFF is -1,
    // and '' and 'x' become c0 and c120. An unknown word is dropped, while "getList" refuses the
    // description. Also refused: values past 32 bits, a two-char literal, a bad or escaped-quote
    // escape, an unclosed string or list, trailing tokens, a missing "!" or kind, a bare entry
    // beside a list, and no list.
    const std::vector<Case> cases {
        { "! Slider (('ab12' plate 3) (1 2))", "! view (('ab12' s8 3) (1 2))" },
        { "! Slider (( 'abcd' ) 5)", "rejected" },
        { "!Background[('abcd',inversePlate)]", "! view (('abcd' s12))" },
        { "! Background (('abcd') (-  .5 0x1F 0X1F 007 -12 1.25))", "! view (('abcd') (r-0.500000 31 31 7 -12 r1.250000))" },
        { "! Background (('' 'x') (\"a\\tb\" \"\"))", "! view ((c0 c120) (\"a\tb\" \"\"))" },
        { "! Background (('abcd' unknown))", "! view (('abcd'))" },
        { "! Background ((-2147483648 2147483647 0xFFFFFFFF -0x80000000))",
          "! view ((-2147483648 2147483647 -1 -2147483648))" },
        { "! Background (('ab'))", "rejected" },
        { "! Background ((\"a\\qb\"))", "rejected" },
        { "! Background ((\"a\\\"b\"))", "rejected" },
        { "! Background ((\"open))", "rejected" },
        { "! Background ((-.))", "rejected" },
        { "! Background ((.))", "rejected" },
        { "! Background ((- x))", "rejected" },
        { "! Background ((2147483648))", "rejected" },
        { "! Background ((-2147483649))", "rejected" },
        { "! Background ((0x100000000))", "rejected" },
        { "! Background ((99999999999999999999999))", "rejected" },
        { "! Background ((getList))", "rejected" },
        { "! Background ((1)", "rejected" },
        { "! Background ((1)) 5", "rejected" },
        { "Background ((1))", "rejected" },
        { "! 5 ((1))", "rejected" },
        { "! Background", "rejected" },
        { "! Background (<1>)", "rejected" },
        { "! Background () ()", "rejected" },
        { "", "rejected" },
    };
    // Each case gets its own item and parser.
    for (const auto& c : cases)
        EXPECT_EQ (parsed (c.description), c.nodes) << c.description;
}

TEST_F (ViewDescriptions, TextSourcesBecomeQuotedStrings)
{
    // STR# 128 holds three strings; the third is "Br" followed by a backslash and "n", which
    // reading turns into a newline.
    toolbox().addResource (kResourceFile, orq::fourCC ("STR#"), 128, "",
                           { 'o', 'n', 'e', 0, 't', 'w', 'o', 0, 'B', 'r', '\\', 'n', 0 });
    // At 254 characters, adding the two quotes that a resolved string gets makes it too long for a
    // text.
    std::string tooLong (254, 'z');
    tooLong += '\0';
    toolbox().addResource (kResourceFile, orq::fourCC ("STR#"), 129, "", std::vector<uint8_t> (tooLong.begin(), tooLong.end()));

    // getString takes a parenthesised (resource index) pair. An index past the list's count gives
    // an empty string, while a missing index or missing parentheses refuses the description.
    EXPECT_EQ (parsed ("! Background (('abcd' getString (128 3)))"), "! view (('abcd' \"Br\n\"))");
    EXPECT_EQ (parsed ("! Background (('abcd' getString (128 9)))"), "! view (('abcd' \"\"))");
    EXPECT_EQ (parsed ("! Background (('abcd' getString (128)))"), "rejected");
    EXPECT_EQ (parsed ("! Background (('abcd' getString 128 3))"), "rejected");
    EXPECT_EQ (parsed ("! Background (('abcd' getString (129 1)))"), "rejected") << "254 characters and two quotes";
    // The resource file is closed again after the lookups, including the refused one.
    EXPECT_FALSE (toolbox().isResourceFileOpenForReading (kResourceFile));

    EXPECT_EQ (parsed ("! Background (('abcd' shortVersion longVersion))"), "! view (('abcd' \"0.0.0.0\" \"0.0.0.0\"))");
}

// Each text at the most its buffer holds, and one character more.
TEST_F (ViewDescriptions, TextsAtTheirLimitAreReadAndOneCharacterMoreIsRefused)
{
    // A resolved string is quoted again: 253 characters and two quotes fit a text.
    for (const size_t length : { 253u, 254u })
    {
        // Resource IDs are 200 plus the length, so 453 holds 253 characters and 454 holds 254.
        std::string characters (length, 'q');
        characters += '\0';
        toolbox().addResource (kResourceFile, orq::fourCC ("STR#"), int16_t (200 + length), "",
                               std::vector<uint8_t> (characters.begin(), characters.end()));
    }
    EXPECT_EQ (parsed ("! Background (('abcd' getString (453 1)))"),
               "! view (('abcd' \"" + std::string (253, 'q') + "\"))");
    EXPECT_EQ (parsed ("! Background (('abcd' getString (454 1)))"), "rejected");

    // A character literal holds four characters.
    EXPECT_EQ (parsed ("! Background (('wxyz'))"), "! view (('wxyz'))");
    // Five characters between single quotes are refused.
    EXPECT_EQ (parsed ("! Background (('vwxyz'))"), "rejected");
}

TEST_F (ViewDescriptions, StringsFillingThePoolRejectTheDescription)
{
    // STR# 1 holds a 252-character string, so each getString(1 1) puts a large string in the
    // parser's pool: eight fit, while sixteen fill it and refuse the description.
    std::string long252 (252, 's');
    long252 += '\0';
    toolbox().addResource (kResourceFile, orq::fourCC ("STR#"), 1, "", std::vector<uint8_t> (long252.begin(), long252.end()));

    auto withStrings = [] (int count) {
        std::string description = "! Background ((";
        for (int i = 0; i < count; ++i)
            description += "getString(1 1)";
        return description + "))";
    };
    EXPECT_NE (parsed (withStrings (8)), "rejected");
    EXPECT_EQ (parsed (withStrings (16)), "rejected");

    // Nodes alone fill it as well where they are large enough to.
    const auto nodes = DescriptionParser::kPoolSize / sizeof (DescriptionNode) + 1;
    if (nodes < 230)
    {
        EXPECT_EQ (parsed ("! Background ((" + std::string (nodes, '!') + "))"), "rejected");
    }
}

TEST_F (ViewDescriptions, TheKeywordTableHoldsEveryKindAndWordAndAcceptsNewOnes)
{
    DescriptionNode node {};
    // Every built-in view kind word looks up as kKeywordViewKind.
    for (auto word : { "Background", "ItemList", "ProcessControl", "ScrollControl", "Slider", "Dial", "TextEditor",
                       "RadioGroup", "TextPopup", "Button", "CheckBox", "RadioButton", "StaticText", "Picture", "ViewPopup" })
    {
        ASSERT_TRUE (LookUpViewKeyword (word, node)) << word;
        EXPECT_EQ (node.kind, kKeywordViewKind) << word;
    }
    EXPECT_TRUE (LookUpViewKeyword ("darkAmber", node));
    EXPECT_EQ (node.kind, kKeywordStyle);
    EXPECT_EQ (node.value.integer, 26);
    EXPECT_FALSE (LookUpViewKeyword ("background", node)) << "words are case-sensitive";

    // A length-prefixed word whose first byte, 5, is its length; LookUpViewKeyword takes both this
    // form and a plain C string.
    const uint8_t word[] = { 5, 'S', 'h', 'i', 'n', 'y' };
    RegisterViewKeyword (word, kKeywordStyle, 99);
    EXPECT_TRUE (LookUpViewKeyword ("Shiny", node));
    EXPECT_EQ (node.value.integer, 99);
    // Registering a view kind under a word already registered as a style turns that word into a
    // view kind.
    RegisterCustomViewKind ("Shiny", [] () -> CCustomView* { return new CStaticTextView(); });
    EXPECT_TRUE (LookUpViewKeyword (word, node));
    EXPECT_EQ (node.kind, kKeywordViewKind);

    // Destroying the table empties it. Rebuilding restores only the built-in words, so the
    // registered "Shiny" is gone.
    DestroyViewKeywordTable();
    EXPECT_FALSE (LookUpViewKeyword ("Background", node));
    BuildViewKeywordTable();
    EXPECT_TRUE (LookUpViewKeyword ("Background", node));
    EXPECT_FALSE (LookUpViewKeyword ("Shiny", node));
}

TEST_F (ViewDescriptions, ADescriptionMakesItsViewConfiguredFromTheItem)
{
    bool ok = false;
    // The item supplies the bounds (10,20,30,120) and the enabled state. The description supplies
    // the key, plate scheme 2 and two strings, which end up joined as the shown text.
    const auto text = item ("! StaticText (('txt1' plate 2) (\"ab\" \"cd\" right))");
    std::unique_ptr<CCustomView> view (CreateViewFromDescription (text.data(), ok));
    ASSERT_TRUE (ok);
    auto* staticText = dynamic_cast<CStaticTextView*> (view.get());
    ASSERT_NE (staticText, nullptr);
    EXPECT_EQ (view->GetKey(), orq::fourCC ("txt1"));
    EXPECT_EQ (rtas_host::rectText (view->Bounds()), "(10,20,30,120)");
    EXPECT_TRUE (view->IsEnabled());
    EXPECT_EQ (view->GetColorScheme(), 2);
    uint8_t shown[256];
    staticText->GetText (shown);
    EXPECT_EQ (rtas_test::characters (shown), "abcd");

    addResource ("PICT", 128, "p");
    // A disabled item makes a disabled view. With PICT 128 added first, "normal 128" sets the
    // normal picture ID, and the clicked string is accepted.
    const auto picture = item ("! Picture (('pic1') (normal 128 clicked \"ignored\"))", true);
    std::unique_ptr<CCustomView> pictureView (CreateViewFromDescription (picture.data(), ok));
    ASSERT_TRUE (ok);
    EXPECT_FALSE (pictureView->IsEnabled());
    EXPECT_EQ (dynamic_cast<CPictureView&> (*pictureView).GetPictureID (CPictureView::kNormal), 128);
}

TEST_F (ViewDescriptions, ARefusedDescriptionMakesNoViewAndLeavesNothing)
{
    struct Case
    {
        const char* description;
        int32_t thrown; // 0: answers null with ok false
    };
    // Each case answers null with ok false, except Bare. Refused here: "green" or an out-of-range
    // number where a scheme goes, an integer where the key goes, empty or incomplete picture
    // lists, a picture ID past 16 bits, an unclosed description, and a Slider without its editor
    // list.
    const std::vector<Case> cases {
        { "! Background (('abcd' green))", 0 },
        { "! Background ((1))", 0 },
        { "! Background (('abcd' 9))", 0 },   // no such colour scheme
        { "! Background (('abcd' 70000))", 0 },
        { "! Background (())", 0 },
        { "! Picture (('pic1') ())", 0 },
        { "! Picture (('pic1') (normal))", 0 },
        { "! Picture (('pic1') (left 1))", 0 },
        { "! Picture (('pic1') (normal 99999))", 0 },
        { "! StaticText (('t') (top))", 0 },
        { "! Background (('abcd'", 0 },
        { "! Slider (('abcd'))", 0 },              // no editor list
        { "! Bare (('abcd'))", kErrNullPointer },   // a kind registered without a class
    };
    // Registering "Bare" with a null factory makes creation throw kErrNullPointer instead of
    // answering null.
    RegisterCustomViewKind ("Bare", nullptr);
    for (const auto& c : cases)
    {
        const auto text = item (c.description);
        bool ok = true;
        CCustomView* view = nullptr;
        // Whether or not it throws, no view is returned.
        EXPECT_EQ (thrownCode ([&] { view = CreateViewFromDescription (text.data(), ok); }), c.thrown) << c.description;
        EXPECT_EQ (view, nullptr) << c.description;
        if (c.thrown == 0)
        {
            EXPECT_FALSE (ok) << c.description;
        }
    }
    bool ok = true;
    // A null item throws kErrNullPointer, and none of the refused picture cases left a picture
    // manager behind.
    EXPECT_EQ (thrownCode ([&] { CreateViewFromDescription (nullptr, ok); }), kErrNullPointer);
    EXPECT_EQ (TheLibraryState().views.pictureManager, nullptr);
}

TEST_F (ViewDescriptions, VersionWordsReadThePlugInModulesFileVersion)
{
    rtas_host::ModuleRecordsStandIn records;
    orq::ScopedSeam<orq::ModuleFiles, &orq::replaceModuleFiles> seam (records);
    rtas_host::ModuleRecord record;
    record.fixed = rtas_host::ModuleRecordsStandIn::fixedVersion (1, 0, 2, 7);
    records.add ("/Plug-Ins/ORQ-310.dpm", record);
    // The library state must hold the plug-in module's handle for the version words to find its
    // record.
    TheLibraryState().values.plugInModuleHandle = host.libraries.plugInModule();

    EXPECT_EQ (parsed ("! Background (('abcd' shortVersion))"), "! view (('abcd' \"1.0.2.7\"))");
}

TEST_F (ViewDescriptions, EveryViewKindIsRegisteredInOrderAndMakesItsClass)
{
    // Each built-in kind word, paired with the class its factory must make, in registration order.
    const std::vector<std::pair<std::string, const std::type_info*>> kinds {
        { "Background", &typeid (CCustomView) },
        { "ItemList", &typeid (CItemListView) },
        { "ProcessControl", &typeid (CProcessControlView) },
        { "ScrollControl", &typeid (CScrollControlView) },
        { "Slider", &typeid (CSliderControlEditor) },
        { "Dial", &typeid (CDialControlEditor) },
        { "TextEditor", &typeid (CTextControlEditor) },
        { "RadioGroup", &typeid (CRadioGroupControlEditor) },
        { "TextPopup", &typeid (CTextPopupControlEditor) },
        { "Button", &typeid (CButtonView) },
        { "CheckBox", &typeid (CCheckBoxView) },
        { "RadioButton", &typeid (CRadioButtonView) },
        { "StaticText", &typeid (CStaticTextView) },
        { "Picture", &typeid (CPictureView) },
        { "ViewPopup", &typeid (CViewPopupControlEditor) },
    };
    std::vector<std::string> names;
    for (const auto& kind : kinds)
    {
        names.push_back (kind.first);
        DescriptionNode node {};
        ASSERT_TRUE (LookUpViewKeyword (kind.first.c_str(), node)) << kind.first;
        ASSERT_NE (node.value.factory, nullptr) << kind.first;
        std::unique_ptr<CCustomView> made (node.value.factory());
        // typeid on the dereferenced object checks the exact dynamic class, not just a base.
        EXPECT_EQ (typeid (*made), *kind.second) << kind.first;
    }
    // The kinds come back in the same order as they are listed here.
    EXPECT_EQ (ViewKindsInRegistrationOrder(), names);

    // And one creation function per class.
#define ORQ_MADE(name) { std::unique_ptr<C##name> made (New##name()); EXPECT_EQ (typeid (*made), typeid (C##name)) << #name; }
    // ORQ_RTAS_CREATED_VIEWS expands ORQ_MADE once per listed name, checking that New<name>()
    // makes exactly C<name>.
    ORQ_RTAS_CREATED_VIEWS (ORQ_MADE)
#undef ORQ_MADE
}
