// The DSP process type, group and process over the process model: their
// COM-style faces, instance creation, group start-up against the DSP-card
// interface, the host lock service, and attaching to a chip DSP object.

#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/base/DSIBinding.h"
#include "formats/rtas/host/HostLockService.h"
#include "formats/rtas/dsp/ProcessDSP.h"
#include "formats/rtas/module/LibraryReset.h"
#include "hosts/rtas/DSIStandIn.h"
#include "hosts/rtas/DSPManagerStandIn.h"
#include "hosts/rtas/DigiExtStandIn.h"
#include "tests/rtas/dsp/EngineTestModel.h"

using namespace rtas;
using rtas_test::SurfaceInstance;

namespace
{
using Group = rtas_test::SurfaceGroup<CDSPProcessGroup, rtas_test::DSPSurfaceType>;
using Instance = SurfaceInstance<CDSPProcess>;
constexpr uint32_t kDSPType = orq::fourCC ("swDS");

class DSPProcess : public rtas_test::WithGroup<Group>
{
protected:
    CDSPProcessType& dspType() { return *dynamic_cast<CDSPProcessType*> (group->GetType (kDSPType)); }
    Instance& dspInstance (int32_t index)
    {
        return *dynamic_cast<Instance*> (group->GetType (kDSPType)->FindProcessInstance (index));
    }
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
    CountingDSP() { SetDSPRecord (&record); }
    void UnloadShell() override { ++unloads; }
    int32_t GetShellClientValue() override { return 0x5150; }
    int16_t SInitShell() override { ++shellInits; return 0; }

    ~CountingDSP() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }

    dsi::DSPRecord record {};
    int unloads = 0, shellInits = 0;
    bool* deleted = nullptr;
};

// A chip DSP object whose shell may refuse to unload, counting its deletions.
class UnloadingDSP final : public CProcessDSP
{
public:
    explicit UnloadingDSP (bool refuses) : refuses (refuses) {}
    ~UnloadingDSP() override { ++deleted; }
    void UnloadShell() override
    {
        if (refuses)
            throw CDAEError (kErrShellLoad);
    }

    bool refuses;
    static inline int deleted = 0;
};

std::vector<int64_t> indicesOf (const std::vector<rtas_host::RecordedCall>& calls)
{
    std::vector<int64_t> indices;
    for (const auto& call : calls)
        indices.push_back (call.arguments.at (1));
    return indices;
}
} // namespace

TEST_F (DSPProcess, TypeInterfaceTable)
{
    auto& type = dspType();
    EXPECT_EQ (type.ReferenceCount(), 2) << "its own and the group list's";
    struct Case
    {
        HostGUID iid;
        int32_t result;
        void* expected;
    };
    const Case cases[] = {
        { kIID_IUnknown, 0, static_cast<DOA::INondelegatingUnknown*> (&type) },
        { kIID_IProcessType2, 0, static_cast<IProcessType2*> (&type) },
        { kIID_IProcessType2Later, 0, static_cast<IProcessType2*> (&type) },
        { kIID_IProcessGroup, kHostNoInterface, nullptr },
        { kIID_IProcess2, kHostNoInterface, nullptr },
    };
    for (const auto& c : cases)
    {
        void* answer = &type;
        EXPECT_EQ (static_cast<IProcessType2&> (type).QueryInterface (c.iid, &answer), c.result);
        EXPECT_EQ (answer, c.expected);
        EXPECT_EQ (type.ReferenceCount(), c.result == 0 ? 3 : 2);
        if (c.result == 0)
        {
            EXPECT_EQ (static_cast<IProcessType2&> (type).Release(), 2u);
        }
    }

    uint32_t id = 0;
    EXPECT_EQ (static_cast<IProcessType2&> (type).GetTypeID (&id), 0);
    EXPECT_EQ (id, kDSPType);
    EXPECT_EQ (type.GetGroupInterface(), static_cast<IProcessGroup*> (group));

    void* groupFace = nullptr;
    EXPECT_EQ (static_cast<IProcessGroup*> (group)->QueryInterface (kIID_IProcessGroup, &groupFace), 0);
    EXPECT_EQ (groupFace, static_cast<IProcessGroup*> (group));
    EXPECT_EQ (static_cast<IProcessGroup*> (group)->Release(), 1u);
}

// A DSP type's instances come from its factory, and go with their last reference.
TEST_F (DSPProcess, InstancesMadeThroughTheDSPType)
{
    giveNewInstancesControls (2);
    const auto live = DOA::LiveObjectCount();
    EXPECT_EQ (createDSPInstance(), 1);
    EXPECT_EQ (createDSPInstance(), 2);
    auto& instance = dspInstance (2);
    EXPECT_EQ (instance.GetDSPProcessType(), &dspType());
    EXPECT_EQ (DOA::LiveObjectCount(), live + 2);

    void* face = nullptr;
    EXPECT_EQ (static_cast<IProcess2&> (instance).QueryInterface (kIID_IProcess2Later, &face), 0);
    EXPECT_EQ (face, static_cast<IProcess2*> (&instance));
    static_cast<IProcess2&> (instance).Release();

    EXPECT_EQ (group->DeleteInstance (kDSPType, 1), 0);
    EXPECT_EQ (DOA::LiveObjectCount(), live + 1) << "the deleted instance went with its last reference";
    EXPECT_EQ (group->DeleteInstance (kDSPType, 1), kErrUnknownInstance);
}

TEST_F (DSPProcess, NumberDSPInstancesRestartsOnEachDSP)
{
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
        TheLibraryState().values.plugInGroupInstance = made;
        EXPECT_NO_THROW (made->Initialise());
        EXPECT_EQ (dsi::IsBoundAccess(), c.boundAccess);
        ASSERT_NE (made->GetDSPList(), nullptr);
        EXPECT_EQ (dynamic_cast<CDSPProcessType*> (made->GetType (kDSPType))->GetDSPList(), made->GetDSPList());
        EXPECT_EQ (dynamic_cast<CDSPProcessType*> (made->GetType (kDSPType))->GetDSPGroup(), made);
        ReleasePlugInGroup();
        EXPECT_EQ (TheLibraryState().dsiBinding.library, nullptr) << "the group frees what it bound";
    }
    host.libraries.setPresent (kDSILibraryName, true);

    // A driver that does not start stops the group's start.
    rtas_host::TheDSI().recorder.scriptResult ("InitSADriver", -7432);
    auto* failing = new Group();
    EXPECT_EQ (rtas_test::thrownCode ([&] { failing->Initialise(); }), -7432);
    EXPECT_EQ (failing->GetDSPList(), nullptr);
    delete failing;
    group = new Group();
    TheLibraryState().values.plugInGroupInstance = group;
    group->Initialise();
}

TEST_F (DSPProcess, GroupLockThroughTheHostLockService)
{
    auto& locks = engine().lockService();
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
    EXPECT_EQ (locks.recorder.countOf ("Lock"), 1u);
}

TEST_F (DSPProcess, EngineObjectRequestAnswersTheDSPAssignment)
{
    auto& instance = dspInstance (createDSPInstance());
    instance.SetDSPAssignment (0x1234);
    int32_t first = 0, word = int32_t (0x47892354);
    EXPECT_EQ (group->GetDSPAssignment (&first, &word, kDSPType, 1, 0), 0);
    EXPECT_EQ (word, 0x1234);
}

// Attaching runs the talkers and listeners under the host's bracket; a
// failure anywhere leaves the instance, the chip object and the host as
// they were.
TEST_F (DSPProcess, AttachFailureRollsBackExactlyWhatWasDone)
{
    struct Case
    {
        const char* what;
        const char* failing;
        int nthCall;
        int32_t connectedInput;
        int32_t result;
        std::vector<int64_t> listenersOn, listenersOff, talkersOn, talkersOff;
    };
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
    engine().setGestalt (kGestaltConnectionBracket, 0, 1);
    auto& instance = dspInstance (createDSPInstance());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        CountingDSP dsp;
        instance.connectedInput = c.connectedInput;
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
    EXPECT_EQ (RegisterDirectMIDIClientForProcess (3, &instance, &reference, &node), 0);
    EXPECT_NE (reference, 0);
    EXPECT_EQ (engine().directMIDIClientCount(), 1u);
    EXPECT_EQ (UnregisterDirectMIDIClientForProcess (reference), 0);
    EXPECT_EQ (engine().directMIDIClientCount(), 0u);
}

// A whole switch under the connection bracket, which the host must ask for:
// listeners first, then talkers, the first failure thrown; and the
// direct-MIDI registration of a process alone.
TEST_F (DSPProcess, SwitchingEveryConversantUnderTheBracket)
{
    struct Case
    {
        const char* what;
        int16_t gestaltResult;
        intptr_t bracketAsked;
        bool alreadyPrepared;
        const char* failing;
        bool reactivate;
        int32_t thrown;
        std::vector<std::string> calls;
    };
    const auto notFound = int32_t (rtas_host::DAEStandIn::kNotFound);
    const Case cases[] = {
        { "reactivated", 0, 1, false, nullptr, true, 0,
          { "FicPrepareForConnections", "FicReactivateListener", "FicReactivateListener", "FicReactivateTalker",
            "FicReactivateTalker", "FicPrepareForConnections" } },
        { "deactivated in an open bracket", 0, 1, true, nullptr, false, 0,
          { "FicDeactivateListener", "FicDeactivateListener", "FicDeactivateTalker", "FicDeactivateTalker" } },
        { "bracket not asked for", 0, 0, false, nullptr, true, -1, {} },
        { "gestalt fails", -50, 1, false, nullptr, true, -50, {} },
        { "bracket cannot open", 0, 1, false, "FicPrepareForConnections", true, notFound, { "FicPrepareForConnections" } },
        { "a talker fails", 0, 1, false, "FicDeactivateTalker", false, notFound,
          { "FicPrepareForConnections", "FicDeactivateListener", "FicDeactivateListener", "FicDeactivateTalker",
            "FicPrepareForConnections" } },
    };
    auto& instance = dspInstance (createDSPInstance());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        engine().setGestalt (kGestaltConnectionBracket, c.gestaltResult, c.bracketAsked);
        if (c.alreadyPrepared)
            engine().FicPrepareForConnections (0, 1);
        engine().recorder.clear();
        if (c.failing != nullptr)
            engine().recorder.failCall (c.failing);

        EXPECT_EQ (rtas_test::thrownCode ([&] { instance.SwitchConversantsUnderBracket (c.reactivate); }), c.thrown);
        std::vector<std::string> calls;
        for (const auto& call : engine().recorder.calls())
            if (call.function != "FicGestalt" && call.function != "FicPrepareForConnectionsStatus"
                && call.function != "FicCreatePlugInSpec")
                calls.push_back (call.function);
        EXPECT_EQ (calls, c.calls);
        EXPECT_EQ (engine().preparedForConnections(), c.alreadyPrepared) << "only the bracket opened here is closed";
        engine().FicPrepareForConnections (0, 0);
    }

    intptr_t node = 0;
    EXPECT_EQ (RegisterDirectMIDIClientForProcessAlone (3, &instance, &node), 0);
    EXPECT_NE (node, 0);
    const auto registered = engine().recorder.callsTo ("FicRegisterDirectMIDIClient");
    ASSERT_EQ (registered.size(), 1u);
    EXPECT_EQ (registered[0].arguments[1], rtas_test::address (&node));
    EXPECT_EQ (registered[0].arguments[3], rtas_test::address (&node));
    EXPECT_EQ (UnregisterDirectMIDIClientForProcess (node), 0);
}

// The group's chip objects go after the instances that may still use them.
TEST_F (DSPProcess, ChipObjectsOutliveTheInstancesUsingThem)
{
    auto* dsp = new CountingDSP();
    group->GetDSPList()->push_back (dsp);
    auto& instance = dspInstance (createDSPInstance());
    ASSERT_EQ (instance.AttachToDSP (dsp), 0);
    ReleasePlugInGroup();
    SUCCEED() << "the instance released its use of the chip object before the object went";
}

namespace
{
struct AssociatedObject final : IAssociatedObject
{
    void AttachmentChanged() override { ++changes; }
    int32_t Operation23 (int32_t value) override { return value * 2; }
    int32_t Operation24() override { throw CDAEError (kErrUnexpected); }
    int changes = 0;
};

int16_t ORQ_STDCALL ProcessFunction() { return 77; }
} // namespace

// The associated object is optional: every call to it is made only when
// there is one, and what it throws stays inside.
TEST_F (DSPProcess, AssociatedObjectIsCalledOnlyWhenThere)
{
    auto& instance = dspInstance (createDSPInstance());
    CountingDSP dsp;
    EXPECT_EQ (instance.AssociatedOperation23 (5), 0);
    EXPECT_EQ (instance.AssociatedOperation24(), 0);
    ASSERT_EQ (instance.AttachToDSP (&dsp), 0);
    ASSERT_EQ (instance.DetachFromDSP(), 0);

    AssociatedObject associated;
    instance.SetAssociatedObject (&associated);
    ASSERT_EQ (instance.AttachToDSP (&dsp), 0);
    ASSERT_EQ (instance.DetachFromDSP(), 0);
    EXPECT_EQ (associated.changes, 2);
    EXPECT_EQ (instance.AssociatedOperation23 (5), 10);
    EXPECT_EQ (instance.AssociatedOperation24(), 0);
    instance.SetAssociatedObject (nullptr);
}

TEST_F (DSPProcess, ProcessFunctionOfTheHost)
{
    auto& instance = dspInstance (createDSPInstance());
    EXPECT_EQ (instance.CallProcessFunction(), 0) << "no gestalt 'prec'";
    engine().setGestalt (kGestaltProcessFunction, 0, 0);
    EXPECT_EQ (instance.CallProcessFunction(), 0) << "no function";
    engine().setGestalt (kGestaltProcessFunction, 0, reinterpret_cast<intptr_t> (&ProcessFunction));
    EXPECT_EQ (instance.CallProcessFunction(), 77);
}

// Deleting an instance frees the chip objects no instance uses any more.
TEST_F (DSPProcess, DeletingAnInstanceFreesOnlyUnusedChipObjects)
{
    bool usedDeleted = false, unusedDeleted = false;
    auto* used = new CountingDSP();
    auto* unused = new CountingDSP();
    used->deleted = &usedDeleted;
    unused->deleted = &unusedDeleted;
    group->GetDSPList()->push_back (used);
    group->GetDSPList()->push_back (unused);

    const auto attachedIndex = createDSPInstance(), other = createDSPInstance();
    ASSERT_EQ (dspInstance (attachedIndex).AttachToDSP (used), 0);
    EXPECT_EQ (group->DeleteInstance (kDSPType, other), 0);
    EXPECT_TRUE (unusedDeleted);
    EXPECT_FALSE (usedDeleted);
    EXPECT_EQ (group->GetDSPList()->size(), 1u);

    // A damaged count stops the release and is reported.
    auto* damaged = new CountingDSP();
    for (int i = 0; i < 0x8000; ++i)
        damaged->RaiseUseCount();
    group->GetDSPList()->push_back (damaged);
    EXPECT_EQ (group->DeleteInstance (kDSPType, createDSPInstance()), kErrDSPFailed);
    EXPECT_EQ (group->GetDSPList()->size(), 2u);
    used->deleted = nullptr; // the group deletes it after this test's flags are gone
}

TEST_F (DSPProcess, GroupInformationAndDSPUsage)
{
    dsi::CardRecord card {};
    dsi::DSPRecord record {};
    record.card = &card;
    const int32_t rate = 96000 * 2 * 8;
    std::memcpy (record.information + 68, &rate, sizeof (rate));
    group->SetSampleRate (48000);
    EXPECT_EQ (group->GetDSPRateRatio (&record), 16);
    group->SetSampleRate (0);
    EXPECT_EQ (group->GetDSPRateRatio (&record), 0);

    for (int i = 0; i < 3; ++i)
        createDSPInstance();
    dspInstance (1).SetDSPAssignment (9);
    EXPECT_EQ (group->IsDSPAssigned (9), 1);
    EXPECT_EQ (group->IsDSPAssigned (8), 0);
    CountingDSP dsp;
    dspInstance (1).AttachToDSP (&dsp);
    dspInstance (2).AttachToDSP (&dsp);
    EXPECT_EQ (group->GetDSPUsagePercent (uintptr_t (&dsp.record)), 100) << "two full instances, capped";
    EXPECT_EQ (group->GetDSPUsagePercent (uintptr_t (&record)), 0);

    // The group's hook answers the same usage for the chip's record, found by its full address.
    int16_t usage = -1;
    EXPECT_EQ (group->GroupHook110 (uintptr_t (&dsp.record), 4, &usage), 0);
    EXPECT_EQ (usage, 100);
    EXPECT_EQ (group->GroupHook110 (uintptr_t (&record), 4, &usage), 0);
    EXPECT_EQ (usage, 0);
    EXPECT_EQ (group->GroupHook110 (0, 2, &usage), -1);
    dspInstance (1).DetachFromDSP();
    dspInstance (2).DetachFromDSP();
}

// A chip whose shell cannot be unloaded still goes, and so do the others.
TEST_F (DSPProcess, ChipObjectsGoWhenTheirShellCannotBeUnloaded)
{
    UnloadingDSP::deleted = 0;
    const auto index = createDSPInstance();
    group->GetDSPList()->push_back (new UnloadingDSP (true));
    EXPECT_EQ (rtas_test::thrownCode ([&] { group->DeleteInstance (kDSPType, index); }), kErrShellLoad);
    EXPECT_EQ (UnloadingDSP::deleted, 1);

    group->GetDSPList()->push_back (new UnloadingDSP (true));
    group->GetDSPList()->push_back (new UnloadingDSP (false));
    ReleasePlugInGroup();
    EXPECT_EQ (UnloadingDSP::deleted, 3);
}

//==============================================================================
namespace
{
rtas_host::DSPManagerStandIn& manager() { return rtas_host::TheDSPManager(); }

// Instances as the host makes them: not opened by hand, so the DSP type
// offers them to the DSP manager.
struct HostMade
{
    HostMade()
    {
        static constexpr const char* kResourceFile = "/plug-ins/ORQ-310.dpm.rsr";
        TheLibraryState().values.moduleOpenedByHand = 0;
        std::strcpy (TheLibraryState().values.resourceFilePath, kResourceFile);
        rtas_host::TheDigiExt().addResourceFile (kResourceFile);
        TheProcessModelSeams().viewsDisabled = [] { return true; };
    }
    ~HostMade() { TheLibraryState().values.moduleOpenedByHand = 1; }
};
} // namespace

// A DSP type's instance is offered to the DSP manager: registered and set
// up, or, when either is refused or there is no manager, not made at all.
TEST_F (DSPProcess, DSPTypeOffersItsInstancesToTheDSPManager)
{
    struct Case
    {
        const char* what;
        bool managerPresent;
        const char* refused;
        int32_t result;
        size_t unregistrations;
    };
    const Case cases[] = {
        { "with the manager", true, nullptr, 0, 0 },
        { "without the manager", false, nullptr, kErrNoDSPManager, 0 },
        { "registration refused", true, "RegisterDSPProcess", -1, 0 },
        { "set-up refused", true, "SetUpDSPProcess", -1, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ResetChipDSPState();
        manager().reset();
        manager().setAvailable (c.managerPresent);
        if (c.refused != nullptr)
            manager().recorder.failCall (c.refused);

        HostMade made;
        int32_t index = 0;
        EXPECT_EQ (group->CreateInstance (kDSPType, &index), c.result);
        EXPECT_EQ (dspType().GetNumInstances(), c.result == 0 ? 1 : 0) << "a refused instance is not kept";
        EXPECT_EQ (manager().recorder.countOf ("UnregisterDSPProcess"), c.unregistrations);
        if (c.result != 0)
        {
            EXPECT_TRUE (manager().registeredProcesses().empty());
            continue;
        }

        EXPECT_EQ (index, 1);
        auto* face = static_cast<IProcess2*> (&dspInstance (index));
        EXPECT_EQ (manager().registeredProcesses(), std::set<IProcess2*> { face });
        const auto setUp = manager().recorder.callsTo ("SetUpDSPProcess");
        ASSERT_EQ (setUp.size(), 1u);
        EXPECT_EQ (setUp[0].arguments.at (0), rtas_test::address (face));

        // Deleting gives back the registration and the DSP the manager assigned.
        DSPHandle assigned = 0;
        ASSERT_EQ (dspType().FindOrMakeFreeDSP (&assigned), 0);
        dspInstance (index).SetDSPAssignment (int32_t (assigned));
        EXPECT_EQ (group->DeleteInstance (kDSPType, index), 0);
        EXPECT_EQ (dspType().GetNumInstances(), 0);
        EXPECT_TRUE (manager().registeredProcesses().empty());
        EXPECT_TRUE (manager().freeDSPsHandedOut().empty());
        EXPECT_TRUE (dspType().GetFreeDSPList()->empty());
        const auto unregistered = manager().recorder.callsTo ("UnregisterDSPProcess");
        ASSERT_EQ (unregistered.size(), 1u);
        EXPECT_EQ (unregistered[0].arguments, (std::vector<int64_t> { rtas_test::address (face), int64_t (assigned) }));
    }
    EXPECT_EQ (manager().unmatchedReleases(), 0);

    // Without the manager a host-made DSP instance cannot be deleted.
    TheLibraryState().values.moduleOpenedByHand = 1;
    const auto index = createDSPInstance();
    ResetChipDSPState();
    manager().setAvailable (false);
    HostMade made;
    EXPECT_EQ (rtas_test::thrownCode ([&] { dspType().DeleteInstance (index); }), kErrNoDSPManager);
    EXPECT_EQ (dspType().GetNumInstances(), 1);
}

// Free DSPs come from the DSP manager (group slots 192 and 193) and stay
// on the type's free list until no instance is assigned to them.
TEST_F (DSPProcess, FreeDSPsComeFromTheDSPManager)
{
    DSPHandle handle = 99;
    EXPECT_EQ (group->NewFreeDSP (&handle), 0);
    EXPECT_EQ (handle, rtas_host::DSPManagerStandIn::kFirstFreeDSP);
    const auto asked = manager().recorder.callsTo ("NewFreeDSP");
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].arguments.at (0), rtas_test::address (static_cast<IProcessGroup*> (group)));
    EXPECT_EQ (group->ReleaseFreeDSPHandle (handle), 0);
    EXPECT_TRUE (manager().freeDSPsHandedOut().empty());

    // Through the type: kept on the free list while an instance is assigned.
    DSPHandle kept = 0;
    ASSERT_EQ (dspType().FindOrMakeFreeDSP (&kept), 0);
    EXPECT_EQ (*dspType().GetFreeDSPList(), DSPHandleList { kept });
    dspInstance (createDSPInstance()).SetDSPAssignment (int32_t (kept));
    EXPECT_EQ (dspType().ReleaseDSPRequest (kept), 0);
    EXPECT_EQ (manager().freeDSPsHandedOut().size(), 1u) << "still assigned";
    dspInstance (1).ClearDSPAssignment();
    EXPECT_EQ (dspType().ReleaseDSPRequest (kept), 0);
    EXPECT_TRUE (manager().freeDSPsHandedOut().empty());
    EXPECT_TRUE (dspType().GetFreeDSPList()->empty());

    // Without the manager there are none to be had.
    ResetChipDSPState();
    manager().setAvailable (false);
    const auto callsBefore = manager().recorder.totalCalls();
    handle = 99;
    EXPECT_EQ (group->NewFreeDSP (&handle), 0);
    EXPECT_EQ (handle, 0u);
    EXPECT_EQ (group->ReleaseFreeDSPHandle (kept), 0);
    EXPECT_EQ (dspType().FindOrMakeFreeDSP (&handle), kErrNoDSPAllocated);
    EXPECT_EQ (manager().recorder.totalCalls(), callsBefore + 1) << "only the one GetDSPManager";
    EXPECT_EQ (manager().unmatchedReleases(), 0);
}

// The group's list holds a reference of each type: a host that releases a
// type once more than it took one leaves it to the group, which deletes it
// once.
TEST_F (DSPProcess, AListedTypeOutlivesAnUnbalancedHostRelease)
{
    const auto before = DOA::LiveObjectCount();
    auto& type = static_cast<IProcessType2&> (dspType());
    void* taken = nullptr;
    ASSERT_EQ (type.QueryInterface (kIID_IProcessType2, &taken), 0);
    EXPECT_EQ (type.Release(), 2u);
    EXPECT_EQ (type.Release(), 1u) << "one release more than was taken";
    EXPECT_EQ (DOA::LiveObjectCount(), before) << "a listed type was deleted";
    EXPECT_EQ (group->GetType (kDSPType), &dspType());
    EXPECT_EQ (createDSPInstance(), 1);

    ReleasePlugInGroup();
    group = nullptr;
    EXPECT_LT (DOA::LiveObjectCount(), before) << "the group deletes its types";
}

// A free DSP on the type's list is offered again while it has room; a
// handle is read as a DSP record only when the driver lists it.
TEST_F (DSPProcess, FreeDSPsAreReusedUntilTheirDSPIsFull)
{
    const auto request = [&] {
        DSPHandle handle = 0;
        EXPECT_EQ (dspType().FindOrMakeFreeDSP (&handle), 0);
        return handle;
    };
    const auto releaseAll = [&] {
        const auto kept = *dspType().GetFreeDSPList();
        for (auto handle : kept)
            EXPECT_EQ (dspType().ReleaseDSPRequest (handle), 0);
        EXPECT_TRUE (dspType().GetFreeDSPList()->empty());
        EXPECT_TRUE (manager().freeDSPsHandedOut().empty());
    };

    // Handles that name none of the driver's DSPs: nothing is known of their
    // room, so each request asks the manager for another.
    const auto first = rtas_host::DSPManagerStandIn::kFirstFreeDSP;
    EXPECT_EQ ((std::vector<DSPHandle> { request(), request(), request() }),
               (std::vector<DSPHandle> { first, first + 1, first + 2 }));
    releaseAll();

    // The driver's DSPs: the first is offered again until the type's two
    // instances fill it, then the manager hands out the second.
    rtas_host::TheDSI().addCard (21, 2);
    const int32_t rate = 96000 * 2 * 8;
    for (size_t n : { 0u, 1u })
        std::memcpy (rtas_host::TheDSI().dsp (n)->information + 68, &rate, sizeof (rate));
    group->SetSampleRate (48000);
    const auto dsp0 = DSPHandle (reinterpret_cast<uintptr_t> (rtas_host::TheDSI().dsp (0)));
    const auto dsp1 = DSPHandle (reinterpret_cast<uintptr_t> (rtas_host::TheDSI().dsp (1)));
    manager().queueFreeDSPs ({ dsp0, dsp1 });

    EXPECT_EQ (request(), dsp0);
    EXPECT_EQ (request(), dsp0);
    createDSPInstance();
    EXPECT_EQ (request(), dsp0);
    createDSPInstance();
    EXPECT_EQ (request(), dsp1) << "the first DSP is full";
    EXPECT_EQ (*dspType().GetFreeDSPList(), (DSPHandleList { dsp0, dsp1 }));
    EXPECT_EQ (manager().recorder.countOf ("NewFreeDSP"), 5u);
    releaseAll();
}

namespace
{
// The host's side of DSP allocation: one DSP record, one allocation handle.
dsi::DSPRecord hostDSP {};
constexpr uintptr_t kHostAllocation = 0x77;
std::vector<hostservice::DSPRelease> hostReleases;

// The host's answers to the chip hooks: the masks it saw preset, the ones
// it gives, and the calls it received.
std::vector<int16_t> hostCalls;
uint16_t presetMasks[2] = {};
constexpr uint16_t kHostMasks[2] = { 0x0003, 0x000C };
uint16_t presetAddress = 0;
constexpr uint16_t kHostAddress = 0x0140;
int16_t hostCall14Result = 0;

int16_t ORQ_STDCALL AllocatingHostCallback (int16_t selector, ComponentRecord*, HostHandle block)
{
    hostCalls.push_back (selector);
    if (selector == hostcallback::kCall12)
    {
        hostservice::Words words {};
        std::memcpy (&words, *block, sizeof (words));
        auto* masks = static_cast<uint16_t*> (words.p);
        std::copy (masks, masks + 2, presetMasks);
        std::copy (kHostMasks, kHostMasks + 2, masks);
    }
    if (selector == hostcallback::kCall19)
    {
        hostservice::Words words {};
        std::memcpy (&words, *block, sizeof (words));
        auto* address = reinterpret_cast<uint16_t*> (words.c);
        presetAddress = *address;
        *address = kHostAddress;
    }
    if (selector == hostcallback::kCall14)
        return hostCall14Result;
    if (selector == hostcallback::kAllocateDSP || selector == hostcallback::kAllocateDSPWithArea)
    {
        hostservice::DSPAllocation request {};
        std::memcpy (&request, *block, sizeof (request));
        *request.dsp = reinterpret_cast<uintptr_t> (&hostDSP);
        *request.handle = kHostAllocation;
    }
    if (selector == hostcallback::kReleaseDSP)
    {
        hostservice::DSPRelease release {};
        std::memcpy (&release, *block, sizeof (release));
        hostReleases.push_back (release);
    }
    return 0;
}

// A chip object that loads nothing, counting its deletions.
class QuietDSP final : public CProcessDSP
{
public:
    ~QuietDSP() override { ++deleted; }
    void Initialize (dsi::DSPRecord* record) override { SetDSPRecord (record); }
    void LoadDSPCode (int16_t, int16_t) override {}
    void UnloadShell() override { ++unloads; }
    int16_t SetInputAndOutput (int16_t input, int16_t output) override
    {
        selectors = { uint16_t (input), uint16_t (output) };
        return 0;
    }
    int16_t SetAddress (int32_t a) override
    {
        addresses.push_back (a);
        return 0;
    }
    static inline int deleted = 0, unloads = 0;
    static inline std::vector<uint16_t> selectors;
    static inline std::vector<int32_t> addresses;
};

CProcessDSP* MakeQuietDSP (dsi::DSPRecord*) { return new QuietDSP(); }
} // namespace

// A DSP allocated for the type gets a handle record: busy while instances
// run on its chip; disposing an idle one frees the chip and the host's
// allocation; a handle the type never made is refused unread.
TEST_F (DSPProcess, HandleRecordsOfAllocatedDSPs)
{
    hostReleases.clear();
    QuietDSP::deleted = QuietDSP::unloads = 0;
    TheLibraryState().values.hostCallback = &AllocatingHostCallback;
    SetChipDSPFactory (&MakeQuietDSP);

    CProcessDSP* dsp = nullptr;
    DSPHandle handle = 0;
    uintptr_t owner = 0;
    ASSERT_EQ (dspType().AllocateDSP (&dsp, &handle, &owner), 0);
    ASSERT_NE (dsp, nullptr);
    EXPECT_EQ (owner, reinterpret_cast<uintptr_t> (&hostDSP));
    EXPECT_EQ (*dspType().GetDSPProcessList(), DSPHandleList { handle });
    EXPECT_TRUE (dspType().IsDSPProcessIdle (handle));

    auto& instance = dspInstance (createDSPInstance());
    ASSERT_EQ (instance.AttachToDSP (dsp), 0);
    EXPECT_FALSE (dspType().IsDSPProcessIdle (handle));
    EXPECT_EQ (dspType().ReleaseDSPProcess (handle), 0);
    EXPECT_EQ (QuietDSP::deleted, 0) << "a busy DSP is left alone";
    EXPECT_TRUE (hostReleases.empty());

    ASSERT_EQ (instance.DetachFromDSP(), 0);
    EXPECT_TRUE (dspType().IsDSPProcessIdle (handle));
    EXPECT_EQ (dspType().ReleaseDSPProcess (handle), 0);
    EXPECT_EQ (QuietDSP::deleted, 1);
    EXPECT_EQ (QuietDSP::unloads, 1);
    EXPECT_TRUE (group->GetDSPList()->empty());
    EXPECT_TRUE (dspType().GetDSPProcessList()->empty());
    ASSERT_EQ (hostReleases.size(), 1u);
    EXPECT_EQ (hostReleases[0].dsp, reinterpret_cast<uintptr_t> (&hostDSP));
    EXPECT_EQ (hostReleases[0].handle, kHostAllocation);

    // Gone, or never made: refused without being read.
    DSPHandleRecord forged {};
    for (auto stale : { handle, DSPHandle (reinterpret_cast<uintptr_t> (&forged)), DSPHandle (0) })
    {
        EXPECT_TRUE (dspType().IsDSPProcessIdle (stale));
        EXPECT_EQ (dspType().DisposeDSPProcess (stale), kErrNoDSPObject);
    }
    EXPECT_EQ (hostReleases.size(), 1u);

    // A chip the group let go with its last instance leaves its handle
    // pointing nowhere; disposing it then frees only the host's allocation.
    ASSERT_EQ (dspType().AllocateDSP (&dsp, &handle, &owner), 0);
    ASSERT_EQ (instance.AttachToDSP (dsp), 0);
    EXPECT_EQ (group->DeleteInstance (kDSPType, 1), 0);
    EXPECT_EQ (QuietDSP::deleted, 2);
    EXPECT_EQ (dspType().DisposeDSPProcess (handle), 0);
    EXPECT_EQ (hostReleases.size(), 2u);
    EXPECT_EQ (QuietDSP::deleted, 2);

    // One left for the group's release to free.
    ASSERT_EQ (dspType().AllocateDSP (&dsp, &handle, &owner), 0);
    ReleasePlugInGroup();
    EXPECT_EQ (QuietDSP::deleted, 3);
    SetChipDSPFactory (nullptr);
}

// Deleting a host-made instance reads its attachment before the DSP manager
// hears of it, so a manager that takes the process off its DSP meanwhile
// still has the type dispose of that DSP and give its allocation back.
TEST_F (DSPProcess, DeletingAnInstanceDisposesTheDSPItRanOnBeforeTheManagerDetachedIt)
{
    hostReleases.clear();
    QuietDSP::deleted = QuietDSP::unloads = 0;
    TheLibraryState().values.hostCallback = &AllocatingHostCallback;
    SetChipDSPFactory (&MakeQuietDSP);
    manager().reset();

    HostMade made;
    int32_t index = 0;
    ASSERT_EQ (group->CreateInstance (kDSPType, &index), 0);
    CProcessDSP* dsp = nullptr;
    DSPHandle handle = 0;
    uintptr_t owner = 0;
    ASSERT_EQ (dspType().AllocateDSP (&dsp, &handle, &owner), 0);
    ASSERT_EQ (dspInstance (index).AttachToDSP (dsp), 0);

    manager().setOnUnregister ([] (IProcess2* process) { process->DetachFromDSP(); });
    EXPECT_EQ (group->DeleteInstance (kDSPType, index), 0);
    EXPECT_EQ (manager().recorder.countOf ("UnregisterDSPProcess"), 1u);
    EXPECT_TRUE (dspType().GetDSPProcessList()->empty()) << "the DSP's handle was disposed";
    EXPECT_EQ (hostReleases.size(), 1u);
    EXPECT_EQ (QuietDSP::deleted, 1);
    manager().reset();
    SetChipDSPFactory (nullptr);
}

// The DSP mode asks the host for the chip's masks (narrow preset in mode 2)
// and brackets the release with host call 14; type property 35 asks host
// call 19 for the chip's address (narrow preset when it is 1) and brackets
// the release with host call 20; a refusal there keeps the DSP allocated.
TEST_F (DSPProcess, DSPModeAndHostAddressHooksOfAnAllocation)
{
    using Type = rtas_test::DSPSurfaceType;
    struct Case
    {
        int32_t mode, property;
        std::vector<uint16_t> presets;     // empty: no masks asked for
        uint16_t addressPreset;            // 0: no address asked for
        std::vector<int16_t> releaseCalls; // host calls of the release
    };
    const Case cases[] = {
        { 0, 0, {}, 0, { hostcallback::kReleaseDSP } },
        { 1, 0, { 0xFFFF, 0xFFFF }, 0, { hostcallback::kCall14, hostcallback::kReleaseDSP } },
        { 2, 0, { 0xFC00, 0xFC00 }, 0, { hostcallback::kCall14, hostcallback::kReleaseDSP } },
        { 0, 1, {}, 0xFC00, { hostcallback::kCall20, hostcallback::kReleaseDSP } },
        { 0, 2, {}, 0xFFFF, { hostcallback::kCall20, hostcallback::kReleaseDSP } },
        { 2, 1, { 0xFC00, 0xFC00 }, 0xFC00, { hostcallback::kCall14, hostcallback::kCall20, hostcallback::kReleaseDSP } },
    };
    TheLibraryState().values.hostCallback = &AllocatingHostCallback;
    SetChipDSPFactory (&MakeQuietDSP);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << ", property " << c.property);
        Type::dspMode = c.mode;
        Type::hostAddressProperty = c.property;
        QuietDSP::selectors.clear();
        QuietDSP::addresses.clear();
        std::fill (presetMasks, presetMasks + 2, 0);
        presetAddress = 0;
        hostCalls.clear();

        CProcessDSP* dsp = nullptr;
        DSPHandle handle = 0;
        uintptr_t owner = 0;
        ASSERT_EQ (dspType().AllocateDSP (&dsp, &handle, &owner), 0);
        if (c.presets.empty())
            EXPECT_TRUE (QuietDSP::selectors.empty());
        else
        {
            EXPECT_EQ (std::vector<uint16_t> (presetMasks, presetMasks + 2), c.presets);
            EXPECT_EQ (QuietDSP::selectors, std::vector<uint16_t> (kHostMasks, kHostMasks + 2));
        }
        EXPECT_EQ (presetAddress, c.addressPreset);
        EXPECT_EQ (QuietDSP::addresses, c.addressPreset == 0 ? std::vector<int32_t>() : std::vector<int32_t> { kHostAddress });

        hostCalls.clear();
        EXPECT_EQ (dspType().DisposeDSPProcess (handle), 0);
        EXPECT_EQ (hostCalls, c.releaseCalls);
        EXPECT_TRUE (dspType().GetDSPProcessList()->empty());
    }

    // A refused host call 14 is answered and the allocation stays.
    hostCall14Result = -5;
    Type::dspMode = 1;
    CProcessDSP* dsp = nullptr;
    DSPHandle handle = 0;
    uintptr_t owner = 0;
    ASSERT_EQ (dspType().AllocateDSP (&dsp, &handle, &owner), 0);
    hostCalls.clear();
    EXPECT_EQ (dspType().FreeDSP (owner, kHostAllocation, handle), -5);
    EXPECT_EQ (hostCalls, std::vector<int16_t> { hostcallback::kCall14 });
    EXPECT_EQ (*dspType().GetDSPProcessList(), DSPHandleList { handle });

    hostCall14Result = 0;
    Type::dspMode = Type::hostAddressProperty = 0;
    SetChipDSPFactory (nullptr);
}
