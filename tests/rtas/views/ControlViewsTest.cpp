// Control views (plain, bound to an instance's control) and the control
// editor base: steps, value texts, the editor chain, highlights, binding
// by key, the touch protocol and the description lists.

#include "tests/rtas/process/ProcessModelTestSupport.h"
#include "tests/rtas/views/ViewTestSupport.h"
#include "tests/support/ThreadDeadline.h"

#include "formats/rtas/process/CPluginControl_Discrete.h"
#include "formats/rtas/process/ControlValueScaling.h"
#include "formats/rtas/views/CControlEditor.h"
#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/CProcessControlView.h"

#include <climits>

using namespace rtas;
using rtas_test::applyDescription;
using rtas_test::event;
using rtas_test::thrownCode;

namespace
{
using Log = std::vector<std::string>;

// An editor that logs what its control view tells it.
struct LoggingEditor : CControlEditor
{
    // All editors in a test share one log by reference, so the order of their entries shows the
    // order in which the control view called them. The log must outlive the editor.
    LoggingEditor (Log& log, std::string name) : log (log), name (std::move (name)) {}
    void ValueChanged() override { log.push_back (name + " changed"); }
    void Update (const Rect*) override { log.push_back (name + " update"); }
    void Idle (int32_t) override { log.push_back (name + " idle"); }

    Log& log;
    std::string name;
};

// Maps a step in -10..10 to a control value over the same range as the discrete Gain control of
// TouchedProcess.
int32_t IntegerToControlValueForTest (int32_t step) { return IntegerToControlValue (step, -10, 10); }

// GetValueText fills a Pascal string: text[0] is the length, and the characters start at text + 1.
std::string valueText (CControlView& view, int32_t value)
{
    uint8_t text[256] {};
    view.GetValueText (value, text, 255);
    return std::string (reinterpret_cast<const char*> (text + 1), text[0]);
}

class ControlViews : public rtas_test::WithViews
{
};
} // namespace

// With 3 steps, the steps map to INT_MIN, 0 and INT_MAX. With 5 steps, step 2 is 0. With 0 or 1
// steps, StepToValue answers INT_MIN for any step, and ValueToStep and GetCurrentStep answer 0.
TEST_F (ControlViews, StepsMapToFullRangeValuesWithAnOddCountsMiddleAtZero)
{
    struct Case
    {
        int32_t steps, step, value;
    };
    for (const auto& c : std::vector<Case> {
             { 3, 0, INT_MIN }, { 3, 1, 0 }, { 3, 2, INT_MAX },
             { 1, 0, INT_MIN }, { 0, 5, INT_MIN },
             { 2, 0, INT_MIN }, { 2, 1, INT_MAX },
             { 5, 2, 0 }, { 5, 4, INT_MAX } })
    {
        CControlView view;
        // This list carries name, steps and value, with no default, and it is still accepted.
        ASSERT_EQ (applyDescription (view, "! ProcessControl (('Ctl1') (\"Gain\" " + std::to_string (c.steps) + " 0))"), 0);
        EXPECT_EQ (view.StepToValue (c.step), c.value) << c.steps << " steps, step " << c.step;
        EXPECT_EQ (view.ValueToStep (c.value), c.steps < 2 ? 0 : c.step) << c.steps << " steps, value " << c.value;
        view.SetStep (c.step);
        EXPECT_EQ (view.GetCurrentStep(), c.steps < 2 ? 0 : c.step);
    }
}

// A plain control's text is the signed high half of its value. 0x0005FFFF drops its low 0xFFFF and
// gives 5; -1 is 0xFFFFFFFF, whose high half is -1. ValueFromText writes 0 over out and returns 0.
TEST_F (ControlViews, APlainControlsValueTextIsItsHigh16BitsAndItTakesNoText)
{
    CControlView view;
    EXPECT_EQ (valueText (view, INT_MIN), "-32768");
    EXPECT_EQ (valueText (view, INT_MAX), "32767");
    EXPECT_EQ (valueText (view, 0x0005FFFF), "5");
    EXPECT_EQ (valueText (view, -1), "-1");

    int32_t out = 77;
    EXPECT_EQ (view.ValueFromText (&out, "12"), 0);
    EXPECT_EQ (out, 0);
    uint8_t accepted = 1;
    view.AcceptsCharacter ('1', &accepted);
    EXPECT_EQ (accepted, 0);
    EXPECT_EQ (view.GetValue(), INT_MIN) << "the value before any is set";
}

TEST_F (ControlViews, TheEditorChainIsNotifiedInOrderAndHighlightsRedrawOnlyWhenTheyChange)
{
    Log log;
    CControlView view;
    LoggingEditor a (log, "a"), b (log, "b"), c (log, "c");
    view.AttachEditor (&a);
    view.AttachEditor (&b);
    view.AttachEditor (&c);
    view.AttachEditor (nullptr);
    // Each attach notifies only the editor being attached, so the log follows attach order.
    // Attaching nullptr adds nothing.
    EXPECT_EQ (log, (Log { "a changed", "b changed", "c changed" }));
    EXPECT_EQ (b.GetControlView(), &view);

    log.clear();
    view.DetachEditor (&b);
    EXPECT_EQ (b.GetControlView(), nullptr);
    view.NotifyEditors();
    EXPECT_EQ (log, (Log { "a changed", "c changed" }));

    // Setting the highlight on again, or changing only its text while the colour is still 0,
    // causes no redraw. That leaves three rounds: on, colour 2, and detail 7. Each round reaches a
    // and c only, because b is detached.
    log.clear();
    const uint8_t label[] = "Gain";
    view.SetControlHighlighted (true);
    view.SetControlHighlighted (true);
    view.SetControlHighlight (0, 0, label);             // a new text alone redraws nothing
    view.SetControlHighlight (2, 0, label);
    view.SetControlHighlight (2, 7, label);
    EXPECT_EQ (log, (Log { "a changed", "a update", "c changed", "c update", "a changed", "a update", "c changed",
                           "c update", "a changed", "a update", "c changed", "c update" }))
        << "each editor takes the value before it redraws";

    int16_t colour = 0, detail = 0;
    uint8_t text[256] {};
    // Read through editor a, the highlight comes back from its control view.
    a.GetControlHighlight (&colour, &detail, text);
    EXPECT_TRUE (a.IsControlHighlighted());
    EXPECT_EQ (colour, 2);
    EXPECT_EQ (detail, 7);
    EXPECT_STREQ (reinterpret_cast<char*> (text), "Gain");

    // A highlight text is kept to 255 characters, however long the host's is.
    const std::string longText (300, 'x');
    // The highlight text is passed as a NUL-terminated string, and the 300 characters are cut to
    // 255.
    view.SetControlHighlight (2, 7, reinterpret_cast<const uint8_t*> (longText.c_str()));
    view.GetControlHighlight (&colour, &detail, text);
    EXPECT_EQ (std::strlen (reinterpret_cast<char*> (text)), 255u);

    view.DetachAllEditors();
    EXPECT_EQ (a.GetControlView(), nullptr);
    EXPECT_EQ (c.GetControlView(), nullptr);
}

TEST_F (ControlViews, AnEditorBindsOnceAndNeitherSideKeepsADeletedPartner)
{
    Log log;
    auto view = std::make_unique<CControlView>();
    auto other = std::make_unique<CControlView>();
    LoggingEditor editor (log, "e");
    view->AttachEditor (&editor);
    // An editor already bound to one view is refused by another with kErrCheckFailed.
    EXPECT_EQ (thrownCode ([&] { editor.BindControlView (other.get()); }), kErrCheckFailed);

    // Whichever of the pair is destroyed first, the other forgets it: the view's destruction
    // clears the editor's pointer, and the editor's destruction takes it out of the view's chain.
    view.reset(); // the control view goes first
    EXPECT_EQ (editor.GetControlView(), nullptr);

    {
        LoggingEditor shortLived (log, "s");
        other->AttachEditor (&shortLived);
    } // the editor goes first
    EXPECT_EQ (other->GetFirstEditor(), nullptr);
}

// A refused attach used to link the editor first, looping the chain: the
// walks over it run on a thread with a deadline.
TEST_F (ControlViews, AnAttachOfABoundEditorIsRefusedAndChangesNoChain)
{
    // Three refused attaches are tried: a repeat of the first editor, a repeat of the last, and a
    // move of a bound editor to another view. After each one, view's chain still notifies a and
    // then b, the editor still points at view, and other stays empty.
    orq::test::WatchedThread walks ("the editor chains to end", [] {
        Log log;
        CControlView view, other;
        LoggingEditor a (log, "a"), b (log, "b");
        view.AttachEditor (&a);
        view.AttachEditor (&b);

        struct Case
        {
            const char* what;
            CControlView& to;
            LoggingEditor& editor;
        };
        for (const auto& c : std::vector<Case> { { "the first editor again", view, a },
                                                 { "the last editor again", view, b },
                                                 { "an editor of another view", other, a } })
        {
            EXPECT_EQ (thrownCode ([&] { c.to.AttachEditor (&c.editor); }), kErrCheckFailed) << c.what;
            log.clear();
            view.NotifyEditors();
            EXPECT_EQ (log, (Log { "a changed", "b changed" })) << c.what;
            EXPECT_EQ (c.editor.GetControlView(), &view) << c.what;
            EXPECT_EQ (other.GetFirstEditor(), nullptr) << c.what;
        }
        view.DetachAllEditors();
        // After DetachAllEditors, the last editor's link is cleared too.
        EXPECT_EQ (b.GetNextEditor(), nullptr);
    });
}

TEST_F (ControlViews, AnEditorAnswersItsProcessControlsIndexWithOrWithoutAProcess)
{
    CProcessControlView processControl;
    // Bound to a null process with index 7, the view still keeps the index.
    processControl.BindToProcess (nullptr, 7, false);
    CControlView plain;
    struct Case
    {
        const char* what;
        CControlView* bound;
        int32_t index;
    };
    for (const auto& c : std::vector<Case> { { "a process control without a process", &processControl, 7 },
                                             { "a plain control", &plain, -1 },
                                             { "no control", nullptr, -1 } })
    {
        Log log;
        LoggingEditor editor (log, "e");
        if (c.bound != nullptr)
            c.bound->AttachEditor (&editor);
        // index starts at -1, so the two -1 cases pass whether the call writes -1 or leaves the
        // value alone.
        int32_t index = -1;
        editor.GetControlIndex (&index);
        EXPECT_EQ (index, c.index) << c.what;
    }
}

// Without a control view, the editor keeps its own value and reports 1 step, step 0 and no
// highlight. GetControlHighlight leaves the colour as it was but zeroes the detail and the text's
// first byte.
TEST_F (ControlViews, AnUnboundEditorEditsItsOwnValue)
{
    Log log;
    LoggingEditor editor (log, "e");
    editor.SetBounds ({ 0, 0, 11, 21 });
    editor.SetValue (1234);
    EXPECT_EQ (editor.GetValue(), 1234);
    EXPECT_EQ (editor.GetNumSteps(), 1);
    EXPECT_EQ (editor.StepToValue (3), 0);
    EXPECT_EQ (editor.GetCurrentStep(), 0);
    EXPECT_FALSE (editor.IsControlHighlighted());

    int16_t colour = 9, detail = 9;
    uint8_t text[4] = { 'x' };
    editor.GetControlHighlight (&colour, &detail, text);
    EXPECT_EQ (colour, 9) << "the colour is left as it was";
    EXPECT_EQ (detail, 0);
    EXPECT_EQ (text[0], 0);

    Point hotSpot {};
    editor.GetHotSpot (&hotSpot);
    // The hot spot is the centre of bounds {0, 0, 11, 21}, halved in integers: 11 / 2 = 5 and 21 /
    // 2 = 10.
    EXPECT_EQ (hotSpot.v, 5);
    EXPECT_EQ (hotSpot.h, 10);

    // A default-value click without a control view: the editor's own value goes to 0.
    toolbox().setButtonDownPolls (2);
    const auto click = event (3, 3, 0, CControlEditor::kDefaultValueModifier);
    editor.MouseDown (&click);
    EXPECT_EQ (editor.GetValue(), 0);
}

// The search starts at the group and finds 'gain' among the root's children. The key words NONE,
// NoID and NoId find nothing and make nothing. 'pict' is not a control view, so it is not found.
// An unknown key, 'freq', makes a CProcessControlView appended as the root's last child.
TEST_F (ControlViews, EditorsFindTheirControlViewByKeyOrMakeOne)
{
    Log log;
    auto* root = new CCustomView();
    auto* group = new CCustomView();
    auto* control = new CControlView();
    control->SetKey (orq::fourCC ("gain"));
    auto* plain = new CCustomView();
    plain->SetKey (orq::fourCC ("pict"));
    root->AddSubview (control, false);
    root->AddSubview (plain, false);
    root->AddSubview (group, false);

    struct Case
    {
        const char (&key)[5];
        bool found, made;
    };
    for (const auto& c : std::vector<Case> { { "gain", true, false }, { "NONE", false, false }, { "NoID", false, false },
                                             { "NoId", false, false }, { "pict", false, false }, { "freq", true, true } })
    {
        auto* found = CControlEditor::FindOrCreateControlView (group, orq::fourCC (c.key));
        EXPECT_EQ (found != nullptr, c.found) << c.key;
        if (c.made)
        {
            ASSERT_NE (found, nullptr);
            EXPECT_NE (dynamic_cast<CProcessControlView*> (found), nullptr) << c.key;
            EXPECT_EQ (found->GetParent(), root);
            EXPECT_EQ (found->GetNextSibling(), nullptr) << "appended after the root's last child";
        }
    }

    // Linking binds an editor to the view with its key.
    auto* editor = new LoggingEditor (log, "e");
    // A slider description bound to 'gain' applies to the logging editor, so it gets the key it
    // binds by at Link.
    ASSERT_EQ (applyDescription (*editor, "! Slider (('sl01') ('gain'))"), 0);
    group->AddSubview (editor, false);
    root->Link();
    EXPECT_EQ (editor->GetControlView(), control);
    // Binding at Link notifies the editor exactly once. Unlink then clears both sides.
    EXPECT_EQ (log, (Log { "e changed" }));
    root->Unlink();
    EXPECT_EQ (editor->GetControlView(), nullptr);
    EXPECT_EQ (control->GetFirstEditor(), nullptr);

    CCustomView childless;
    // A view with no children gets no control view made for it.
    EXPECT_EQ (CControlEditor::FindOrCreateControlView (&childless, orq::fourCC ("freq")), nullptr);
    delete root;
}

// Under the same kind word, a control view wants the name, step and value list (default optional),
// while an editor wants a single key. Each side rejects the other's list.
TEST_F (ControlViews, DescriptionListsAreCheckedNodeByNode)
{
    struct Case
    {
        const char* lists;
        int32_t control, editor;
    };
    for (const auto& c : std::vector<Case> {
             { "(\"Gain\" 3 0)", 0, kErrCheckFailed },
             { "(\"Gain\" 3 0 5)", 0, kErrCheckFailed },
             { "(\"Gain\" 3)", kErrNullPointer, kErrCheckFailed },
             { "(\"Gain\" 3 0 5 6)", kErrCheckFailed, kErrCheckFailed },
             { "(3 3 0)", kErrCheckFailed, kErrCheckFailed },
             { "", kErrNullPointer, kErrNullPointer },
             { "()", kErrNullPointer, kErrNullPointer },
             { "('gain')", kErrCheckFailed, 0 },
             { "('gain' 'freq')", kErrCheckFailed, kErrCheckFailed },
         })
    {
        const std::string description = std::string ("! Background (('Ctl1') ") + c.lists + ")";
        CControlView control;
        EXPECT_EQ (applyDescription (control, description), c.control) << c.lists;
        CControlEditor editor;
        EXPECT_EQ (applyDescription (editor, description), c.editor) << c.lists;
    }

    CControlView control;
    ASSERT_EQ (applyDescription (control, "! ProcessControl (('Ctl1') (\"Gain\" 3 -5 77))"), 0);
    uint8_t name[64] {};
    control.GetName (name);
    // name[0] is the Pascal length byte: 4 for "Gain".
    EXPECT_EQ (name[0], 4);
    EXPECT_EQ (control.GetNumSteps(), 3);
    EXPECT_EQ (control.GetValue(), -5);
    EXPECT_EQ (control.GetDefaultValue(), 77);
    EXPECT_EQ (control.GetKey(), orq::fourCC ("Ctl1"));

    // A name is kept to 63 characters, however long the description's.
    CControlView named;
    ASSERT_EQ (applyDescription (named, "! ProcessControl (('Ctl1') (\"" + std::string (100, 'n') + "\" 3 0))"), 0);
    uint8_t longName[256] {};
    named.GetName (longName);
    // A 100-character name is cut to 63.
    EXPECT_EQ (longName[0], 63);
}

//==============================================================================
namespace
{
// kGainId is the control's id; kGain is the index the tests use to reach that control on the
// instance.
constexpr uint32_t kGainId = orq::fourCC ("Gain");
constexpr int32_t kGain = 1;

// An instance whose touches and idle calls are logged.
struct TouchedProcess : rtas_test::TestProcess
{
    explicit TouchedProcess (Log& log) : TestProcess (2), log (log)
    {
        // The Gain control's range is -10..10, the same range that IntegerToControlValueForTest
        // maps into.
        AddControl (new CPluginControl_Discrete (kGainId, "Gain", -10, 10, 4, 0));
    }
    int32_t BeginControlTouch (int32_t control) override
    {
        log.push_back ("touch " + std::to_string (control));
        return 0;
    }
    int32_t EndControlTouch (int32_t control) override
    {
        log.push_back ("release " + std::to_string (control));
        return 0;
    }
    void DoIdle() override { log.push_back ("process idle"); }

    Log& log;
};

class ProcessControlViews : public rtas_test::WithProcessModel
{
protected:
    // The library is set up before the view is made. TearDown undoes this in reverse: the view
    // goes first, then the instance, then the library.
    void SetUp() override
    {
        WithProcessModel::SetUp();
        withoutEngineServer();
        makeGroup();
        process = std::make_unique<TouchedProcess> (log);
        made = std::make_unique<CProcessControlView>();
        made->SetKey (kGainId);
    }

    void TearDown() override
    {
        made.reset();
        process.reset();
        WithProcessModel::TearDown();
    }

    // Reads Gain's value straight from the instance, bypassing the view.
    int32_t processValue()
    {
        int32_t v = 0;
        process->GetControlValue (kGain, &v);
        return v;
    }

    Log log;
    std::unique_ptr<TouchedProcess> process;
    std::unique_ptr<CProcessControlView> made; // made once the library is set up
    CProcessControlView& control() { return *made; }
};

// The log is global because the host callback is a plain function pointer and cannot capture.
Log loggedHostCalls;

int16_t ORQ_STDCALL LoggingHostCallback (int16_t selector, ComponentRecord* component, HostHandle block)
{
    // Each entry is the selector, followed by "null" only when both the component and the block
    // are null.
    loggedHostCalls.push_back (std::to_string (selector) + (component == nullptr && block == nullptr ? " null" : " set"));
    return 0;
}
} // namespace

TEST_F (ProcessControlViews, ABoundControlViewForwardsEverythingToItsControl)
{
    LoggingEditor editor (log, "e");
    control().AttachEditor (&editor);
    // Before binding, the view answers from its own state: 1 step.
    EXPECT_EQ (control().GetNumSteps(), 1) << "unbound, the view's own";
    log.clear();

    control().BindToProcess (process.get(), kGain, true);
    // Binding with true notifies the attached editor once.
    EXPECT_EQ (log, (Log { "e changed" }));
    EXPECT_EQ (control().GetControlIndex(), kGain);

    int32_t expected = 0;
    process->GetControlNumSteps (kGain, &expected);
    EXPECT_EQ (control().GetNumSteps(), expected);
    process->GetControlDefaultValue (kGain, &expected);
    EXPECT_EQ (control().GetDefaultValue(), expected);

    control().SetValue (IntegerToControlValueForTest (7));
    EXPECT_EQ (processValue(), IntegerToControlValueForTest (7));
    EXPECT_EQ (control().GetValue(), processValue());

    uint8_t shown[256] {}, wanted[256] {};
    control().GetValueText (processValue(), shown, 255);
    process->GetControlValueString (kGain, wanted, 255, processValue());
    // The Pascal strings are compared including their length bytes.
    EXPECT_EQ (std::string (reinterpret_cast<char*> (shown), shown[0] + 1u),
               std::string (reinterpret_cast<char*> (wanted), wanted[0] + 1u));

    // Both valid and invalid text must match what the instance answers, in the result and in the
    // converted value.
    for (const char* typed : { "3", "-12", "abc" })
    {
        int32_t converted = 0, direct = 0;
        const auto result = control().ValueFromText (&converted, typed);
        EXPECT_EQ (result, process->TextToControlValue (kGain, typed, &direct)) << typed;
        EXPECT_EQ (converted, direct) << typed;
    }
    for (int16_t key : { '5', 'x', '-' })
    {
        uint8_t viewSays = 9, processSays = 9;
        control().AcceptsCharacter (key, &viewSays);
        process->IsValidControlKey (kGain, key, &processSays);
        EXPECT_EQ (viewSays, processSays) << char (key);
    }
}

TEST_F (ProcessControlViews, AnEditorClickOnAProcessControlIsFramedByATouch)
{
    control().BindToProcess (process.get(), kGain, false);
    struct Case
    {
        uint16_t what, modifiers;
        int buttonPolls;
        Log expected;
        bool toDefault;
    };
    int32_t fallback = 0;
    process->GetControlDefaultValue (kGain, &fallback);
    // With a mouse-down event, the click is framed by a touch and a release. Each poll while the
    // button is held runs the instance's idle, and the modifier resets the value to the instance's
    // default. With what 0 there is no touch, yet the idle, the release and the reset still
    // happen.
    for (const auto& c : std::vector<Case> {
             { 1, 0x0800, 2, { "touch 1", "process idle", "process idle", "release 1" }, true },
             { 1, 0, 0, { "touch 1", "release 1" }, false },
             { 0, 0x0800, 1, { "process idle", "release 1" }, true },
         })
    {
        LoggingEditor editor (log, "e");
        editor.SetBounds ({ 0, 0, 20, 20 });
        editor.SetEnabled (true);
        control().AttachEditor (&editor);
        // Step 9 differs from the default, so a reset shows. The log is cleared so the attach's
        // notification is not counted.
        control().SetValue (IntegerToControlValueForTest (9));
        log.clear();

        toolbox().setButtonDownPolls (c.buttonPolls);
        auto click = event (5, 5, 0, c.modifiers);
        click.what = c.what;
        editor.MouseDown (&click);
        EXPECT_EQ (log, c.expected) << c.what << "/" << c.modifiers;
        EXPECT_EQ (processValue() == fallback, c.toDefault);
        // Detached so the next case's editor is the only one on the view.
        control().DetachEditor (&editor);
    }
}

TEST_F (ProcessControlViews, IdleRunsTheInstanceThenTheHostsCallback)
{
    loggedHostCalls.clear();
    TheLibraryState().values.hostCallback = LoggingHostCallback;
    // Unbound, Idle only calls the host callback, with selector 16 and null arguments. Once bound,
    // the instance's idle runs as well, and the callback is called a second time.
    control().Idle (0);
    EXPECT_EQ (loggedHostCalls, (Log { "16 null" }));
    EXPECT_TRUE (log.empty());

    control().BindToProcess (process.get(), kGain, false);
    control().Idle (0);
    EXPECT_EQ (log, (Log { "process idle" }));
    EXPECT_EQ (loggedHostCalls.size(), 2u);
}
