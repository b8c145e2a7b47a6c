// An instance's control-surface names, listeners and tokens against the
// engine stand-in, through the process model's own classes.

#include "formats/rtas/process/ControlSurfaceTokens.h"
#include "formats/rtas/module/PlugInModule.h"
#include "tests/rtas/dsp/EngineTestModel.h"

using namespace rtas;
using rtas_test::SurfaceInstance;

namespace
{
using Group = rtas_test::SurfaceGroup<CProcessGroup, rtas_test::PlainSurfaceType>;
using Instance = SurfaceInstance<CProcess>;

class ControlSurface : public rtas_test::WithGroup<Group>
{
protected:
    // The cast is sound only because the group type creates every instance as
    // `SurfaceInstance<CProcess>`, whose `events` record what reached the instance.
    Instance& surface (int32_t index) { return *static_cast<Instance*> (instance (index)); }

    // `GetControlNameID` hands the name id back in a pointer-sized slot. It is narrowed to 32 bits
    // so it can be compared with the `uint32_t` ids the engine reserved.
    uint32_t nameIdOf (int32_t index, int32_t control)
    {
        void* id = nullptr;
        instance (index)->GetControlNameID (control, &id);
        return uint32_t (reinterpret_cast<uintptr_t> (id));
    }

    // The dispatched tokens as "TYPE/SUBTYPE name value" lines.
    std::vector<std::string> dispatched()
    {
        std::vector<std::string> lines;
        const auto tokens = engine().dispatchedTokens();
        // Starts after the tokens already reported. The `min` keeps the start inside the list if
        // it now holds fewer than `seen` tokens, in which case nothing is reported.
        for (auto token = tokens.begin() + std::ptrdiff_t (std::min (seen, tokens.size())); token != tokens.end(); ++token)
        {
            int32_t value = 0;
            // The first four payload bytes are read as the token's value.
            std::memcpy (&value, token->payload, 4);
            auto line = rtas_host::fourCCText (token->type) + "/" + rtas_host::fourCCText (token->subtype) + " "
                      + std::to_string (token->destinationNameId);
            // Touch tokens are printed with only the low 16 bits taken as signed, so 0x00010001
            // prints as 1. Tokens that are neither touch nor value, such as the one sent to the
            // root, print just type, subtype and destination.
            if (token->subtype == token::kControlTouch)
                line += " " + std::to_string (int16_t (value & 0xFFFF));
            else if (token->subtype == token::kControlValue)
                line += " " + std::to_string (value);
            lines.push_back (line);
        }
        // Calling `dispatched()` and ignoring the result therefore sets a baseline, as the tests
        // do after set-up.
        seen = tokens.size();
        return lines;
    }

    // Count of dispatched tokens already reported. One test also reads it directly to expect
    // exactly one new token.
    size_t seen = 0;
};

// Decimal text of a name id, for building the expected `dispatched()` lines.
std::string at (uint32_t id) { return std::to_string (id); }
} // namespace

TEST_F (ControlSurface, TwoInstancesWith31ControlsEach)
{
    giveNewInstancesControls (31);
    const auto first = createInstance(), second = createInstance();
    ASSERT_EQ (first, 1);
    ASSERT_EQ (second, 2);

    const auto names = engine().reservedNames();
    // One instance name per instance plus one name per control: 2 + 2 × 31 = 64.
    ASSERT_EQ (names.size(), 2u + 2 * 31);
    std::map<std::string, uint32_t> instanceIds;
    // Instance names are reserved with parent 0, while each control name's parent is its
    // instance's name id.
    for (const auto& [id, entry] : names)
        if (entry.first == 0)
            instanceIds[entry.second] = id;
    ASSERT_EQ (instanceIds.size(), 2u);
    ASSERT_EQ (instanceIds.count ("Plug-Ins/Brastow/ORQ-310/Inst0"), 1u);
    ASSERT_EQ (instanceIds.count ("Plug-Ins/Brastow/ORQ-310/Inst1"), 1u);

    for (int32_t index : { first, second })
    {
        void* instanceId = nullptr;
        instance (index)->GetInstanceNameID (&instanceId);
        // Instance indices start at 1 while names start at Inst0, so index 1 maps to Inst0.
        EXPECT_EQ (uintptr_t (instanceId), instanceIds.at ("Plug-Ins/Brastow/ORQ-310/Inst" + std::to_string (index - 1)));
        for (int32_t control = 1; control <= 31; ++control)
        {
            // `at` throws if the control's id was never reserved, which fails the test.
            const auto& entry = names.at (nameIdOf (index, control));
            EXPECT_EQ (entry.first, uintptr_t (instanceId));
            EXPECT_EQ (entry.second, "Control " + std::to_string (control));
        }
    }

    // Three listeners per control, each set up as the engine expects.
    const auto listenerCalls = engine().recorder.callsTo ("FicSDSSetListenerType");
    // Three listeners for each of 31 controls on two instances: 186 calls.
    ASSERT_EQ (listenerCalls.size(), 2u * 31 * 3);
    // Calls 0–2 belong to the first instance's control 1, so call 5 is the third listener of
    // control 2. That listener is set up for the highlight subtype.
    const auto listener = reinterpret_cast<FicObjectRef> (intptr_t (listenerCalls[5].arguments[0]));
    const auto settings = engine().listenerSettings (listener);
    EXPECT_EQ (settings.at ("name"), nameIdOf (first, 2));
    EXPECT_EQ (settings.at ("type"), token::kSetValue);
    EXPECT_EQ (settings.at ("subtype"), token::kHighlight);
    EXPECT_EQ (settings.at ("goal"), 0);
    EXPECT_EQ (settings.at ("critical"), 0);
    EXPECT_EQ (settings.at ("latest"), 1);
    EXPECT_EQ (settings.at ("protocol"), token::kProtocol);
    EXPECT_EQ (settings.at ("manufacturer"), token::kManufacturer);
    // Each listener's task is the process model's engine object, and its task value carries the
    // owning instance and control index.
    EXPECT_EQ (settings.at ("task"), rtas_test::address (TheProcessModelState().daeObject));
    const auto* taskValue = reinterpret_cast<const SDSTaskValue*> (intptr_t (settings.at ("taskValue")));
    EXPECT_EQ (taskValue->instance, instance (first));
    EXPECT_EQ (taskValue->controlIndex, 2);

    // Instances are numbered in their names by how many were made before.
    EXPECT_EQ (group->DeleteInstance (orq::fourCC ("swCl"), first), 0);
    createInstance();
    bool third = false;
    for (const auto& [id, entry] : engine().reservedNames())
        third = third || entry.second == "Plug-Ins/Brastow/ORQ-310/Inst2";
    EXPECT_TRUE (third);
    EXPECT_EQ (engine().reservedNames().size(), 2u + 2 * 31);
}

// Each refusal makes the second instance's creation throw. The snapshot taken after the first
// instance must then match, so no name or engine object is left behind.
TEST_F (ControlSurface, ARefusedCreationLeavesNothingReservedInTheHost)
{
    // The host refuses one step of the second instance's set-up; the first
    // instance keeps the engine's server and object alive.
    struct Refusal
    {
        const char* function;
        int nthCall;
    };
    // With the instance name reserved first and then one name per control, call 3 is control 2's
    // name. With three listener objects per control, object 4 is control 2's first.
    const Refusal refusals[] = {
        { "FicSDSReserveName", 1 }, // the instance name
        { "FicSDSReserveName", 3 }, // the second control name
        { "FicNewObject", 4 },      // the second control's first listener
    };
    giveNewInstancesControls (3);
    createInstance();
    const auto names = engine().reservedNames();
    const auto objects = engine().liveObjectCount();

    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE (std::string (refusal.function) + " call " + std::to_string (refusal.nthCall));
        engine().recorder.failCall (refusal.function, refusal.nthCall);
        int32_t index = 0;
        // `thrownCode` returns the code the lambda threw, which must be non-zero. Slot 2 must stay
        // empty afterwards.
        EXPECT_NE (rtas_test::thrownCode ([&] { group->CreateInstance (orq::fourCC ("swCl"), &index); }), 0);
        EXPECT_EQ (instance (2), nullptr);
        EXPECT_EQ (engine().reservedNames(), names);
        EXPECT_EQ (engine().liveObjectCount(), objects);
    }
}

TEST_F (ControlSurface, ControlNamesThatCollideWhenCutStayDistinct)
{
    // The three names share a prefix longer than 31 characters, so plain cutting would make them
    // equal. Yet three distinct names of at most 31 characters must be reserved.
    giveNewInstancesControls (3, "A name far longer than thirty-one characters, number ");
    createInstance();
    std::set<std::string> controlNames;
    for (const auto& [id, entry] : engine().reservedNames())
        if (entry.first != 0)
            controlNames.insert (entry.second);
    EXPECT_EQ (controlNames.size(), 3u);
    for (const auto& name : controlNames)
        EXPECT_LE (name.size(), 31u);
}

TEST_F (ControlSurface, SetControlValueGoesThroughTheHost)
{
    giveNewInstancesControls (2);
    const auto index = createInstance();
    const auto control = at (nameIdOf (index, 2)), root = at (rtas_host::DAEStandIn::kRootNameId);
    dispatched();

    // Setting a value is wrapped in a touch: touch on (1), a token to the root, the value, then
    // touch off (0).
    EXPECT_EQ (instance (index)->SetControlValue (2, 12345), 0);
    const std::vector<std::string> expected = { "SETV/CTCH " + control + " 1", "SETV/GIAC " + root,
                                                "SETV/CAVL " + control + " 12345", "SETV/CTCH " + control + " 0" };
    EXPECT_EQ (dispatched(), expected);
    int32_t value = -1;
    instance (index)->GetControlValue (2, &value);
    // The local value changes only when the host echoes it back through the routine table, as the
    // last test shows.
    EXPECT_NE (value, 12345) << "the value waits for the host's answer";

    // Indices outside the controls reach nothing.
    for (int32_t outside : { 0, 3, -1 })
    {
        EXPECT_EQ (instance (index)->SetControlValue (outside, 1), 0);
        EXPECT_EQ (instance (index)->BeginControlTouch (outside), 0);
        EXPECT_EQ (instance (index)->EndControlTouch (outside), 0);
    }
    EXPECT_TRUE (dispatched().empty());
}

TEST_F (ControlSurface, WithoutTheEngineObjectValuesAreSetAtOnce)
{
    // Without this gestalt no engine object exists. Values are then stored and reported to the
    // instance at once as one event, no names are reserved, no tokens are sent, and idle never
    // asks for tokens.
    engine().removeGestalt (kGestaltServerAllowed);
    giveNewInstancesControls (2);
    const auto index = createInstance();
    ASSERT_EQ (TheProcessModelState().daeObject, nullptr);

    EXPECT_EQ (instance (index)->SetControlValue (2, 777), 0);
    int32_t value = 0;
    instance (index)->GetControlValue (2, &value);
    EXPECT_EQ (value, 777);
    EXPECT_EQ (surface (index).events.size(), 1u);
    EXPECT_EQ (instance (index)->BeginControlTouch (2), 0);
    instance (index)->DoIdle();
    EXPECT_TRUE (engine().reservedNames().empty());
    EXPECT_TRUE (dispatched().empty());
    EXPECT_EQ (engine().recorder.countOf ("FicSDSGetTokenAndTaskVal"), 0u);
}

TEST_F (ControlSurface, TouchesNestAndAReleaseWithoutATouchIsIgnored)
{
    giveNewInstancesControls (1);
    const auto index = createInstance();
    const auto control = at (nameIdOf (index, 1)), root = at (rtas_host::DAEStandIn::kRootNameId);
    auto* process = instance (index);
    dispatched();

    // A release with no touch sends nothing. Two touches followed by one release send only the
    // first touch, and the second release sends the single touch-off.
    process->EndControlTouch (1);
    EXPECT_TRUE (dispatched().empty());
    process->BeginControlTouch (1);
    process->BeginControlTouch (1);
    process->EndControlTouch (1);
    EXPECT_EQ (dispatched(), (std::vector<std::string> { "SETV/CTCH " + control + " 1", "SETV/GIAC " + root }));
    process->EndControlTouch (1);
    process->EndControlTouch (1);
    EXPECT_EQ (dispatched(), (std::vector<std::string> { "SETV/CTCH " + control + " 0" }));
    process->BeginControlTouch (1);
    // After full release, a new touch sends its touch and root tokens again.
    EXPECT_EQ (dispatched().size(), 2u) << "the next touch is sent again";
    process->EndControlTouch (1);
}

// Each idle call takes tokens only for two host ticks.
TEST_F (ControlSurface, IdlePumpIsTimeBoxedByTheHostTick)
{
    giveNewInstancesControls (1);
    const auto index = createInstance();
    const auto nameId = nameIdOf (index, 1);

    struct Case
    {
        uint32_t startTick, ticksPerCall;
        size_t taken;
    };
    // Each case fixes the clock start, how far each clock read advances, and how many of five
    // queued tokens one idle may take. With 0 ticks per read all five fit in the two-tick box,
    // with 1 tick only one fits, and with 2 ticks none fits. The last case starts near the top of
    // the 32-bit range.
    const Case cases[] = { { 100, 0, 5 }, { 100, 1, 1 }, { 100, 2, 0 }, { 0xFFFFFFF0u, 0, 5 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ticksPerCall);
        for (int i = 0; i < 5; ++i)
            engine().deliverToken (MakeValueToken (nameId, token::kCurrentValue, i));
        surface (index).events.clear();
        toolbox().setTicks (c.startTick, c.ticksPerCall);
        engine().recorder.clear();

        instance (index)->DoIdle();
        EXPECT_EQ (surface (index).events.size(), c.taken);
        // Tokens not taken stay queued, every taken token is handed back, and the engine's own
        // idle runs once per call.
        EXPECT_EQ (engine().queuedTokenCount(), 5 - c.taken);
        EXPECT_EQ (engine().tokensTakenNotReturned(), 0u);
        EXPECT_EQ (engine().recorder.countOf ("FicPersonalityDoIdle"), 1u);

        // A still clock lets this idle drain the leftovers, so the next case starts from an empty
        // queue.
        toolbox().setTicks (0, 0);
        instance (index)->DoIdle();
    }
}

TEST_F (ControlSurface, ReceivedTokensReachTheInstanceOfTheirListener)
{
    giveNewInstancesControls (3);
    const auto first = createInstance(), second = createInstance();
    // Sets the value that the query below must be answered with. The following `dispatched()`
    // drops whatever this sent.
    instance (second)->SetControlValueInternal (3, 4242);
    dispatched();

    const auto value = MakeValueToken (nameIdOf (first, 2), token::kCurrentValue, -9);
    auto shortValue = MakeValueToken (nameIdOf (first, 1), token::kCurrentValue, -9);
    // At size 40 the token is refused. The first instance's events show only control 2's redraw
    // and the unknown token.
    shortValue.size = 40;
    const auto query = MakeValueToken (nameIdOf (second, 3), token::kGetValue, 0);
    auto highlight = MakeValueToken (nameIdOf (second, 1), token::kSetValue, 0);
    highlight.subtype = token::kHighlight;
    // The highlight carries a flag at payload offset 0 and a colour at offset 16. The instance
    // reports them as flag << 16 | colour, which is 65541.
    highlight.size = 56;
    const int16_t flag = 1, colour = 5;
    std::memcpy (highlight.payload, &flag, 2);
    std::memcpy (highlight.payload + 16, &colour, 2);
    for (const SDSControlToken* token : { &value, static_cast<const SDSControlToken*> (&shortValue), &query, static_cast<const SDSControlToken*> (&highlight) })
        EXPECT_EQ (engine().deliverToken (*token), 1u);
    // This token's task value names no instance, so it is handed to whichever instance pumps.
    SDSTaskValue other { nullptr, 0 };
    auto unknown = MakeValueToken (0, orq::fourCC ("ZZZZ"), 0);
    engine().queueToken (&other, unknown);

    // One idle on the first instance delivers to both instances, routed by each listener's task
    // value.
    instance (first)->DoIdle();

    ASSERT_EQ (surface (first).events.size(), 2u);
    EXPECT_EQ (surface (first).events[0].what, "redraw");
    EXPECT_EQ (surface (first).events[0].control, 2);
    EXPECT_EQ (surface (first).events[0].value, -9);
    EXPECT_EQ (surface (first).events[1].what, "unknown") << "the pumping instance takes what nobody else does";
    ASSERT_EQ (surface (second).events.size(), 1u);
    EXPECT_EQ (surface (second).events[0].what, "highlight");
    EXPECT_EQ (surface (second).events[0].value, 1 << 16 | 5);

    // The query is answered with the current value, from and to the control's name.
    const auto answers = engine().dispatchedTokens();
    // `seen` was set by the last `dispatched()` call, so the answer must be the only new token.
    ASSERT_EQ (answers.size(), seen + 1);
    EXPECT_EQ (answers.back().type, token::kCurrentValue);
    EXPECT_EQ (answers.back().size, 42);
    EXPECT_EQ (answers.back().destinationNameId, nameIdOf (second, 3));
    EXPECT_EQ (answers.back().sourceNameId, nameIdOf (second, 3));
    int32_t answered = 0;
    std::memcpy (&answered, answers.back().payload, 4);
    EXPECT_EQ (answered, 4242);
    EXPECT_EQ (engine().tokensTakenNotReturned(), 0u) << "every token taken, refused ones too, is handed back";
}

// A token still queued for an instance that is deleted never reaches it.
TEST_F (ControlSurface, TokensOfADeletedInstanceAreDropped)
{
    giveNewInstancesControls (2);
    const auto first = createInstance(), second = createInstance();
    for (int control : { 1, 2 })
        engine().deliverToken (MakeValueToken (nameIdOf (first, control), token::kCurrentValue, control));
    engine().deliverToken (MakeValueToken (nameIdOf (second, 1), token::kCurrentValue, 7));

    // Deleting the first instance drops its two queued tokens, leaving only the second instance's
    // one.
    EXPECT_EQ (group->DeleteInstance (orq::fourCC ("swCl"), first), 0);
    EXPECT_EQ (engine().queuedTokenCount(), 1u);
    instance (second)->DoIdle();
    ASSERT_EQ (surface (second).events.size(), 1u);
    EXPECT_EQ (surface (second).events[0].value, 7);
}

// The host answers a set value by setting it through the routine table; the
// instance then reports it as current.
TEST_F (ControlSurface, SetValueEchoedThroughTheSelectorTable)
{
    giveNewInstancesControls (2);
    const auto index = createInstance();
    dispatched();

    instance (index)->SetControlValue (1, 31337);
    const auto sent = engine().dispatchedTokens();
    const auto set = std::find_if (sent.begin(), sent.end(), [] (const auto& t) { return t.subtype == token::kControlValue; });
    ASSERT_NE (set, sent.end());
    int32_t value = 0;
    std::memcpy (&value, set->payload, 4);
    dispatched();

    PlugInRoutine routine = nullptr;
    // Routine 99 from the table is called with the group's type code, the instance index, control
    // 1 and the value the host received.
    ASSERT_EQ (_PI_GetRoutineDescriptor (99, &routine), 0);
    using SetControlValueInternalRoutine = int32_t (ORQ_STDCALL*) (uint32_t, int32_t, int32_t, int32_t);
    EXPECT_EQ (reinterpret_cast<SetControlValueInternalRoutine> (routine) (orq::fourCC ("swCl"), index, 1, value), 0);

    int32_t current = 0;
    instance (index)->GetControlValue (1, &current);
    // The echoed value becomes current, and the instance announces it with a single current-value
    // token.
    EXPECT_EQ (current, 31337);
    EXPECT_EQ (dispatched(), (std::vector<std::string> { "CURV/CAVL " + at (nameIdOf (index, 1)) + " 31337" }));
}
