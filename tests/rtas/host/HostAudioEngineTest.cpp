#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostAudioEngine.h"
#include "tests/rtas/RtasTestSupport.h"

#include <functional>

using namespace rtas;
using rtas_test::address;

namespace
{
class HostAudioEngine : public rtas_test::WithHost
{
protected:
    HostAudioEngine() { auditHost = false; } // calls the engine's functions raw
};

// One table row; arguments must equal what the recorder logs for the call, in order.
struct EngineCall
{
    const char* function;
    std::function<int64_t()> call;
    // Every argument widened to int64_t: pointers and object references by their address, nullptr
    // as 0.
    std::vector<int64_t> arguments;
    // kErrNullPointer for calls that return a status, 0 for those that return a reference or a
    // flag such as FicIsAlive.
    int64_t resultWithoutEngine;
};

// Gives an object reference the integer form the recorder logs, so a row can compare it with plain
// numbers.
int64_t handle (FicObjectRef object) { return address (object); }

// One row per engine function: how the library calls it, what the engine
// must receive, and what the call answers when there is no engine.
std::vector<EngineCall> engineCalls()
{
    // Static so the addresses the lambdas pass stay valid, and equal to those stored in arguments,
    // after engineCalls has returned and the rows are run.
    static intptr_t answer, reference, node;
    static uint32_t nameId;
    static int32_t iteration;
    static SDSTaskValue* taskValue;
    static SDSControlToken* token;
    static SDSTaskValue task;
    static SDSControlToken sent;
    static SFicPlugInSpec spec;
    static const uint8_t name[] = { 4, 'G', 'a', 'i', 'n' };
    // Made-up addresses that are only passed through and compared in the log, so the expected
    // handles are known when the row is built.
    const auto object = reinterpret_cast<FicObjectRef> (uintptr_t (0x5000));
    const auto other = reinterpret_cast<FicObjectRef> (uintptr_t (0x6000));
    // The status every status-returning row expects when the engine cannot be bound.
    const int64_t missing = kErrNullPointer;

    // Builds the row for the listener setters that share one shape, an object and a 32-bit value;
    // the value must reach the engine unchanged.
    auto setter = [object] (const char* function, int16_t (*set) (FicObjectRef, uint32_t)) {
        return EngineCall { function, [=] { return set (object, 0x43747269); }, { handle (object), 0x43747269 }, missing };
    };

    return {
        { "FicGestalt", [] { return dae::FicGestalt (orq::fourCC ("hsds"), &answer); },
          { int64_t (orq::fourCC ("hsds")), address (&answer) }, missing },
        { "FicIsAlive", [] { return dae::FicIsAlive(); }, {}, 0 },
        { "FicNewServer", [] { return handle (dae::FicNewServer()); }, {}, 0 },
        { "FicFindStandardType", [=] { return handle (dae::FicFindStandardType (object, 57)); }, { handle (object), 57 }, 0 },
        { "FicNewObject", [=] { return handle (dae::FicNewObject (object, other)); }, { handle (object), handle (other) }, 0 },
        { "FicDelete", [=] { return dae::FicDelete (object); }, { handle (object) }, missing },
        { "FicSDSReserveName", [] { return dae::FicSDSReserveName (77, name, &nameId); },
          { 77, address (name), address (&nameId) }, missing },
        { "FicSDSGetNameId", [] { return dae::FicSDSGetNameId (0, name, &nameId); }, { 0, address (name), address (&nameId) }, missing },
        { "FicSDSFreeName", [] { return dae::FicSDSFreeName (77, nullptr); }, { 77, 0 }, missing },
        { "FicSDSSetListenerName", [=] { return dae::FicSDSSetListenerName (object, 101, 0); }, { handle (object), 101, 0 }, missing },
        setter ("FicSDSSetListenerType", &dae::FicSDSSetListenerType),
        setter ("FicSDSSetListenerSubType", &dae::FicSDSSetListenerSubType),
        setter ("FicSDSSetListenerGoal", &dae::FicSDSSetListenerGoal),
        setter ("FicSDSSetListenerCriticalFlag", &dae::FicSDSSetListenerCriticalFlag),
        setter ("FicSDSSetListenerLatestFlag", &dae::FicSDSSetListenerLatestFlag),
        { "FicSDSSetListenerTaskVal", [=] { return dae::FicSDSSetListenerTaskVal (object, &task); }, { handle (object), address (&task) }, missing },
        { "FicSDSSetListenerTask", [=] { return dae::FicSDSSetListenerTask (object, other); }, { handle (object), handle (other) }, missing },
        setter ("FicSDSSetListenerProtocol", &dae::FicSDSSetListenerProtocol),
        setter ("FicSDSSetListenerManufacturer", &dae::FicSDSSetListenerManufacturer),
        { "FicSDSGetTokenAndTaskVal", [=] { return dae::FicSDSGetTokenAndTaskVal (object, &iteration, &taskValue, &token); },
          { handle (object), address (&iteration), address (&taskValue), address (&token) }, missing },
        { "FicSDSDispatchToken", [] { return dae::FicSDSDispatchToken (&sent); }, { address (&sent) }, missing },
        { "FicSDSDoneWithToken", [] { return dae::FicSDSDoneWithToken (&sent); }, { address (&sent) }, missing },
        { "FicPersonalityDoIdle", [] { return dae::FicPersonalityDoIdle(); }, {}, missing },
        { "FicPrepareForConnections", [] { return dae::FicPrepareForConnections (0, 1); }, { 0, 1 }, missing },
        { "FicPrepareForConnectionsStatus", [] { return dae::FicPrepareForConnectionsStatus (0); }, { 0 }, 0 },
        { "FicReactivateTalker", [] { return dae::FicReactivateTalker (&spec, 2); }, { address (&spec), 2 }, missing },
        { "FicDeactivateTalker", [] { return dae::FicDeactivateTalker (&spec, 1); }, { address (&spec), 1 }, missing },
        { "FicReactivateListener", [] { return dae::FicReactivateListener (&spec, -1); }, { address (&spec), -1 }, missing },
        { "FicDeactivateListener", [] { return dae::FicDeactivateListener (&spec, 3); }, { address (&spec), 3 }, missing },
        { "FicCreatePlugInSpec", [] { return dae::FicCreatePlugInSpec (1, 2, 3, &spec); }, { 1, 2, 3, address (&spec) }, missing },
        { "FicRegisterDirectMIDIClient", [] { return dae::FicRegisterDirectMIDIClient (9, &reference, &spec, &node); },
          { 9, address (&reference), address (&spec), address (&node) }, missing },
        { "FicUnRegisterDirectMIDIClient", [] { return dae::FicUnRegisterDirectMIDIClient (0x4D01); }, { 0x4D01 }, missing },
    };
}
} // namespace

TEST_F (HostAudioEngine, EveryFunctionReachesTheEngineWithItsArguments)
{
    const auto calls = engineCalls();
    // One row per engine entry, so adding an entry without a row fails here.
    ASSERT_EQ (calls.size(), dae::kNumEntries);

    for (const auto& row : calls)
    {
        // The log must grow by exactly one, so each function makes a single engine call and no
        // hidden extra ones.
        const auto before = engine().recorder.totalCalls();
        row.call();
        const auto log = engine().recorder.calls();
        ASSERT_EQ (log.size(), before + 1) << row.function;
        EXPECT_EQ (log.back().function, row.function);
        EXPECT_EQ (log.back().arguments, row.arguments) << row.function;
    }

    // About thirty calls still load the engine only once, so the first binding is kept.
    EXPECT_EQ (host.libraries.loadCount ("DAE.dll"), 1u) << "loaded once, on first use";
}

TEST_F (HostAudioEngine, WithoutTheEngineEveryCallFailsCleanly)
{
    // With no host libraries, every row returns its fallback, nothing reaches the recorder, and
    // the registration lookup yields null.
    removeHostLibraries();
    for (const auto& row : engineCalls())
        EXPECT_EQ (row.call(), row.resultWithoutEngine) << row.function;

    EXPECT_EQ (engine().recorder.totalCalls(), 0u);
    EXPECT_EQ (dae::FindOpenAndCloseRegistration(), nullptr);
}

TEST_F (HostAudioEngine, AMissingFunctionFailsAloneAndAnEngineThatAppearsLaterIsFound)
{
    // Removing one export fails only that function; FicIsAlive is still bound and answers 1.
    host.libraries.removeEntry ("DAE.dll", "FicNewServer");
    EXPECT_EQ (dae::FicNewServer(), nullptr);
    EXPECT_EQ (dae::FicIsAlive(), 1);

    // After the state is reset the engine is looked up again; while absent FicIsAlive answers 0,
    // and once present the next call finds it, so a failed lookup is not kept.
    ResetLibraryState();
    host.libraries.setPresent ("DAE.dll", false);
    EXPECT_EQ (dae::FicIsAlive(), 0);
    host.libraries.setPresent ("DAE.dll", true);
    EXPECT_EQ (dae::FicIsAlive(), 1);
}

TEST_F (HostAudioEngine, AnswersComeBackFromTheEngine)
{
    engine().setGestalt (kGestaltConnectionBracket, 0, 1);
    intptr_t answer = 0;
    EXPECT_EQ (dae::FicGestalt (kGestaltConnectionBracket, &answer), 0);
    EXPECT_EQ (answer, 1);
    EXPECT_EQ (dae::FicGestalt (orq::fourCC ("none"), &answer), rtas_host::DAEStandIn::kUnknownSelector);

    // The lock service comes back pointer-wide.
    ASSERT_EQ (dae::FicGestalt (kGestaltLockService, &answer), 0);
    EXPECT_EQ (reinterpret_cast<IHostLockService*> (answer), &engine().lockService());

    // Server, type and object are each deleted, and no live objects remain, so FicDelete releases
    // every kind it is given.
    auto server = dae::FicNewServer();
    auto type = dae::FicFindStandardType (server, kStandardTypeGroupObject);
    auto object = dae::FicNewObject (server, type);
    ASSERT_NE (object, nullptr);
    EXPECT_EQ (dae::FicDelete (object), 0);
    EXPECT_EQ (dae::FicDelete (server), 0);
    EXPECT_EQ (dae::FicDelete (type), 0);
    EXPECT_EQ (engine().liveObjectCount(), 0u);

    // With failCall set to 2, the first FicNewServer call still succeeds and the second answers
    // null; the scripted -36 is returned once, then calls answer 0 again.
    engine().recorder.failCall ("FicNewServer", 2);
    EXPECT_NE (dae::FicNewServer(), nullptr);
    EXPECT_EQ (dae::FicNewServer(), nullptr);
    engine().recorder.scriptResult ("FicPersonalityDoIdle", -36);
    EXPECT_EQ (dae::FicPersonalityDoIdle(), -36);
    EXPECT_EQ (dae::FicPersonalityDoIdle(), 0);
}

TEST_F (HostAudioEngine, OpenAndCloseRegistrationIsFoundOnlyInTheLoadedEngine)
{
    // Found while loadCount is still 0, and null once DAE.dll is not resident, so the lookup only
    // looks in a library already in memory and never loads one.
    auto registration = dae::FindOpenAndCloseRegistration();
    ASSERT_NE (registration, nullptr);
    EXPECT_EQ (host.libraries.loadCount ("DAE.dll"), 0u) << "found without loading anything";

    // Captureless lambdas convert to the plain function pointer types, and the engine must store
    // those very pointers.
    auto open = [] () -> int16_t { return 0; };
    auto close = [] () -> int32_t { return 0; };
    EXPECT_EQ (registration (open, close), 0);
    EXPECT_EQ (engine().registeredOpenProc(), static_cast<PlugInOpenProc> (open));
    EXPECT_EQ (engine().registeredCloseProc(), static_cast<PlugInCloseProc> (close));

    host.libraries.setResident ("DAE.dll", false);
    EXPECT_EQ (dae::FindOpenAndCloseRegistration(), nullptr);
}
