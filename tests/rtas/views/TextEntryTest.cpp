// Text entry: a control's value edited as text in a host text-edit record
// (typing, arrows, accepting, escaping, failed conversions), and a static
// text's own editing with pasting.

#include "tests/rtas/views/ViewTestSupport.h"

#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/CStaticTextView.h"
#include "formats/rtas/views/CTextEditEditor.h"

#include <cstdlib>

using namespace rtas;
using rtas_test::applyDescription;
using rtas_test::event;
using rtas_test::thrownCode;

namespace
{
// A control whose texts are whole numbers: digits and '-' are typed, the
// value is the number in its high 16 bits.
struct NumberControl : CControlView
{
    // Only digits and '-' can be typed, so any other character is left unhandled.
    void AcceptsCharacter (int16_t c, uint8_t* accepted) override { *accepted = (c >= '0' && c <= '9') || c == '-'; }
    int32_t ValueFromText (int32_t* out, const char* text) override
    {
        // Every text the editor asks to convert is recorded, whether or not the conversion
        // succeeds.
        converted.push_back (text);
        char* end = nullptr;
        const auto number = std::strtol (text, &end, 10);
        // The whole text must parse as a number. For "-", strtol consumes nothing, so end == text
        // and the text is refused with -1.
        if (end == text || *end != '\0')
            return -1;
        *out = int32_t (number) * 65536;
        return 0;
    }
    std::vector<std::string> converted;
};

class TextEntry : public rtas_test::WithViews
{
protected:
    void SetUp() override
    {
        WithViews::SetUp();
        root = std::make_unique<CCustomView>();
        root->SetBounds ({ 0, 0, 200, 200 });
        // Three steps with value 0, so arrow keys can move the step only between 0 and 2.
        control = new NumberControl();
        ASSERT_EQ (applyDescription (*control, "! ProcessControl (('gain') (\"Gain\" 3 0 0))"), 0);
        editor = new CTextControlEditor();
        ASSERT_EQ (applyDescription (*editor, "! TextEditor (('te01') ('gain'))"), 0);
        editor->SetBounds ({ 10, 10, 30, 110 });
        editor->SetEnabled (true);
        text = new CStaticTextView();
        text->SetKey (orq::fourCC ("text"));
        // The text starts smaller than the editor; linking makes it take the editor's bounds,
        // which the first test checks.
        text->SetBounds ({ 12, 12, 28, 100 });
        root->AddSubview (control, false);
        root->AddSubview (editor, false);
        editor->AddSubview (text, false);
        // The order is Link, then SetPort, then Activate. The views get a port only once they are
        // linked, and activation needs that port.
        root->Link();
        root->SetPort (port);
        root->Activate();
    }

    void TearDown() override
    {
        // The views are unlinked before the root and its subviews are destroyed.
        root->Unlink();
        root.reset();
        WithViews::TearDown();
    }

    std::string shown()
    {
        uint8_t t[256] {};
        text->GetText (t);
        // GetText writes a Pascal string: a length byte followed by the characters.
        return std::string (reinterpret_cast<char*> (t + 1), t[0]);
    }

    std::string editing()
    {
        // Returns "(none)" when the editor holds no text-edit record, meaning it is not editing.
        auto* entry = toolbox().widgets.textEdit (editor->GetTextEdit());
        return entry != nullptr ? entry->text : "(none)";
    }

    void click()
    {
        // The point (50, 20), taken as horizontal then vertical, lies inside the editor's bounds
        // (10,10,30,110).
        const auto e = event (50, 20);
        editor->TrackMouse (&e, false);
    }

    uint8_t key (int16_t code)
    {
        // The start value 9 is neither 0 nor 1, so a HandleKey that never writes the flag would be
        // noticed.
        uint8_t handled = 9;
        editor->HandleKey (code, &handled);
        return handled;
    }

    std::unique_ptr<CCustomView> root;
    NumberControl* control = nullptr;
    CTextControlEditor* editor = nullptr;
    CStaticTextView* text = nullptr;
};
} // namespace

TEST_F (TextEntry, AClickEditsTheShownValueAndEndingConvertsIt)
{
    EXPECT_EQ (editor->GetTextView(), text);
    EXPECT_EQ (rtas_host::rectText (text->Bounds()), "(10,10,30,110)") << "the text takes the editor's place";
    EXPECT_EQ (shown(), "0");
    EXPECT_TRUE (editor->WantsFocus());
    EXPECT_FALSE (editor->IsControlHighlighted());

    struct Case
    {
        const char* what;
        std::string typed;
        bool accept;
        const char* value; // shown afterwards
    };
    for (const auto& c : std::vector<Case> {
             { "typed and accepted", "12", true, "12" },
             { "escaped", "7", false, "12" },
             { "accepted untyped", "", true, "12" },
             { "a text the control refuses", "-", true, "12" },
             { "a letter is not typed", "x", true, "12" },
             { "a long text", std::string (29, '0') + "7" + std::string (10, '9'), true, "7" },
         })
    {
        click();
        ASSERT_TRUE (editor->IsEditing()) << c.what;
        EXPECT_EQ (editing(), shown()) << "the record starts with the shown text";
        for (char k : c.typed)
            EXPECT_EQ (key (k), k == 'x' ? 0 : 1) << c.what;
        editor->EndEditing (c.accept);
        EXPECT_FALSE (editor->IsEditing());
        EXPECT_EQ (shown(), c.value) << c.what;
        EXPECT_FALSE (text->IsHilited());
    }
    // Escaping, accepting with nothing typed, and refused characters never ask for a conversion.
    // "-" is converted and refused, so the value stays at 12.
    EXPECT_EQ (control->converted, (std::vector<std::string> { "12", "-", std::string (29, '0') + "7" }))
        << "only typed, accepted texts are converted, at most 30 characters of them";
}

TEST_F (TextEntry, ArrowsStepTheControlWithinItsSteps)
{
    struct Case
    {
        bool reverse;
        int32_t from;
        int16_t key;
        int32_t to;
    };
    // Code 30 moves the step up and code 31 moves it down, held within 0 to 2. With reverse, the
    // two codes swap their directions.
    for (const auto& c : std::vector<Case> { { false, 0, 30, 1 }, { false, 2, 30, 2 }, { false, 0, 31, 0 },
                                             { false, 2, 31, 1 }, { true, 0, 31, 1 }, { true, 1, 30, 0 } })
    {
        CTextControlEditor* target = editor;
        std::unique_ptr<CTextControlEditor> reversed;
        if (c.reverse)
        {
            // Unlinks before taking views out. The text is detached first so that deleting the old
            // editor leaves it alive to be placed in the new one.
            root->Unlink();
            editor->RemoveSubview (text);
            root->RemoveSubview (editor);
            delete editor;
            editor = new CTextControlEditor();
            ASSERT_EQ (applyDescription (*editor, "! TextEditor (('te01') ('xxxx' 'gain' reverse))"), 0);
            editor->SetBounds ({ 10, 10, 30, 110 });
            editor->SetEnabled (true);
            editor->AddSubview (text, false);
            root->AddSubview (editor, false);
            root->Link();
            root->SetPort (port);
            root->Activate();
            target = editor;
        }
        control->SetStep (c.from);
        // Before a click starts a record, the arrow keys are not handled and the step does not
        // change.
        EXPECT_EQ (key (c.key), 0) << "no record: not handled";
        click();
        EXPECT_EQ (key (c.key), 1);
        EXPECT_EQ (control->GetCurrentStep(), c.to) << c.reverse << " " << c.from << " " << c.key;
        // Any key that is not an arrow stays unhandled during editing; the record does not take
        // it.
        EXPECT_EQ (key ('a'), 0) << "other keys stay unhandled";
        // Escapes the edit, so the step set by the arrow is what remains for the check.
        target->EndEditing (false);
    }
}

TEST_F (TextEntry, EndingWithoutAPortDisposesOfTheRecordAndPutsTheColoursBack)
{
    toolbox::SetCurrentPort (port);
    const RGBColor red { 0xFFFF, 0, 0 }, green { 0, 0xFFFF, 0 };
    toolbox::SetForeColor (&red);
    toolbox::SetBackColor (&green);
    click();
    ASSERT_TRUE (editor->IsEditing());
    // With the port gone, ending the edit must still dispose of the record and put back the port's
    // foreground and background colours as they were before the click.
    root->SetPort (nullptr);
    editor->EndEditing (true);
    EXPECT_FALSE (editor->IsEditing());
    EXPECT_EQ (rtas_host::colourText (graphics().portState (port)->fore), "FFFF,0000,0000");
    EXPECT_EQ (rtas_host::colourText (graphics().portState (port)->back), "0000,FFFF,0000");
}

TEST_F (TextEntry, TheRecordBlinksAndRedrawsWhileEditing)
{
    click();
    toolbox().recorder.clear();
    // While editing, Idle passes on to the record's blink call.
    editor->Idle (0);
    EXPECT_EQ (toolbox().recorder.countOf ("TextEditIdle"), 1u);
    editor->Deactivate();
    // Deactivating and then activating the editor redraws the record.
    editor->Activate();
    EXPECT_GE (toolbox().recorder.countOf ("TextEditUpdate"), 1u);
    drawn();
    editor->Update (nullptr);
    const auto lines = drawn();
    ASSERT_FALSE (lines.empty());
    // The last thing drawn is the record holding "0", laid over the static text.
    EXPECT_EQ (lines.back().rfind ("textedit '0'", 0), 0u) << "the record is drawn over the text";
    editor->EndEditing (false);
}

TEST_F (TextEntry, TheDescriptionListIsKeysAndReverse)
{
    struct Case
    {
        const char* list;
        int32_t code;
    };
    // The list holds keys, optionally followed by reverse. A number or any other word after the
    // keys is refused, and an empty or absent list gives kErrNullPointer.
    for (const auto& c : std::vector<Case> { { "('gain')", 0 }, { "('abcd' 'gain' reverse)", 0 }, { "()", kErrNullPointer },
                                             { "", kErrNullPointer }, { "('gain' 5)", kErrCheckFailed },
                                             { "('gain' cyclical)", kErrCheckFailed } })
    {
        CTextControlEditor fresh;
        EXPECT_EQ (applyDescription (fresh, std::string ("! TextEditor (('te01') ") + c.list + ")"), c.code) << c.list;
    }
}

TEST_F (TextEntry, AStaticTextEditsItsOwnTextAndPastes)
{
    auto* alone = new CStaticTextView();
    alone->SetBounds ({ 50, 10, 70, 110 });
    alone->SetTextString ("abc");
    root->AddSubview (alone, false);
    // This text is not inside a text editor, so it gets its port directly and edits its own text.
    alone->SetPort (port);
    alone->BeginEditing();
    ASSERT_TRUE (alone->IsEditing());
    EXPECT_TRUE (alone->IsHilited());

    uint8_t handled = 0;
    alone->HandleKey ('z', &handled);
    EXPECT_EQ (handled, 1);

    // The clipboard holds 255 characters, but the text keeps at most 254 of them.
    graphics().setClipboardText (std::string (255, 'p'));
    KeyMap keys {};
    // The key state set here stays held while 'v' and 'V' are handled, and is cleared straight
    // afterwards.
    keys[7] = 0x04;
    toolbox().setKeyState (keys);
    alone->HandleKey ('v', &handled);
    alone->HandleKey ('V', &handled);
    toolbox().setKeyState (KeyMap {});
    alone->Idle (0);
    EXPECT_EQ (toolbox().recorder.countOf ("TextEditIdle"), 1u);

    // Even when the edit is ended without accepting, the edited text is kept, as the check on
    // GetText below shows.
    alone->EndEditing (false);
    EXPECT_FALSE (alone->IsEditing());
    EXPECT_FALSE (alone->IsHilited());
    uint8_t t[256] {};
    alone->GetText (t);
    EXPECT_EQ (t[0], 254) << "taken back whatever the accept flag, at most 254 characters";
    EXPECT_EQ (t[1], 'p');
}
