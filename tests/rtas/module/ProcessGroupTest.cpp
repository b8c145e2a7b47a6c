// The process group: routing to types and instances, instance creation and
// deletion with the engine server and the resource file, type categories,
// broadcasts and the group lock.

#include "formats/rtas/module/LibraryReset.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/process/ModuleServices.h"
#include "formats/rtas/process/StemFormat.h"
#include "tests/rtas/process/ProcessModelTestSupport.h"

#include <functional>
#include <iterator>
#include <string>

using namespace rtas;
using namespace rtas_test;

namespace
{
class ProcessGroup : public WithProcessModel
{
};
} // namespace

TEST_F (ProcessGroup, RoutesToTheTypeAndInstanceOrAnswersWhichIsMissing)
{
    // Two stereo instances, 1 and 2, give the cases a live instance 1 and a missing 3.
    makeGroup();
    create();
    create();
    auto& g = group();
    const uint32_t unknownType = orq::fourCC ("Nope");
    int16_t s16 = 7;
    int32_t s32 = 7;
    uint8_t text[64] = {};
    SFicPlugInChunk chunk {};

    struct Case
    {
        const char* what;
        std::function<int32_t()> call;
        int32_t expected;
    };
    // Each case goes through ResultOf; the call after the loop repeats one without it, to show
    // that the code is returned rather than thrown.
    const std::vector<Case> cases {
        { "instance operation", [&] { return g.GetNumControls (kStereoTypeId, 2, &s16); }, 0 },
        { "type operation", [&] { return g.GetTypeCategory (kStereoTypeId, &s32); }, 0 },
        { "unknown type", [&] { return g.GetNumControls (unknownType, 1, &s16); }, kErrUnknownProcessType },
        { "unknown type, type operation", [&] { return g.Routine79 (unknownType, &s16); }, kErrUnknownProcessType },
        { "unknown type, property answered", [&] { return g.GetTypeProperty (unknownType, 21, &s32); },
          kErrUnknownProcessType },
        { "instance 0", [&] { return g.GetNumControls (kStereoTypeId, 0, &s16); }, kErrUnknownInstance },
        { "negative instance", [&] { return g.SetControlValue (kStereoTypeId, -1, 1, 0); }, kErrUnknownInstance },
        { "instance of another type", [&] { return g.GetLatency (kMonoTypeId, 1, &s32); }, kErrUnknownInstance },
        { "instance beyond", [&] { return g.GetLatency (kStereoTypeId, 3, &s32); }, kErrUnknownInstance },
        { "fixed input count", [&] { return g.SetNumInputs (kStereoTypeId, 1, 4); }, kErrInputCountFixed },
        { "fixed output count", [&] { return g.SetNumOutputs (kStereoTypeId, 1, 4); }, kErrOutputCountFixed },
        { "null out pointer", [&] { return g.Routine167 (kStereoTypeId, 1, nullptr); }, kErrNullArgument },
        { "chunk of nobody", [&] { return g.FillChunk (kStereoTypeId, 1, orq::fourCC ("elck"), &chunk); }, kErrWrongManufacturer },
        { "no stereo string", [&] { return g.GetStringForKey (kMonoTypeId, 1, 2, text); }, kErrUnknownInstance },
        { "stereo string", [&] { return g.GetStringForKey (kStereoTypeId, 1, 2, text); }, 0 },
        { "deleting a missing instance", [&] { return g.DeleteInstance (kStereoTypeId, 9); }, kErrUnknownInstance },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ResultOf (c.call), c.expected) << c.what;

    EXPECT_EQ (g.GetTypeProperty (unknownType, 21, &s32), kErrUnknownProcessType) << "answered, not thrown";
    EXPECT_EQ (characters (text), "stereo mode");
    // The failed deletion of instance 9 left both instances alive.
    EXPECT_EQ (g.GetLiveInstanceCount(), 2) << "a failed deletion changes nothing";
    EXPECT_NE (TheProcessModelState().daeServer, nullptr);
}

TEST_F (ProcessGroup, TypeNameOfTheAnyTypeIdIsTheGroupsNameAndStemFormatsFollowTheTypeProperty)
{
    makeGroup();
    uint8_t name[32] = {};
    EXPECT_EQ (group().GetTypeName (orq::fourCC ("????"), 31, name), 0);
    EXPECT_EQ (characters (name), "ORQ Test");
    EXPECT_EQ (group().GetTypeName (kMonoTypeId, 3, name), 0);
    // A maximum of 3 still yields the full "Unnamed", because the type ignores the length.
    EXPECT_EQ (characters (name), "Unnamed") << "the length is not the type's concern";

    SFicPlugInStemFormats formats {};
    EXPECT_EQ (group().GetStemFormats (kStereoTypeId, 1, &formats), 0);
    // The stereo type lists -100 as its third stem format; after property29 is set to 1, the same
    // call answers kErrNoStemFormats.
    EXPECT_EQ (formats.formats[2], -100);
    group().type (kStereoTypeId).property29 = 1;
    EXPECT_EQ (group().GetStemFormats (kStereoTypeId, 1, &formats), kErrNoStemFormats);
}

TEST_F (ProcessGroup, InstanceIndexesAreTheSmallestFreeAndTheServerLivesWithTheInstances)
{
    makeGroup();
    auto& state = TheProcessModelState();
    // No engine server exists before the first instance.
    EXPECT_EQ (state.daeServer, nullptr);

    // The first creation makes the server and engine object and opens the resource file for
    // reading, then makes the host's file current again.
    EXPECT_EQ (create(), 1);
    auto* server = state.daeServer;
    ASSERT_NE (server, nullptr);
    EXPECT_NE (state.daeObject, nullptr);
    EXPECT_TRUE (toolbox().isResourceFileOpenForReading (kResourceFile));
    EXPECT_EQ (toolbox().currentResourceFile(), rtas_host::DigiExtStandIn::kHostResourceFile)
        << "the resource file stays open but not current";

    EXPECT_EQ (create(), 2);
    EXPECT_EQ (create(), 3);
    // Deleting 2 of {1, 2, 3} frees 2, so the next creation reuses it; after 1 and 3 are deleted,
    // the smallest free index is 1 again.
    EXPECT_EQ (group().DeleteInstance (kStereoTypeId, 2), 0);
    EXPECT_EQ (create(), 2);
    EXPECT_EQ (group().DeleteInstance (kStereoTypeId, 1), 0);
    EXPECT_EQ (group().DeleteInstance (kStereoTypeId, 3), 0);
    EXPECT_EQ (create(), 1);
    EXPECT_EQ (create (kMonoTypeId), 1) << "each type numbers its own instances";
    // instancesCreated counts creations, 6 so far, while only 3 are alive.
    EXPECT_EQ (state.instancesCreated, 6);
    EXPECT_EQ (group().GetLiveInstanceCount(), 3);

    for (auto [type, index] : { std::pair { kStereoTypeId, 1 }, { kStereoTypeId, 2 }, { kMonoTypeId, 1 } })
        EXPECT_EQ (group().DeleteInstance (type, index), 0);
    EXPECT_EQ (state.daeServer, nullptr);
    EXPECT_EQ (state.daeObject, nullptr);
    // Deleting the last instance deletes the server, so the engine no longer knows it, and closes
    // the resource file.
    EXPECT_EQ (engine().FicDelete (server), rtas_host::DAEStandIn::kNotFound) << "the server was deleted";
    EXPECT_FALSE (toolbox().isResourceFileOpenForReading (kResourceFile));
    EXPECT_EQ (state.instancesCreated, 6) << "deletions do not count down";
}

TEST_F (ProcessGroup, AFailedFirstCreationLeavesNoServerNoOpenFileAndNoInstance)
{
    struct Case
    {
        const char* what;
        std::function<void (TestType&)> fail;
        int32_t expected;
        int closed; // instances closed before removal
    };
    // Each case fails the first creation in its own way; closed is 1 when initialisation itself
    // failed and 0 when the type answered a failure or made no instance.
    const std::vector<Case> cases {
        { "initialisation throws", [] (TestType& t) { t.prepare = [] (TestProcess& p) { p.failInitialiseWith = -7053; }; },
          -7053, 1 },
        { "out of memory", [] (TestType& t) { t.prepare = [] (TestProcess& p) { p.failInitialiseWithBadAlloc = true; }; },
          kErrOutOfMemory, 1 },
        { "type answers a failure", [] (TestType& t) { t.createResult = kErrDSPFailed; }, kErrDSPFailed, 0 },
        { "no instance made", [] (TestType& t) { t.makeNoInstance = true; }, kErrNullPointer, 0 },
    };

    for (const auto& c : cases)
    {
        // Each case starts from a reset engine and toolbox and a fresh fixture; the TearDown at
        // the end of the loop balances this SetUp.
        engine().reset();
        toolbox().reset();
        SetUp();
        makeGroup();
        auto& type = group().type (kStereoTypeId);
        c.fail (type);

        int32_t index = -1;
        EXPECT_EQ (ResultOf ([&] { return group().CreateInstance (kStereoTypeId, &index); }), c.expected) << c.what;
        EXPECT_EQ (TestProcess::alive, 0) << c.what;
        EXPECT_EQ (TestProcess::closedInstances, c.closed) << c.what;
        EXPECT_TRUE (type.Instances().empty()) << c.what;
        EXPECT_EQ (TheProcessModelState().daeServer, nullptr) << c.what;
        EXPECT_EQ (TheProcessModelState().daeObject, nullptr) << c.what;
        // Two FicDelete calls are expected, and neither the server nor the engine object remains.
        EXPECT_EQ (engine().recorder.countOf ("FicDelete"), 2u) << c.what;
        EXPECT_FALSE (toolbox().isResourceFileOpenForReading (kResourceFile)) << c.what;
        EXPECT_EQ (toolbox().currentResourceFile(), rtas_host::DigiExtStandIn::kHostResourceFile) << c.what;
        // A failed creation is not counted.
        EXPECT_EQ (TheProcessModelState().instancesCreated, 0) << c.what;

        // A failure while another instance lives changes nothing.
        type.prepare = nullptr;
        // With the failure undone, instance 1 is created; the same failure is then applied to a
        // second creation.
        type.createResult = 0;
        type.makeNoInstance = false;
        EXPECT_EQ (create(), 1);
        c.fail (type);
        ResultOf ([&] { return group().CreateInstance (kStereoTypeId, &index); });
        // With an instance alive, the failure must leave the server, the open file and that one
        // instance in place.
        EXPECT_NE (TheProcessModelState().daeServer, nullptr) << c.what;
        EXPECT_TRUE (toolbox().isResourceFileOpenForReading (kResourceFile)) << c.what;
        EXPECT_EQ (group().GetLiveInstanceCount(), 1) << c.what;
        EXPECT_EQ (type.Instances().size(), 1u) << c.what;
        TearDown();
    }
}

TEST_F (ProcessGroup, TypesOfACategoryAreOfferedOnceItIsAcceptedAndComeFirst)
{
    makeGroupWith ([] (TestGroup& group) {
        group.AddProcessType (new TestType (orq::fourCC ("Pln1"), 1));
        group.AddProcessType (new TestType (kStereoTypeId, 2, 3));
        group.AddProcessType (new TestType (kMonoTypeId, 1, 3));
    });
    auto ids = [this] {
        std::vector<std::string> list;
        for (auto* type : group().ProcessTypes())
        {
            uint32_t id = 0;
            type->GetTypeID (&id);
            list.push_back (rtas_host::fourCCText (id) + "=" + std::to_string (type->GetTypeIndex (nullptr)));
        }
        return list;
    };

    int16_t count = -1;
    EXPECT_EQ (group().CountProcessTypes (&count), 0);
    // Only one type is counted before any category is accepted.
    EXPECT_EQ (count, 1);
    EXPECT_EQ (ids(), (std::vector<std::string> { "Pln1=1", "Tst2=2", "Tst1=3" }));

    EXPECT_EQ (group().AcceptTypeCategory (2), 0);
    EXPECT_EQ (group().AcceptTypeCategory (3), 0);
    EXPECT_EQ (group().CountProcessTypes (&count), 0);
    // After the acceptances all three types are counted, with order and indexes unchanged.
    EXPECT_EQ (count, 3);
    EXPECT_EQ (ids(), (std::vector<std::string> { "Pln1=1", "Tst2=2", "Tst1=3" }));
    EXPECT_EQ (group().FindProcessTypeOrThrow (3)->GetGroup(), &group());
    // Index 4 is beyond the three types and throws kErrUnknownProcessType.
    EXPECT_EQ (rtas_test::thrownCode ([this] { group().FindProcessTypeOrThrow (4); }), kErrUnknownProcessType);
}

TEST_F (ProcessGroup, TypesNotOfferedMoveToTheEndInTheirOrderAndAllAreRenumbered)
{
    makeGroupWith ([] (TestGroup& group) {
        group.AddProcessType (new TestType (kStereoTypeId, 2, 3));
        group.AddProcessType (new TestType (orq::fourCC ("Oth1"), 1, 5));
        group.AddProcessType (new TestType (kMonoTypeId, 1, 3));
        group.AddProcessType (new TestType (orq::fourCC ("Pln1"), 1));
    });
    // Before any acceptance, Pln1, added last, already holds index 1.
    EXPECT_EQ (group().FindProcessTypeOrThrow (1), &group().type (orq::fourCC ("Pln1")));
    // Accepting category 3 puts the offered types first and moves Oth1, the one left out, to the
    // end; all are then numbered from 1.
    group().AcceptTypeCategory (3);
    std::vector<CProcessType*> expected { &group().type (orq::fourCC ("Pln1")), &group().type (kStereoTypeId),
                                          &group().type (kMonoTypeId), &group().type (orq::fourCC ("Oth1")) };
    EXPECT_EQ (group().ProcessTypes(), expected);
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_EQ (expected[size_t (i)]->GetTypeIndex (nullptr), i + 1);
}

TEST_F (ProcessGroup, BroadcastsReachEveryInstanceAndAnswerTheFirstFailure)
{
    makeGroup();
    create();
    create();
    create (kMonoTypeId);
    // Two instances answer failures, yet the broadcast still reaches all three and returns the
    // first failure, -11.
    instance (1).sampleRateResult = -11;
    instance (1, kMonoTypeId).sampleRateResult = -22;

    EXPECT_EQ (group().SetSampleRate (96000), -11);
    EXPECT_EQ (group().GetSampleRate(), 96000);
    for (auto* process : { &instance (1), &instance (2), &instance (1, kMonoTypeId) })
        EXPECT_EQ (process->GetSampleRateValue(), 96000);

    // Time code and shared value also reach every instance.
    SFicTimeCodeInfo timeCode { 30, 12345 };
    EXPECT_EQ (group().SetTimeCodeInfo (&timeCode), 0);
    EXPECT_EQ (instance (2).GetTimeCodeWord2(), 12345);
    EXPECT_EQ (group().SetSharedValue (1, 77), 0);
    EXPECT_EQ (instance (1, kMonoTypeId).GetSharedValue(), 77);

    // A new instance starts from what its type was told.
    EXPECT_EQ (group().Routine125 (5), 0);
    EXPECT_EQ (create(), 3);
    // Instance 3 takes the group's last sample rate, 96000, when created.
    EXPECT_EQ (instance (3).GetSampleRateValue(), 96000);
}

TEST_F (ProcessGroup, GroupLockThroughTheHostsLockService)
{
    auto& locks = engine().lockService();
    struct Case
    {
        int32_t version;
        bool service;
        int32_t expected;
        std::string name;
    };
    // Version 2 gives a lock named after the group, version 1 an unnamed one, version 0 is
    // refused, and with no service the lock cannot be created.
    for (const auto& c : std::vector<Case> { { 2, true, 0, "CProcessGroup<ORQ Test>" },
                                             { 1, true, 0, "" },
                                             { 0, true, kErrLockServiceVersion, "" },
                                             { 2, false, kErrLockCreate, "" } })
    {
        locks.setVersion (c.version);
        if (! c.service)
        {
            // Clearing both the seam and the engine's gestalt entry leaves no way to find a lock
            // service.
            TheProcessModelSeams().getHostLockService = nullptr;
            engine().removeGestalt (kGestaltLockService);
        }
        auto& g = makeGroup();
        // The lock is destroyed first, so the count below reflects only this CreateGroupLock.
        EXPECT_EQ (g.DestroyGroupLock(), 0);
        EXPECT_EQ (g.CreateGroupLock(), c.expected) << c.version;
        EXPECT_EQ (locks.liveLockCount(), c.expected == 0 ? 1u : 0u) << c.version;
        const auto named = locks.recorder.callsTo ("CreateNamedLock");
        EXPECT_EQ (named.empty() ? std::string() : named.back().text, c.name) << c.version;
        locks.recorder.clear();
        // The reset must release the group's lock; SetUp then restores the fixture for the next
        // case.
        ResetLibraryState();
        EXPECT_EQ (locks.liveLockCount(), 0u) << "the group destroys its lock";
        SetUp();
    }

    // The engine offers its lock service again.
    engine().setGestalt (kGestaltLockService, 0, reinterpret_cast<intptr_t> (static_cast<IHostLockService*> (&locks)));
    locks.setVersion (2);
    auto& g = makeGroup();
    // Lock answers the nesting depth.
    EXPECT_EQ (g.Lock(), 1);
    EXPECT_EQ (g.Lock(), 2);
    EXPECT_EQ (g.Lock(), 3);
    locks.recorder.clear();
    const auto yields = toolbox().yieldCount();
    // YieldLock lets go of the lock around one yield and comes back at depth 3; the service sees
    // four unlocks and four locks.
    g.YieldLock();
    EXPECT_EQ (g.GetLockDepth(), 3);
    EXPECT_EQ (locks.recorder.countOf ("Unlock"), 4u);
    EXPECT_EQ (locks.recorder.countOf ("Lock"), 4u);
    EXPECT_EQ (toolbox().yieldCount(), yields + 1);
    // TryLock succeeds while the group holds the lock and adds a level, so Unlock answers 3.
    EXPECT_TRUE (g.TryLock());
    EXPECT_EQ (g.Unlock(), 3);
}

TEST_F (ProcessGroup, DSPAssignmentAnswersTheInstancesWordsOrItsEngineObject)
{
    makeGroup();
    create();
    instance (1).SetDSPValue (41);
    instance (1).SetDSPRecord (42);

    int32_t value = -1, record = -1;
    EXPECT_EQ (group().GetDSPAssignment (&value, &record, kStereoTypeId, 1, 0), 0);
    EXPECT_EQ (value, 41);
    EXPECT_EQ (record, 42);
    // A missing instance answers kErrUnknownInstance and zeroes value.
    EXPECT_EQ (group().GetDSPAssignmentAgain (&value, &record, kStereoTypeId, 2, 0), kErrUnknownInstance);
    EXPECT_EQ (value, 0);

    // The engine-object request: only a DSP process answers it.
    const auto request = int32_t (0x47892354);
    // The request word passed in record asks for the engine object; with no handler it comes back
    // unchanged.
    record = request;
    EXPECT_EQ (group().GetDSPAssignment (&value, &record, kStereoTypeId, 1, 0), 0);
    EXPECT_EQ (record, request);
    // The handler decides the answer; here it turns the DSP record 42 into 1042.
    TheProcessModelSeams().answerEngineObjectRequest = [] (CProcess& process, int32_t* word) {
        *word = process.GetDSPRecord() + 1000;
        return true;
    };
    EXPECT_EQ (group().GetDSPAssignment (&value, &record, kStereoTypeId, 1, 0), 0);
    EXPECT_EQ (record, 1042);
    record = request;
    // Instance 7 does not exist, yet the call answers 0 and leaves the request word as it was.
    EXPECT_EQ (group().GetDSPAssignment (&value, &record, kStereoTypeId, 7, 0), 0) << "no instance, still 0";
    EXPECT_EQ (record, request);
}

TEST_F (ProcessGroup, DeletingTheGroupWithInstancesAliveClosesTheResourceFile)
{
    makeGroup();
    create();
    create (kMonoTypeId);
    ASSERT_TRUE (toolbox().isResourceFileOpenForReading (kResourceFile));
    // Releasing the group with instances alive closes them, the resource file and the server, and
    // brings the resource nesting back to 0.
    ReleasePlugInGroup();
    EXPECT_EQ (TestProcess::alive, 0);
    EXPECT_FALSE (toolbox().isResourceFileOpenForReading (kResourceFile));
    EXPECT_EQ (TheProcessModelState().daeServer, nullptr);
    EXPECT_EQ (TheProcessModelState().resourceNesting, 0);
}

TEST_F (ProcessGroup, AResourceFileThatCannotBeOpenedEndsTheFirstCreation)
{
    // Names a file the toolbox does not have, so the first creation fails with kErrCheckFailed and
    // leaves nothing behind.
    std::strcpy (TheLibraryState().values.resourceFilePath, "/plug-ins/missing.rsr");
    makeGroup();
    int32_t index = 0;
    EXPECT_EQ (ResultOf ([&] { return group().CreateInstance (kStereoTypeId, &index); }), kErrCheckFailed);
    EXPECT_EQ (TheProcessModelState().daeServer, nullptr);
    EXPECT_EQ (TheProcessModelState().resourceNesting, 0);
    EXPECT_EQ (group().GetLiveInstanceCount(), 0);
    EXPECT_EQ (TestProcess::alive, 0);
}

TEST_F (ProcessGroup, TheResourceBracketOpensTheFileItsFileRecordNames)
{
    // Made once from the module's path (ordinal 955) and opened for reading through it (961).
    const auto outer = BeginUsePlugInResources();
    const auto& record = GetPlugInResourceFileSpec();
    const auto opens = toolbox().recorder.callsTo ("OpenResourceFile");
    ASSERT_EQ (opens.size(), 1u);
    EXPECT_EQ (opens[0].arguments, (std::vector<int64_t> { rtas_test::address (&record), 1 }));
    EXPECT_EQ (opens[0].text, kResourceFile);
    // The file record is made only once.
    EXPECT_EQ (toolbox().recorder.countOf ("MakeFileRecord"), 1u);
    EXPECT_TRUE (toolbox().isResourceFileOpenForReading (kResourceFile));
    EndUsePlugInResources (outer);

    // A record the module was given names the file, whatever the module's path.
    const std::string other = "/plug-ins/other.rsr";
    toolbox().addResourceFile (other);
    HostFileRecord given {};
    // The name is stored with its length in the first byte.
    given.name[0] = uint8_t (other.size());
    std::memcpy (given.name + 1, other.data(), other.size());
    // Once the module is given a record, the bracket opens that record's file rather than the one
    // from the module's path.
    SetPlugInResourceFileSpec (given, 0);
    const auto previous = BeginUsePlugInResources();
    EXPECT_TRUE (toolbox().isResourceFileOpenForReading (other));
    EXPECT_FALSE (toolbox().isResourceFileOpenForReading (kResourceFile));
    // Ending the bracket closes the file it opened.
    EndUsePlugInResources (previous);
    EXPECT_FALSE (toolbox().isResourceFileOpenForReading (other));
}

// Members no routine reaches: the record unpackers of slots 36, 37 and 45,
// the type index by id, the stem-format name copier and the group's plain
// resource bracket.
TEST_F (ProcessGroup, MembersBesideTheRoutines)
{
    makeGroup();
    // No mono instance 3 exists; the three hooks still answer as expected.
    const SProcessSpecifier process { kMonoTypeId, 3 };
    int32_t out = -1;
    EXPECT_EQ (group().GroupHook36Of (&process, &out), 0);
    EXPECT_EQ (out, 0);
    EXPECT_EQ (group().GroupHook37Of (&process, 1, 2, 3, 4), kErrNotProvided);
    EXPECT_EQ (group().GroupHook45Of (&process, 9), 0);

    // Indexes follow the order in which the group added its types, and an unknown id throws.
    EXPECT_EQ (group().GetTypeIndexOf (kStereoTypeId), 1);
    EXPECT_EQ (group().GetTypeIndexOf (kMonoTypeId), 2);
    EXPECT_EQ (thrownCode ([&] { group().GetTypeIndexOf (orq::fourCC ("None")); }), kErrUnknownProcessType);

    // The first entry for a channel count decides, so the empty name for 2 hides "Stereo".
    static const StemFormatName names[] = { { 1, "Mono" }, { 2, "" }, { 6, "5.1 with a name far longer than thirty-one" },
                                            { 2, "Stereo" } };
    struct Case
    {
        int32_t channels;
        int32_t result;
        std::string name;
    };
    // The 6-channel name is cut to 31 characters, ending at "than".
    const Case cases[] = {
        { 1, 0, "Mono" },
        { 2, kErrNotHandled, "" },   // the first entry for two channels names nothing
        { 6, 0, "5.1 with a name far longer tha" "n" },
        { 8, kErrNotHandled, "" },
    };
    for (const auto& c : cases)
    {
        uint8_t name[256];
        // The 0xEE fill shows that the length byte is written even when no name is copied.
        std::memset (name, 0xEE, sizeof (name));
        EXPECT_EQ (CopyStemFormatName (names, std::size (names), c.channels, TextBuffer (name)), c.result) << c.channels;
        EXPECT_EQ (std::string (reinterpret_cast<const char*> (name + 1), name[0]), c.name) << c.channels;
    }

    // The group's static bracket opens the resource file, and ending it closes the file and brings
    // the nesting back to 0.
    const auto previous = CProcessGroup::BeginUsePlugInResources();
    EXPECT_TRUE (toolbox().isResourceFileOpenForReading (kResourceFile));
    CProcessGroup::EndUsePlugInResources (previous);
    EXPECT_FALSE (toolbox().isResourceFileOpenForReading (kResourceFile));
    EXPECT_EQ (TheProcessModelState().resourceNesting, 0);
}
