// The process instance: its controls through the group (values, saturation,
// texts and names), page-table queries, latency and the view seam.

#include "formats/rtas/process/CPluginControl_Discrete.h"
#include "formats/rtas/process/CPluginControl_OnOff.h"
#include "tests/rtas/process/ProcessModelTestSupport.h"

#include <climits>
#include <map>

using namespace rtas;
using namespace rtas_test;

namespace
{
// The bypass and gain ids, which the view tests also match against child keys.
constexpr uint32_t kBypassId = orq::fourCC ("MBYP");
constexpr uint32_t kGainId = orq::fourCC ("Gain");
// Control indexes count from 1 in the order AddTestControls adds the controls. kMissing is one
// past the end.
constexpr int32_t kBypass = 1, kGain = 2, kMissing = 3;

// Two controls on each instance: an on/off bypass and a gain of -10 to 10.
void AddTestControls (TestProcess& process)
{
    // A default of 0 starts the bypass off. Its flag, 0x21, is read back through the group further
    // down.
    process.AddControl (new CPluginControl_OnOff (kBypassId, "Master Bypass\nMastrByp\nMByp\nByp", 0, 0x21));
    process.AddControl (new CPluginControl_Discrete (kGainId, "Gain", -10, 10, 0, 0));
}

class ProcessInstance : public WithProcessModel
{
protected:
    // Builds one stereo instance without the engine server. The type's prepare hook adds the two
    // test controls.
    void SetUp() override
    {
        WithProcessModel::SetUp();
        withoutEngineServer();
        makeGroup();
        group().type (kStereoTypeId).prepare = AddTestControls;
        create();
    }

    int32_t value (int32_t control)
    {
        // Preset so that an out the group leaves unwritten shows as 0x5A5A.
        int32_t v = 0x5A5A;
        EXPECT_EQ (group().GetControlValue (kStereoTypeId, 1, control, &v), 0);
        return v;
    }
};
} // namespace

TEST_F (ProcessInstance, AddingToAControlValueSaturatesAt32Bits)
{
    struct Case
    {
        int32_t start, delta, expected;
    };
    // Each case sets the raw value, then adds to it, and the sum is kept within 32 bits. INT32_MAX
    // + INT32_MIN is exactly -1, while -2 + INT32_MIN would fall below the range and stays at
    // INT32_MIN.
    const std::vector<Case> cases {
        { INT32_MAX, 1, INT32_MAX },   { INT32_MIN, -1, INT32_MIN }, { 3, -5, -2 },
        { INT32_MAX, INT32_MIN, -1 },  { -2, INT32_MIN, INT32_MIN }, { 1, INT32_MAX, INT32_MAX },
    };
    for (const auto& c : cases)
    {
        // The plain and internal add paths must agree.
        for (bool internal : { false, true })
        {
            ASSERT_EQ (group().SetControlValueInternal (kStereoTypeId, 1, kGain, c.start), 0);
            const auto result = internal ? group().AddToControlValueInternal (kStereoTypeId, 1, kGain, c.delta)
                                         : group().AddToControlValue (kStereoTypeId, 1, kGain, c.delta);
            EXPECT_EQ (result, 0);
            EXPECT_EQ (value (kGain), c.expected) << c.start << " + " << c.delta << (internal ? " (internal)" : "");
        }
    }
}

TEST_F (ProcessInstance, ControlOperationsOutsideTheListAnswerDefaults)
{
    // 0, -1, one past the end and both extremes all fall outside the list. Each query still
    // answers 0 and writes a default.
    for (int32_t control : { 0, -1, kMissing, INT32_MAX, INT32_MIN })
    {
        int16_t flag = 9;
        int32_t steps = 9, continuous = 9, code = 9, v = 9;
        // Filled with 0xEE, so only a written terminator passes the checks.
        uint8_t text[64];
        std::memset (text, 0xEE, sizeof (text));
        EXPECT_EQ (group().GetControlFlag (kStereoTypeId, 1, control, &flag), 0);
        EXPECT_EQ (flag, 0);
        EXPECT_EQ (group().GetControlNumSteps (kStereoTypeId, 1, control, &steps), 0);
        EXPECT_EQ (steps, 0);
        EXPECT_EQ (group().IsControlContinuous (kStereoTypeId, 1, control, &continuous), 0);
        // A control outside the list is reported as continuous, with 0 steps.
        EXPECT_EQ (continuous, 1);
        EXPECT_EQ (group().GetControlCodeA (kStereoTypeId, 1, control, &code), 0);
        EXPECT_EQ (code, 0);
        EXPECT_EQ (group().GetControlDefaultValue (kStereoTypeId, 1, control, &v), 0);
        EXPECT_EQ (v, 0);
        EXPECT_EQ (group().SetControlValue (kStereoTypeId, 1, control, 5), 0);
        EXPECT_EQ (group().GetControlName (kStereoTypeId, 1, control, text), 0);
        EXPECT_EQ (text[0], 0);
        EXPECT_EQ (group().GetControlValueText (kStereoTypeId, 1, control, 0, text, 20), 0);
        EXPECT_EQ (text[0], 0);
        // Starts pointing at the buffer, so the expectation shows that the group writes null.
        void* nameId = &text;
        EXPECT_EQ (group().GetControlNameID (kStereoTypeId, 1, control, &nameId), 0);
        EXPECT_EQ (nameId, nullptr);
    }

    // Every internal set counts as a change, whatever the index.
    int32_t changes = -1;
    group().GetControlChangeCount (kStereoTypeId, 1, &changes);
    const auto before = changes;
    group().SetControlValueInternal (kStereoTypeId, 1, kMissing, 1);
    group().SetControlValueInternal (kStereoTypeId, 1, kGain, 1);
    group().GetControlChangeCount (kStereoTypeId, 1, &changes);
    EXPECT_EQ (changes, before + 2);
}

TEST_F (ProcessInstance, ControlValuesTextsAndNames)
{
    EXPECT_EQ (value (kBypass), INT32_MIN) << "starts at its default, off";
    EXPECT_EQ (group().SetControlValue (kStereoTypeId, 1, kBypass, INT32_MAX), 0);
    EXPECT_EQ (value (kBypass), INT32_MAX);

    struct Case
    {
        int32_t control, value, length;
        std::string text;
    };
    // Lengths above 100 do not act as plain widths here. 101 gives the width-1 text "1", 105 gives
    // "Off", 102 gives gain's "*" as at width 2, and 600 shows the full "-10".
    const std::vector<Case> cases {
        { kBypass, INT32_MAX, 8, "On" },   { kBypass, INT32_MIN, 8, "Off" }, { kBypass, INT32_MAX, 1, "1" },
        { kBypass, INT32_MAX, 101, "1" },  { kBypass, INT32_MIN, 105, "Off" }, { kGain, INT32_MIN, 20, "-10" },
        { kGain, INT32_MIN, 102, "*" },    { kGain, INT32_MAX, 2, "10" },    { kGain, 0, 0, "" },
        { kGain, INT32_MIN, 600, "-10" },
    };
    for (const auto& c : cases)
    {
        uint8_t text[300];
        std::memset (text, 0xEE, sizeof (text));
        EXPECT_EQ (group().GetControlValueText (kStereoTypeId, 1, c.control, c.value, text, c.length), 0);
        EXPECT_EQ (std::string (reinterpret_cast<char*> (text)), c.text) << c.control << " length " << c.length;
    }

    // A negative length writes nothing, in the list or not.
    for (int32_t control : { kGain, kMissing })
    {
        // Only four bytes, all 0xEE, so any write would show in text[0].
        uint8_t text[4] = { 0xEE, 0xEE, 0xEE, 0xEE };
        EXPECT_EQ (group().GetControlValueText (kStereoTypeId, 1, control, 0, text, -3), 0);
        EXPECT_EQ (text[0], 0xEE);
    }

    uint8_t name[64];
    // Each requested length picks a bypass name variant. 8 and 3 match a variant exactly, 2 cuts
    // "Byp", and 40 takes the full name.
    for (auto [length, expected] : std::vector<std::pair<int32_t, std::string>> { { 8, "MastrByp" }, { 3, "Byp" },
                                                                                  { 2, "By" }, { 40, "Master Bypass" } })
    {
        int16_t out = 9;
        std::memset (name, 0xEE, sizeof (name));
        // The out word is set to 0 each time.
        EXPECT_EQ (group().GetControlNameOfLength (kStereoTypeId, 1, kBypass, name, length, kControlNamePageTableKind, &out), 0);
        EXPECT_EQ (std::string (reinterpret_cast<char*> (name)), expected);
        EXPECT_EQ (out, 0);
    }
    EXPECT_EQ (group().GetControlName (kStereoTypeId, 1, kGain, name), 0);
    EXPECT_EQ (std::string (reinterpret_cast<char*> (name)), "Gain");

    int32_t steps = 0;
    int16_t flag = 0, count = 0;
    EXPECT_EQ (group().GetControlNumSteps (kStereoTypeId, 1, kGain, &steps), 0);
    // -10..10 counts both ends, giving 21 steps.
    EXPECT_EQ (steps, 21);
    EXPECT_EQ (group().GetControlFlag (kStereoTypeId, 1, kBypass, &flag), 0);
    EXPECT_EQ (flag, 0x21);
    EXPECT_EQ (group().GetNumControls (kStereoTypeId, 1, &count), 0);
    EXPECT_EQ (count, 2);

    // The same kinds of questions, asked of the instance directly rather than through the group.
    auto& process = instance (1);
    int32_t parsed = 0;
    EXPECT_EQ (process.TextToControlValue (kBypass, "on", &parsed), 0);
    EXPECT_EQ (parsed, INT32_MAX);
    uint8_t valid = 9;
    EXPECT_EQ (process.IsValidControlKey (kGain, '5', &valid), 0);
    EXPECT_EQ (valid, 1);
    uint32_t key = 0;
    EXPECT_EQ (process.GetControlKey (kGain, &key), 0);
    EXPECT_EQ (key, kGainId);
    // An index outside the list fails with kErrNoView and sets the key to "NONE".
    EXPECT_EQ (process.GetControlKey (kMissing, &key), kErrNoView);
    EXPECT_EQ (key, orq::fourCC ("NONE"));
}

TEST_F (ProcessInstance, AnInstanceMadeWithoutTheEngineSetsItsOwnValuesOnceTheEngineIsThere)
{
    // The server is allowed only now, so instance 1 was made without it and instance 2, created
    // next, is made with it.
    engine().setGestalt (kGestaltServerAllowed, 0, 1);
    EXPECT_EQ (create(), 2);
    ASSERT_NE (TheProcessModelState().daeObject, nullptr) << "the second creation registered the server";

    // The first instance, made without the engine, still stores and reads back its own value.
    EXPECT_EQ (group().SetControlValue (kStereoTypeId, 1, kGain, INT32_MAX), 0);
    EXPECT_EQ (value (kGain), INT32_MAX);
    // Sets on controls outside instance 2's list still answer 0.
    for (int32_t control : { 0, kMissing, INT32_MIN })
        EXPECT_EQ (group().SetControlValue (kStereoTypeId, 2, control, 1), 0);

    int32_t second = 0;
    EXPECT_EQ (group().SetControlValue (kStereoTypeId, 2, kGain, INT32_MAX), 0);
    EXPECT_EQ (group().GetControlValue (kStereoTypeId, 2, kGain, &second), 0);
    EXPECT_NE (second, INT32_MAX) << "an instance with control-surface names hands the value to the host";
}

TEST_F (ProcessInstance, LatencyInputCountsAndThePlugInSpecification)
{
    // A short latency of -1 is reported as 65535.
    instance (1).shortLatency = -1;
    int32_t latency = 0;
    EXPECT_EQ (group().GetLatency (kStereoTypeId, 1, &latency), 0);
    EXPECT_EQ (latency, 65535);

    // The input count is fixed: the request is refused, and nothing is recorded as requested.
    EXPECT_EQ (group().SetNumInputs (kStereoTypeId, 1, 6), kErrInputCountFixed);
    EXPECT_EQ (instance (1).GetRequestedInputs(), 0);

    SFicPlugInSpec spec {};
    spec.typeId = kStereoTypeId;
    spec.instanceWord = 0x5A5A5A5A; // the record's last word
    EXPECT_EQ (group().SetPlugInSpec (kStereoTypeId, 1, &spec), 0);
    SFicPlugInSpec copy {};
    EXPECT_EQ (group().GetPlugInSpec (kStereoTypeId, 1, &copy), 0);
    // The whole record, up to its last word, comes back byte for byte.
    EXPECT_EQ (std::memcmp (&copy, &spec, sizeof (spec)), 0);
}

//==============================================================================
namespace
{
// Fixture that installs two page-table resources built from 16-bit words and creates one stereo
// instance to query them through.
class InstancePages : public WithProcessModel
{
protected:
    void SetUp() override
    {
        WithProcessModel::SetUp();
        // Width 8 with 5 pages (values 100 ...), then width 1 with 6 pages.
        std::vector<int16_t> table { 8, 5, 40 };
        // Each entry is a width, a page count and a value count, followed by its values. Here that
        // is 8 slots by 5 pages with 40 values, then 1 slot by 6 pages with 6 values.
        for (int16_t i = 0; i < 40; ++i)
            table.push_back (int16_t (100 + i));
        for (int16_t v : { 1, 6, 6, 1, 2, 3, 4, 5, 6, 0 })
            table.push_back (v);
        // The words are copied into the resource's bytes as they sit in memory.
        std::vector<uint8_t> bytes (table.size() * 2);
        std::memcpy (bytes.data(), table.data(), bytes.size());
        toolbox().addResource (kResourceFile, kPageTableKinds[0], 1000, "Tst2", bytes);
        // A layout whose values stop short of its pages.
        toolbox().addResource (kResourceFile, kPageTableKinds[1], 1000, "Tst2", words ({ 4, 3, 6, 1, 2, 3, 4, 5, 6 }));
        makeGroup();
        create();
    }

    // Helpers that ask instance 1 of the stereo type. slots is the surface width, and -1 asks for
    // the table's first entry.
    int32_t count (uint32_t kind, int16_t slots) { return group().GetPageCount (kStereoTypeId, 1, kind, slots); }
    int32_t entry (uint32_t kind, int16_t slots, int16_t page, int16_t slot)
    {
        return group().GetPageEntry (kStereoTypeId, 1, kind, slots, page, slot);
    }
    int32_t has (uint32_t kind, int16_t slots) { return group().HasPageTable (kStereoTypeId, 1, kind, slots); }
};
} // namespace

TEST_F (InstancePages, CountsEntriesAndLayoutsOfASurface)
{
    // Kinds 0 and 1 get their resources in SetUp. Kind 5 has none.
    const auto layout = kPageTableKinds[0], shortLayout = kPageTableKinds[1], none = kPageTableKinds[5];
    struct Case
    {
        const char* what;
        int32_t answer, expected;
    };
    // A page of width w starts at page * w. With 8 slots, page 2 slot 3 reads value 19, which is
    // 100 + 19. Any width other than 8 falls to the width-1 entry, so with 4 slots page 1 slot 1
    // reads index 5, which is 6. The six single-slot pages fill one page of 16 or two pages of 4,
    // and HasPageTable does not count that entry as a match.
    const std::vector<Case> cases {
        { "8 slots: the width-8 entry", count (layout, 8), 5 },
        { "16 slots: the width-1 entry, 16 of its pages at once", count (layout, 16), 1 },
        { "the first entry", count (layout, -1), 5 },
        { "4 slots use the width-1 entry", count (layout, 4), 2 },
        { "a surface of 0 slots does not divide by zero", count (layout, 0), 6 },
        { "no table", count (none, 16), -1 },
        { "page 2, slot 3 of 8", entry (layout, 8, 2, 3), 100 + 19 },
        { "4 slots, page 1: two pages left", entry (layout, 4, 1, 1), 6 },
        { "4 slots, page 1: past the pages left", entry (layout, 4, 1, 2), 0 },
        { "first page of 16, slot 5", entry (layout, 16, 0, 5), 6 },
        { "first page of 16, slot 6", entry (layout, 16, 0, 6), 0 },
        { "first entry, page 1 slot 2", entry (layout, -1, 1, 2), 100 + 10 },
        { "first entry, slot past its width", entry (layout, -1, 1, 8), 0 },
        { "first entry, page past its pages", entry (layout, -1, 5, 0), 0 },
        { "negative page", entry (layout, -1, -1, 2), 0 },
        { "negative slot", entry (layout, 16, 0, -4), 0 },
        { "width-1 entry", entry (layout, 3, 1, 1), 5 },
        { "values stop short", entry (shortLayout, -1, 2, 1), 0 },
        { "last value there", entry (shortLayout, -1, 1, 1), 6 },
        { "no table entry", entry (none, -1, 0, 0), -1 },
        { "has for any surface", has (layout, -1), 1 },
        { "has a width-8 layout", has (layout, 8), 1 },
        { "the width-1 entry does not count", has (layout, 4), 0 },
        { "has nothing without a table", has (none, -1), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.answer, c.expected) << c.what;
}

//==============================================================================
namespace
{
// A view that records what the instance asks of it; its children are
// control views with keys.
struct TestBinding : IControlBinding
{
    // The key is matched by FindViewByKey. control is the index bound to the process, and 0 when
    // unbound.
    uint32_t key = 0;
    bool enabled = true, processControl = true, highlighted = false;
    int32_t control = 0;
    TestBinding* parent = nullptr;
    CProcess* boundTo = nullptr;
    int binds = 0, updates = 0;
    int16_t colour = 0, detail = 0;

    uint32_t GetKey() override { return key; }
    bool IsEnabled() override { return enabled; }
    IControlBinding* GetParentBinding() override { return parent; }
    bool IsProcessControl() override { return processControl; }
    int32_t GetControlIndex() override { return control; }
    // Records the process and the index, and counts binds, so a child left alone can be told
    // apart.
    void BindToProcess (CProcess* process, int32_t index, bool) override
    {
        boundTo = process;
        control = index;
        ++binds;
    }
    void UpdateEditors() override { ++updates; }
    bool IsControlHighlighted() override { return highlighted; }
    void SetControlHighlighted (bool on) override { highlighted = on; }
    void GetControlHighlight (int16_t* c, int16_t* d, uint8_t*) override
    {
        *c = colour;
        *d = detail;
    }
    void SetControlHighlight (int16_t c, int16_t d, const uint8_t*) override
    {
        colour = c;
        detail = d;
    }
};

struct TestView : IProcessView
{
    // Live-view count, checked in TearDown, so a view the instance fails to delete shows up.
    static inline int alive = 0;
    // When set, Initialize throws kErrNoView to drive a failed creation.
    static inline bool failInitialize = false;
    TestView() { ++alive; }
    ~TestView() override { --alive; }

    // A Rect in top, left, bottom, right order, as OffsetInvalidating treats it.
    Rect bounds { 10, 20, 110, 220 };
    std::vector<TestBinding> children = std::vector<TestBinding> (3);
    OpaqueGrafPtr* port = nullptr;
    std::vector<std::string> calls;

    void Initialize() override
    {
        if (failInitialize)
            throw CDAEError (kErrNoView);
    }
    void Update (Rect*) override { calls.push_back ("Update"); }
    void DispatchClick (EventRecord*) override { calls.push_back ("DispatchClick"); }
    void DispatchKey (EventRecord*, uint8_t* handled) override { *handled = 1; }
    void GetBounds (Rect* r) override { *r = bounds; }
    void SetPort (OpaqueGrafPtr* p) override { port = p; }
    // Moves the rectangle h across and v down.
    void OffsetInvalidating (int16_t h, int16_t v) override
    {
        bounds = { int16_t (bounds.top + v), int16_t (bounds.left + h), int16_t (bounds.bottom + v),
                   int16_t (bounds.right + h) };
    }
    void Activate() override { calls.push_back ("Activate"); }
    void Deactivate() override { calls.push_back ("Deactivate"); }
    IControlBinding* FindViewByKey (uint32_t key) override
    {
        for (auto& child : children)
            if (child.key == key)
                return &child;
        return nullptr;
    }
    // The point's h picks child 0 to 2. From 3 upwards it hits nothing.
    IControlBinding* FindSubviewAt (Point where) override { return where.h < 3 ? &children[size_t (where.h)] : nullptr; }
    int32_t CountChildren() override { return int32_t (children.size()); }
    IControlBinding* GetChild (int32_t i) override { return &children[size_t (i)]; }
};

class InstanceView : public ProcessInstance
{
protected:
    // Calls WithProcessModel::SetUp rather than ProcessInstance's, so that the view seams are in
    // place before the instance is created.
    void SetUp() override
    {
        TestView::alive = 0;
        TestView::failInitialize = false;
        WithProcessModel::SetUp();
        auto& seams = TheProcessModelSeams();
        // Views are enabled, and each instance gets a TestView.
        seams.viewsDisabled = [] { return false; };
        seams.makeDefaultView = [] (CProcess&) -> IProcessView* { return new TestView(); };
        withoutEngineServer();
        makeGroup();
        group().type (kStereoTypeId).prepare = AddTestControls;
        create();
    }

    void TearDown() override
    {
        // After the base teardown, every view must have been deleted.
        ProcessInstance::TearDown();
        EXPECT_EQ (TestView::alive, 0) << "a view was not deleted";
    }

    // The cast holds because the seam makes every default view a TestView.
    TestView& view() { return static_cast<TestView&> (*instance (1).GetView()); }
};
} // namespace

TEST_F (InstanceView, ViewOperationsReachTheInstancesView)
{
    auto& v = view();
    v.children[0].key = kGainId;
    v.children[1].key = kBypassId;
    v.children[2].key = orq::fourCC ("Knob");
    v.children[2].control = 7;

    auto* port = reinterpret_cast<OpaqueGrafPtr*> (&v);
    // Setting a port binds each child whose key names a control in the list to that control's
    // index. Clearing the port unbinds them.
    EXPECT_EQ (group().SetViewPort (kStereoTypeId, 1, port), 0);
    EXPECT_EQ (v.port, port);
    EXPECT_EQ (v.children[0].boundTo, &instance (1));
    EXPECT_EQ (v.children[0].control, kGain);
    EXPECT_EQ (v.children[1].control, kBypass);
    EXPECT_EQ (v.children[2].binds, 0) << "a view bound to no control of the list is left alone";
    EXPECT_EQ (group().SetViewPort (kStereoTypeId, 1, nullptr), 0);
    EXPECT_EQ (v.children[0].boundTo, nullptr);
    EXPECT_EQ (v.children[0].control, 0);

    Rect rect {};
    EXPECT_EQ (group().GetViewRect (kStereoTypeId, 1, &rect), 0);
    EXPECT_EQ (rect.right, 220);
    // The origin moves the top-left corner to (5, 7). Top goes from 10 to 5 and left from 20 to 7,
    // so the bottom follows from 110 to 105.
    EXPECT_EQ (group().SetViewOrigin (kStereoTypeId, 1, Point { 5, 7 }), 0);
    EXPECT_EQ (v.bounds.top, 5);
    EXPECT_EQ (v.bounds.left, 7);
    EXPECT_EQ (v.bounds.bottom, 105);

    // The control at a point: the first enabled view from the one hit upwards.
    v.children[1].enabled = false;
    v.children[1].parent = &v.children[2];
    int32_t control = -1;
    // Point {0, 1} hits child 1. That child is disabled, so the search moves to its parent, child
    // 2, which is bound to 7. Point {0, 9} hits no child and answers 0.
    EXPECT_EQ (group().GetControlAtPoint (kStereoTypeId, 1, Point { 0, 1 }, &control), 0);
    EXPECT_EQ (control, 7);
    EXPECT_EQ (group().GetControlAtPoint (kStereoTypeId, 1, Point { 0, 9 }, &control), 0);
    EXPECT_EQ (control, 0);

    // A key found through a bound child when the index is not in the list.
    uint32_t key = 0;
    // 7 is not in the list, so the key comes from the child bound to 7.
    EXPECT_EQ (instance (1).GetControlKey (7, &key), 0);
    EXPECT_EQ (key, orq::fourCC ("Knob"));

    // Turns the highlight on with colour 42, which is then read back through the binding.
    EXPECT_EQ (group().SetControlHighlight (kStereoTypeId, 1, kGain, 1, 42), 0);
    int16_t highlighted = 0, colour = 0;
    EXPECT_EQ (group().GetControlHighlight (kStereoTypeId, 1, kGain, &highlighted, &colour), 0);
    EXPECT_EQ (highlighted, 1);
    EXPECT_EQ (colour, 42);

    EXPECT_EQ (group().SetControlValue (kStereoTypeId, 1, kGain, 0), 0);
    EXPECT_EQ (v.children[0].updates, 1) << "a value set without the engine redraws its control";

    uint8_t handled = 0;
    // The key event goes to the view, which marks it handled.
    EXPECT_EQ (group().HandleKeyEvent (kStereoTypeId, 1, nullptr, &handled), 0);
    EXPECT_EQ (handled, 1);
    group().ActivateView (kStereoTypeId, 1);
    group().DrawView (kStereoTypeId, 1, &rect);
    // SetPort and GetBounds log nothing, so only these two calls appear.
    EXPECT_EQ (v.calls, (std::vector<std::string> { "Activate", "Update" }));
}

TEST_F (InstanceView, AViewThatFailsToInitialiseEndsTheCreation)
{
    // Every view made from here on throws in Initialize.
    TestView::failInitialize = true;
    int32_t index = 0;
    // The instance being created is dropped along with its new view, leaving the first instance's
    // view.
    EXPECT_EQ (ResultOf ([&] { return group().CreateInstance (kStereoTypeId, &index); }), kErrNoView);
    EXPECT_EQ (TestView::alive, 1) << "only the first instance's view is left";
    EXPECT_EQ (group().type (kStereoTypeId).Instances().size(), 1u);

    // With no default-view seam, the creation fails with kErrNullPointer.
    TheProcessModelSeams().makeDefaultView = nullptr;
    EXPECT_EQ (ResultOf ([&] { return group().CreateInstance (kStereoTypeId, &index); }), kErrNullPointer);
    // Deleting the first instance deletes its view, leaving none.
    EXPECT_EQ (group().DeleteInstance (kStereoTypeId, 1), 0);
    EXPECT_EQ (TestView::alive, 0);
}

namespace
{
// A group naming each type by its index, whose spec search the test scripts.
class SpecGroup : public TestGroup
{
public:
    // Fixed manufacturer and product codes, and a type word of 0x100 plus the index, so each spec
    // shows which type it came from.
    int32_t GetTypeIdentity (int32_t index, uint32_t* manufacturer, uint32_t* product, uint32_t* type) override
    {
        *manufacturer = orq::fourCC ("Zrbq");
        *product = orq::fourCC ("Tkw4");
        *type = uint32_t (0x100 + index);
        return 0;
    }
    // Records each (a, b) pair and marks hostWord44[0], so a test can tell the completed copy from
    // the instance's own spec.
    int32_t FindTypeForSpec (SFicPlugInSpec* spec, int32_t a, int32_t b) override
    {
        asked.push_back ({ a, b });
        spec->hostWord44[0] = 0x44;
        return answer;
    }
    int32_t answer = 0;
    std::vector<std::pair<int32_t, int32_t>> asked;
};

class CategoryType : public TestType
{
public:
    // typeCategory is set after construction. Category 3 marks the type whose spec copy is
    // completed.
    CategoryType (uint32_t id, int32_t category) : TestType (id, 2) { typeCategory = category; }
};
} // namespace

// The identity words of an instance's spec come from the group; a type of
// category 3 has the group complete a copy, whose refusals other than "no
// matching type" are thrown.
TEST_F (ProcessInstance, ItsSpecTakesItsTypesIdentityAndACategoryThreeCopyIsCompleted)
{
    // The fixture's group is replaced, and the library state points at the new group before it is
    // initialised.
    delete &group();   // the fixture's, for one of these
    auto* made = new SpecGroup();
    made->makeTypes = [] (TestGroup& group) {
        group.AddProcessType (new CategoryType (kStereoTypeId, 0));
        group.AddProcessType (new CategoryType (kMonoTypeId, 3));
    };
    rtas::TheLibraryState().values.plugInGroupInstance = made;
    made->Initialise();
    made->AcceptTypeCategory (3);

    auto& plain = instance (create (kStereoTypeId), kStereoTypeId);
    // Stereo is type index 1, so its type word is 0x101, and the group is not asked to complete
    // anything.
    const auto plainSpec = plain.FillPlugInSpecIdentity();
    EXPECT_EQ (plainSpec.typeId, 0x101u);
    EXPECT_EQ (plainSpec.manufacturerId, orq::fourCC ("Zrbq"));
    EXPECT_TRUE (made->asked.empty());

    // The mono type, index 2, has category 3.
    auto& stems = instance (create (kMonoTypeId), kMonoTypeId);
    struct Case
    {
        int32_t answer, thrown;
    };
    // A completion that answers 0 or kErrNoMatchingType is accepted. Any other answer, here -7054,
    // is thrown.
    for (auto c : { Case { 0, 0 }, Case { kErrNoMatchingType, 0 }, Case { -7054, -7054 } })
    {
        made->answer = c.answer;
        SFicPlugInSpec completed {};
        EXPECT_EQ (thrownCode ([&] { completed = stems.FillPlugInSpecIdentity(); }), c.thrown) << c.answer;
        SFicPlugInSpec own {};
        // The instance's own spec keeps its type word and does not get the group's mark.
        stems.GetPlugInSpec (&own);
        EXPECT_EQ (own.typeId, 0x102u);
        EXPECT_EQ (own.hostWord44[0], 0) << "only the copy is completed";
        if (c.thrown == 0)
        {
            EXPECT_EQ (completed.typeId, 0x102u);
            EXPECT_EQ (completed.hostWord44[0], 0x44);
        }
    }
    // Each of the three completions asked with the same pair, -3 and 3.
    EXPECT_EQ (made->asked, (std::vector<std::pair<int32_t, int32_t>> (3, { -3, 3 })));
}
