// The DSP process type, group and process over the process model: their
// COM-style faces, instance creation, group start-up against the DSP-card
// interface, the host lock service, and attaching to a chip DSP object.

#include "formats/rtas/DSIBinding.h"
#include "formats/rtas/HostLockService.h"
#include "formats/rtas/ProcessDSP.h"
#include "hosts/rtas/DSIStandIn.h"
#include "EngineTestModel.h"

using namespace rtas;
using rtas_test::SurfaceInstance;

namespace
{
using Group = rtas_test::SurfaceGroup<CDSPProcessGroup, rtas_test::DSPSurfaceType>;
using Instance = SurfaceInstance<CDSPProcess>;
// Type ID under which the group holds its DSP process type; every GetType, CreateInstance and
// DeleteInstance call here uses it, and GetTypeID must answer it.
constexpr uint32_t kDSPType = orq::fourCC ("swDS");

// Adds helpers over the fixture's group, each looking the DSP type up by kDSPType and downcasting
// to the concrete test classes.
class DSPProcess : public rtas_test::WithGroup<Group>
{
protected:
    CDSPProcessType& dspType() { return *dynamic_cast<CDSPProcessType*> (group->GetType (kDSPType)); }
    // index is the number CreateInstance gave out; in these tests the first instance is 1, the
    // next 2.
    Instance& dspInstance (int32_t index)
    {
        return *dynamic_cast<Instance*> (group->GetType (kDSPType)->FindProcessInstance (index));
    }
    // A failed creation is recorded as a failure but the test continues, with index 0.
    int32_t createDSPInstance()
    {
        int32_t index = 0;
        EXPECT_EQ (group->CreateInstance (kDSPType, &index), 0);
        return index;
    }
};

// A chip DSP object that only counts.
class CountingDSP final : public CProcessDSP
{
public:
    // Points the chip object at its own zero-initialised record, so tests can use &dsp.record as
    // this object's DSP record address.
    CountingDSP() { SetDSPRecord (&record); }
    void UnloadShell() override { ++unloads; }
    // Fixed value that an attached instance reports through GetDSPValue, so the test can tell the
    // attachment read it from this object.
    int32_t GetShellClientValue() override { return 0x5150; }
    int16_t SInitShell() override { ++shellInits; return 0; }

    // Reports deletion through an optional flag, so a test can see whether the group freed the
    // object without touching it afterwards.
    ~CountingDSP() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }

    // The record lives inside the object, so it is valid exactly as long as the chip object is.
    dsi::DSPRecord record {};
    int unloads = 0, shellInits = 0;
    bool* deleted = nullptr;
};

// A chip DSP object whose shell may refuse to unload, counting its deletions.
class UnloadingDSP final : public CProcessDSP
{
public:
    // refuses decides whether UnloadShell throws kErrShellLoad.
    explicit UnloadingDSP (bool refuses) : refuses (refuses) {}
    ~UnloadingDSP() override { ++deleted; }
    void UnloadShell() override
    {
        if (refuses)
            throw CDAEError (kErrShellLoad);
    }

    bool refuses;
    // A single counter shared by every UnloadingDSP; tests set it to 0 before counting.
    static inline int deleted = 0;
};

// Collects the second argument (index 1) of each recorded call, in call order. Here that argument
// is the listener or talker number, and at() throws if a call recorded fewer than two arguments.
std::vector<int64_t> indicesOf (const std::vector<rtas_host::RecordedCall>& calls)
{
    std::vector<int64_t> indices;
    for (const auto& call : calls)
        indices.push_back (call.arguments.at (1));
    return indices;
}
} // namespace

// QueryInterface on a known interface answers that face and adds one reference, taking the count
// from 1 to 2, and Release brings it back to 1. On an unknown interface it answers null, returns
// kHostNoInterface and leaves the count unchanged.
TEST_F (DSPProcess, TypeInterfaceTable)
{
    auto& type = dspType();
    struct Case
    {
        HostGUID iid;
        int32_t result;
        void* expected;
    };
    // Both IProcessType2 identifiers give the same face, and IUnknown gives the non-delegating
    // one.
    const Case cases[] = {
        { kIID_IUnknown, 0, static_cast<DOA::INondelegatingUnknown*> (&type) },
        { kIID_IProcessType2, 0, static_cast<IProcessType2*> (&type) },
        { kIID_IProcessType2Later, 0, static_cast<IProcessType2*> (&type) },
        { kIID_IProcessGroup, kHostNoInterface, nullptr },
        { kIID_IProcess2, kHostNoInterface, nullptr },
    };
    for (const auto& c : cases)
    {
        // answer starts as the type's address, so a null expectation shows the query actively
        // cleared it.
        void* answer = &type;
        EXPECT_EQ (static_cast<IProcessType2&> (type).QueryInterface (c.iid, &answer), c.result);
        EXPECT_EQ (answer, c.expected);
        EXPECT_EQ (type.ReferenceCount(), c.result == 0 ? 2 : 1);
        if (c.result == 0)
        {
            EXPECT_EQ (static_cast<IProcessType2&> (type).Release(), 1u);
        }
    }

    uint32_t id = 0;
    EXPECT_EQ (static_cast<IProcessType2&> (type).GetTypeID (&id), 0);
    EXPECT_EQ (id, kDSPType);
    EXPECT_EQ (type.GetGroupInterface(), static_cast<IProcessGroup*> (group));

    void* groupFace = nullptr;
    // Release answering 1 means the group is left with the one reference it held before the query.
    EXPECT_EQ (static_cast<IProcessGroup*> (group)->QueryInterface (kIID_IProcessGroup, &groupFace), 0);
    EXPECT_EQ (groupFace, static_cast<IProcessGroup*> (group));
    EXPECT_EQ (static_cast<IProcessGroup*> (group)->Release(), 1u);
}

// A DSP type's instances come from its factory, and go with their last reference.
TEST_F (DSPProcess, InstancesMadeThroughTheDSPType)
{
    giveNewInstancesControls (2);
    // Snapshot, so the count below reflects only the two instances this test creates.
    const auto live = DOA::LiveObjectCount();
    EXPECT_EQ (createDSPInstance(), 1);
    EXPECT_EQ (createDSPInstance(), 2);
    auto& instance = dspInstance (2);
    EXPECT_EQ (instance.GetDSPProcessType(), &dspType());
    EXPECT_EQ (DOA::LiveObjectCount(), live + 2);

    void* face = nullptr;
    EXPECT_EQ (static_cast<IProcess2&> (instance).QueryInterface (kIID_IProcess2Later, &face), 0);
    EXPECT_EQ (face, static_cast<IProcess2*> (&instance));
    // Balances the reference the query added, so deleting the instance can drop its last
    // reference.
    static_cast<IProcess2&> (instance).Release();

    // Deleting instance 1 leaves instance 2 alive, so the live count drops by exactly one, and a
    // second delete of index 1 finds nothing.
    EXPECT_EQ (group->DeleteInstance (kDSPType, 1), 0);
    EXPECT_EQ (DOA::LiveObjectCount(), live + 1) << "the deleted instance went with its last reference";
    EXPECT_EQ (group->DeleteInstance (kDSPType, 1), kErrUnknownInstance);
}

TEST_F (DSPProcess, NumberDSPInstancesRestartsOnEachDSP)
{
    // Slot numbers count up while consecutive instances share a record and restart at 1 when the
    // record changes. 7, 7, 9, 7 therefore gives 1, 2, 1, 1: the last 7 follows a 9 and starts
    // over.
    const int32_t records[] = { 7, 7, 9, 7 };
    for (auto record : records)
        dspInstance (createDSPInstance()).SetDSPRecord (record);
    dspType().NumberDSPInstances();
    const int16_t expected[] = { 1, 2, 1, 1 };
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ (dspInstance (i + 1).GetDSPSlotNumber(), expected[i]) << "instance " << i + 1;
}

// The group starts whether or not the host has the DSP-card interface and cards.
TEST_F (DSPProcess, GroupStartsWithAndWithoutTheDSPCardInterface)
{
    // boundAccess is what dsi::IsBoundAccess must answer once the group has started; card type 18
    // is driven through its records, so it is not bound.
    struct Case
    {
        const char* what;
        bool dsiPresent;
        int32_t cardType;
        bool boundAccess;
    };
    const Case cases[] = {
        { "no DSI library", false, 0, false },
        { "DSI without a card", true, 0, true },
        { "DSI with a card", true, 21, true },
        { "DSI with a card driven through its records", true, 18, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ReleasePlugInGroup();
        rtas_host::TheDSI().reset();
        host.libraries.setPresent (kDSILibraryName, c.dsiPresent);
        if (c.cardType != 0)
            rtas_host::TheDSI().addCard (c.cardType, 2);

        auto* made = new Group();
        // The new group is stored as the library's group instance before Initialise, as the
        // fixture does for its own group.
        TheLibraryState().values.plugInGroupInstance = made;
        EXPECT_NO_THROW (made->Initialise());
        EXPECT_EQ (dsi::IsBoundAccess(), c.boundAccess);
        ASSERT_NE (made->GetDSPList(), nullptr);
        // The DSP type must share the group's DSP list and point back to this group.
        EXPECT_EQ (dynamic_cast<CDSPProcessType*> (made->GetType (kDSPType))->GetDSPList(), made->GetDSPList());
        EXPECT_EQ (dynamic_cast<CDSPProcessType*> (made->GetType (kDSPType))->GetDSPGroup(), made);
        ReleasePlugInGroup();
        // Releasing the group must also free the DSI library it bound during start-up.
        EXPECT_EQ (TheLibraryState().dsiBinding.library, nullptr) << "the group frees what it bound";
    }
    // Restores the library for the rest of the test and for the fixture's teardown.
    host.libraries.setPresent (kDSILibraryName, true);

    // A driver that does not start stops the group's start.
    rtas_host::TheDSI().recorder.scriptResult ("InitSADriver", -7432);
    auto* failing = new Group();
    EXPECT_EQ (rtas_test::thrownCode ([&] { failing->Initialise(); }), -7432);
    EXPECT_EQ (failing->GetDSPList(), nullptr);
    // The failed group was never stored as the group instance, so it is deleted here. A working
    // group is then made and registered for the fixture to release at teardown.
    delete failing;
    group = new Group();
    TheLibraryState().values.plugInGroupInstance = group;
    group->Initialise();
}

TEST_F (DSPProcess, GroupLockThroughTheHostLockService)
{
    auto& locks = engine().lockService();
    // The one live lock is the fixture's group's; releasing the group gives it back, leaving none.
    EXPECT_EQ (locks.liveLockCount(), 1u);
    EXPECT_EQ (group->Lock(), 1);
    EXPECT_EQ (group->Unlock(), 0);
    ReleasePlugInGroup();
    EXPECT_EQ (locks.liveLockCount(), 0u);

    // Without the service the group works, unlocked.
    ResetLibraryState();
    engine().removeGestalt (kGestaltLockService);
    group = new Group();
    TheLibraryState().values.plugInGroupInstance = group;
    TheLibraryState().values.moduleOpenedByHand = 1;
    EXPECT_EQ (group->Initialise(), 0);
    EXPECT_EQ (QueryHostLockService(), nullptr);
    EXPECT_EQ (group->Lock(), 1);
    EXPECT_EQ (group->Unlock(), 0);
    // The one recorded Lock is the first group's; the group without the service makes no call to
    // it.
    EXPECT_EQ (locks.recorder.countOf ("Lock"), 1u);
}

TEST_F (DSPProcess, EngineObjectRequestAnswersTheDSPAssignment)
{
    auto& instance = dspInstance (createDSPInstance());
    instance.SetDSPAssignment (0x1234);
    // word starts at an arbitrary value so the check shows it was overwritten with the assignment;
    // the query names instance 1 of kDSPType.
    int32_t first = 0, word = int32_t (0x47892354);
    EXPECT_EQ (group->GetDSPAssignment (&first, &word, kDSPType, 1, 0), 0);
    EXPECT_EQ (word, 0x1234);
}

// Attaching runs the talkers and listeners under the host's bracket; a
// failure anywhere leaves the instance, the chip object and the host as
// they were.
TEST_F (DSPProcess, AttachFailureRollsBackExactlyWhatWasDone)
{
    // failing names the host call made to fail on its nthCall-th call. The four vectors list the
    // index arguments of the listener and talker calls, in order.
    struct Case
    {
        const char* what;
        const char* failing;
        int nthCall;
        int32_t connectedInput;
        int32_t result;
        std::vector<int64_t> listenersOn, listenersOff, talkersOn, talkersOff;
    };
    // With connectedInput 1 listener 1 is left alone, so only listener 2 is reactivated, and its
    // failure is then call 1. When the second talker fails, both listeners and talker 1 are
    // switched off again; talker 2 never came up, so it is not.
    const Case cases[] = {
        { "attached", nullptr, 0, 0, 0, { 1, 2 }, {}, { 1, 2 }, {} },
        { "connected input left alone", nullptr, 0, 1, 0, { 2 }, {}, { 1, 2 }, {} },
        { "bracket not opened", "FicPrepareForConnections", 1, 0, rtas_host::DAEStandIn::kNotFound, {}, {}, {}, {} },
        { "second listener fails", "FicReactivateListener", 2, 0, rtas_host::DAEStandIn::kNotFound, { 1, 2 }, { 1 }, {}, {} },
        { "second listener fails, first connected", "FicReactivateListener", 1, 1, rtas_host::DAEStandIn::kNotFound,
          { 2 }, {}, {}, {} },
        { "second talker fails", "FicReactivateTalker", 2, 0, rtas_host::DAEStandIn::kNotFound, { 1, 2 }, { 1, 2 },
          { 1, 2 }, { 1 } },
    };
    // Turns on the connection-bracket gestalt, so attaching opens the bracket with
    // FicPrepareForConnections and must close it.
    engine().setGestalt (kGestaltConnectionBracket, 0, 1);
    auto& instance = dspInstance (createDSPInstance());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh chip object for each case, so its use count starts at 0.
        CountingDSP dsp;
        instance.connectedInput = c.connectedInput;
        // Clears the recorder so each case's lists hold only its own calls.
        engine().recorder.clear();
        if (c.failing != nullptr)
            engine().recorder.failCall (c.failing, c.nthCall);

        EXPECT_EQ (instance.AttachToDSP (&dsp), c.result);
        EXPECT_EQ (indicesOf (engine().recorder.callsTo ("FicReactivateListener")), c.listenersOn);
        EXPECT_EQ (indicesOf (engine().recorder.callsTo ("FicDeactivateListener")), c.listenersOff);
        EXPECT_EQ (indicesOf (engine().recorder.callsTo ("FicReactivateTalker")), c.talkersOn);
        EXPECT_EQ (indicesOf (engine().recorder.callsTo ("FicDeactivateTalker")), c.talkersOff);
        EXPECT_FALSE (engine().preparedForConnections()) << "the bracket is closed again";

        const bool attached = c.result == 0;
        EXPECT_EQ (instance.IsAttachedToDSP(), attached ? 1 : 0);
        EXPECT_EQ (instance.GetAttachedDSP(), attached ? &dsp : nullptr);
        EXPECT_EQ (dsp.GetUseCount(), attached ? 1 : 0);
        EXPECT_EQ (instance.GetDSPValue(), attached ? 0x5150 : 0);
        // Detaches after a success so the next case starts from an unattached instance and dsp is
        // not left attached when it is destroyed.
        if (attached)
        {
            EXPECT_EQ (instance.DetachFromDSP(), 0);
            EXPECT_EQ (dsp.GetUseCount(), 0);
            EXPECT_EQ (instance.GetAttachedDSP(), nullptr);
        }
    }
}

TEST_F (DSPProcess, PlugInSpecAndDirectMIDIClients)
{
    auto& instance = dspInstance (createDSPInstance());
    SFicPlugInSpec spec {};
    EXPECT_EQ (instance.MakePlugInSpec (spec), 0);
    EXPECT_EQ (spec.manufacturerId, orq::fourCC ("Zrbq"));
    EXPECT_EQ (spec.productId, orq::fourCC ("Tkw4"));
    EXPECT_EQ (spec.instanceWord, 1u);
    EXPECT_EQ (spec.hostHeader[0], 0xD5) << "the host filled its part";

    intptr_t reference = 0, node = 0;
    // A registered client gets a non-zero reference, and unregistering with that reference removes
    // it from the host's count.
    EXPECT_EQ (RegisterDirectMIDIClientForProcess (3, &instance, &reference, &node), 0);
    EXPECT_NE (reference, 0);
    EXPECT_EQ (engine().directMIDIClientCount(), 1u);
    EXPECT_EQ (UnregisterDirectMIDIClientForProcess (reference), 0);
    EXPECT_EQ (engine().directMIDIClientCount(), 0u);
}

// The group's chip objects go after the instances that may still use them.
TEST_F (DSPProcess, ChipObjectsOutliveTheInstancesUsingThem)
{
    // Once pushed into the group's list, the chip object is released with the group, not by the
    // test.
    auto* dsp = new CountingDSP();
    group->GetDSPList()->push_back (dsp);
    auto& instance = dspInstance (createDSPInstance());
    ASSERT_EQ (instance.AttachToDSP (dsp), 0);
    ReleasePlugInGroup();
    SUCCEED() << "the instance released its use of the chip object before the object went";
}

namespace
{
// Counts attachment changes, doubles in Operation23 and throws kErrUnexpected from Operation24, so
// the test can see calls, results and contained exceptions.
struct AssociatedObject final : IAssociatedObject
{
    void AttachmentChanged() override { ++changes; }
    int32_t Operation23 (int32_t value) override { return value * 2; }
    int32_t Operation24() override { throw CDAEError (kErrUnexpected); }
    int changes = 0;
};

// Installed as the host's process function through a gestalt; 77 shows it was actually called.
int16_t ORQ_STDCALL ProcessFunction() { return 77; }
} // namespace

// The associated object is optional: every call to it is made only when
// there is one, and what it throws stays inside.
TEST_F (DSPProcess, AssociatedObjectIsCalledOnlyWhenThere)
{
    auto& instance = dspInstance (createDSPInstance());
    CountingDSP dsp;
    // With no associated object both operations answer 0.
    EXPECT_EQ (instance.AssociatedOperation23 (5), 0);
    EXPECT_EQ (instance.AssociatedOperation24(), 0);
    ASSERT_EQ (instance.AttachToDSP (&dsp), 0);
    ASSERT_EQ (instance.DetachFromDSP(), 0);

    AssociatedObject associated;
    instance.SetAssociatedObject (&associated);
    ASSERT_EQ (instance.AttachToDSP (&dsp), 0);
    ASSERT_EQ (instance.DetachFromDSP(), 0);
    // One change for the attach and one for the detach; the first attach and detach, made without
    // an object, add none.
    EXPECT_EQ (associated.changes, 2);
    EXPECT_EQ (instance.AssociatedOperation23 (5), 10);
    // Operation24 throws, but the instance answers 0 and lets nothing out.
    EXPECT_EQ (instance.AssociatedOperation24(), 0);
    // Cleared before associated goes out of scope, so the instance keeps no pointer to a destroyed
    // local.
    instance.SetAssociatedObject (nullptr);
}

TEST_F (DSPProcess, ProcessFunctionOfTheHost)
{
    auto& instance = dspInstance (createDSPInstance());
    EXPECT_EQ (instance.CallProcessFunction(), 0) << "no gestalt 'prec'";
    engine().setGestalt (kGestaltProcessFunction, 0, 0);
    // A gestalt value of 0 counts as no function; the next call stores the function's address as
    // the value.
    EXPECT_EQ (instance.CallProcessFunction(), 0) << "no function";
    engine().setGestalt (kGestaltProcessFunction, 0, reinterpret_cast<intptr_t> (&ProcessFunction));
    EXPECT_EQ (instance.CallProcessFunction(), 77);
}

// Deleting an instance frees the chip objects no instance uses any more.
TEST_F (DSPProcess, DeletingAnInstanceFreesOnlyUnusedChipObjects)
{
    // The flags outlive the chip objects, so the destructors can set them after deletion.
    bool usedDeleted = false, unusedDeleted = false;
    auto* used = new CountingDSP();
    auto* unused = new CountingDSP();
    used->deleted = &usedDeleted;
    unused->deleted = &unusedDeleted;
    group->GetDSPList()->push_back (used);
    group->GetDSPList()->push_back (unused);

    const auto attachedIndex = createDSPInstance(), other = createDSPInstance();
    ASSERT_EQ (dspInstance (attachedIndex).AttachToDSP (used), 0);
    // The deleted instance was never attached, yet its deletion frees every chip object with no
    // users: unused goes, used stays, and the list drops from 2 to 1.
    EXPECT_EQ (group->DeleteInstance (kDSPType, other), 0);
    EXPECT_TRUE (unusedDeleted);
    EXPECT_FALSE (usedDeleted);
    EXPECT_EQ (group->GetDSPList()->size(), 1u);

    // A damaged count stops the release and is reported.
    auto* damaged = new CountingDSP();
    // 0x8000 (32768) raises give a count the release treats as damaged: DeleteInstance answers
    // kErrDSPFailed, and the list keeps used and damaged.
    for (int i = 0; i < 0x8000; ++i)
        damaged->RaiseUseCount();
    group->GetDSPList()->push_back (damaged);
    EXPECT_EQ (group->DeleteInstance (kDSPType, createDSPInstance()), kErrDSPFailed);
    EXPECT_EQ (group->GetDSPList()->size(), 2u);
}

TEST_F (DSPProcess, GroupInformationAndDSPUsage)
{
    dsi::CardRecord card {};
    dsi::DSPRecord record {};
    record.card = &card;
    // 1,536,000 is stored at byte offset 68 of the information block; with the group at 48000 Hz
    // the ratio is 16, and a group rate of 0 gives 0.
    const int32_t rate = 96000 * 2 * 8;
    std::memcpy (record.information + 68, &rate, sizeof (rate));
    group->SetSampleRate (48000);
    EXPECT_EQ (group->GetDSPRateRatio (&record), 16);
    group->SetSampleRate (0);
    EXPECT_EQ (group->GetDSPRateRatio (&record), 0);

    for (int i = 0; i < 3; ++i)
        createDSPInstance();
    // Only instance 1 is assigned to 9, so 9 counts as assigned and 8 does not.
    dspInstance (1).SetDSPAssignment (9);
    EXPECT_EQ (group->IsDSPAssigned (9), 1);
    EXPECT_EQ (group->IsDSPAssigned (8), 0);
    CountingDSP dsp;
    dspInstance (1).AttachToDSP (&dsp);
    dspInstance (2).AttachToDSP (&dsp);
    // Usage is looked up by record address: dsp's record has two attached instances and reads 100,
    // while the record no instance uses reads 0.
    EXPECT_EQ (group->GetDSPUsagePercent (uintptr_t (&dsp.record)), 100) << "two full instances, capped";
    EXPECT_EQ (group->GetDSPUsagePercent (uintptr_t (&record)), 0);

    int16_t usage = -1;
    // For the unused record the hook succeeds and writes 0 usage; with a record of 0 it answers
    // -1.
    EXPECT_EQ (group->GroupHook110 (int32_t (uintptr_t (&record)), 4, &usage), 0);
    EXPECT_EQ (usage, 0);
    EXPECT_EQ (group->GroupHook110 (0, 2, &usage), -1);
    // Detaching before dsp goes out of scope leaves no instance attached to a destroyed object.
    dspInstance (1).DetachFromDSP();
    dspInstance (2).DetachFromDSP();
}

// A chip whose shell cannot be unloaded still goes, and so do the others.
TEST_F (DSPProcess, ChipObjectsGoWhenTheirShellCannotBeUnloaded)
{
    // The counter is shared across tests, so it is zeroed first.
    UnloadingDSP::deleted = 0;
    const auto index = createDSPInstance();
    group->GetDSPList()->push_back (new UnloadingDSP (true));
    // The refusing shell makes DeleteInstance throw kErrShellLoad, but the chip object is still
    // deleted.
    EXPECT_EQ (rtas_test::thrownCode ([&] { group->DeleteInstance (kDSPType, index); }), kErrShellLoad);
    EXPECT_EQ (UnloadingDSP::deleted, 1);

    group->GetDSPList()->push_back (new UnloadingDSP (true));
    group->GetDSPList()->push_back (new UnloadingDSP (false));
    // Releasing the group deletes both remaining objects, the refusing one included, for 3
    // deletions in all.
    ReleasePlugInGroup();
    EXPECT_EQ (UnloadingDSP::deleted, 3);
}
