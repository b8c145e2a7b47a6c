// The process model driven as a host drives it: every call through the
// routine of its selector.

#include "formats/rtas/process/CPluginControl_Discrete.h"
#include "formats/rtas/process/CPluginControl_OnOff.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/module/RoutineSelectorTable.h"
#include "tests/rtas/process/ProcessModelTestSupport.h"

#include <climits>
#include <cstring>
#include <memory>

using namespace rtas;
using namespace rtas_test;

namespace
{
// Control indexes as the routines take them: 1 is the first control the stereo type's prepare adds
// (the on/off master bypass) and 2 is the second (the gain). The name read back through selector
// 44 below confirms this order.
constexpr int32_t kBypass = 1, kGain = 2;

// Factory for the plug-in group. Its makeTypes callback registers a stereo type, whose prepare
// gives each new process two controls, and a mono type with no controls. That is why selector 22
// counts two types.
CProcessGroupInterface* MakeTestGroup()
{
    auto* group = new TestGroup();
    group->makeTypes = [] (TestGroup& made) {
        auto* stereo = new TestType (kStereoTypeId, 2);
        stereo->prepare = [] (TestProcess& process) {
            // The name holds a long and a short form split by a newline. Selector 44 reads back
            // the part before it, and selector 131, asked for three characters, gets the part
            // after it.
            process.AddControl (new CPluginControl_OnOff (orq::fourCC ("MBYP"), "Master Bypass\nByp", 0, 0));
            // A discrete control from -10 to 10, so the text for INT32_MAX below comes out as the
            // top step, "10".
            process.AddControl (new CPluginControl_Discrete (orq::fourCC ("Gain"), "Gain", -10, 10, 0, 0));
        };
        made.AddProcessType (stereo);
        made.AddProcessType (new TestType (kMonoTypeId, 1));
    };
    return group;
}

// Calls the routine of a selector with the host's argument slots.
template <typename... Slots>
int32_t Routine (uint32_t selector, Slots... slots)
{
    // Looks the routine up through the table the host uses. It throws, failing the test with the
    // selector number, when the lookup answers nonzero or stores null.
    PlugInRoutine routine = nullptr;
    if (GetRoutineDescriptor (selector, &routine) != 0 || routine == nullptr)
        throw std::runtime_error ("no routine for selector " + std::to_string (selector));
    // The routine is called as a function whose parameters are exactly the slot types given. Each
    // argument must therefore be written with its host width, which is why the call sites cast
    // with int32_t.
    return reinterpret_cast<int32_t (ORQ_STDCALL*) (Slots...)> (routine) (slots...);
}

class ProcessModelHost : public WithProcessModel
{
};
} // namespace

TEST_F (ProcessModelHost, CreatesTwoInstancesSetsAndReadsControlsAndDeletesThem)
{
    // Registers a page-table resource of the first kind before the plug-in starts; the selector
    // 120 query further down asks about that kind for the first instance.
    toolbox().addResource (kResourceFile, kPageTableKinds[0], 1000, "Tst2", words ({ 2, 1, 2, kGain, kBypass, 0 }));
    SetProcessGroupFactory (&MakeTestGroup);
    // NewPlugIn builds the group through the factory just set, and every routine below depends on
    // it having succeeded.
    ASSERT_EQ (NewPlugIn (0), 0);

    int16_t types = 0;
    EXPECT_EQ (Routine (22, &types), 0);
    EXPECT_EQ (types, 2);

    int32_t first = 0, second = 0;
    // Selector 19 creates an instance of the type and writes its index. Indexes start at 1, so the
    // second creation gets 2.
    EXPECT_EQ (Routine (19, kStereoTypeId, &first), 0);
    EXPECT_EQ (Routine (19, kStereoTypeId, &second), 0);
    EXPECT_EQ (first, 1);
    EXPECT_EQ (second, 2);
    // The first instance brings up the engine's server. Its pointer is kept to show that it
    // outlives the first deletion and is gone after the last.
    auto* server = TheProcessModelState().daeServer;
    EXPECT_NE (server, nullptr);
    EXPECT_TRUE (toolbox().isResourceFileOpenForReading (kResourceFile));

    int16_t controls = 0;
    // Selector 40 answers the two controls that prepare added.
    EXPECT_EQ (Routine (40, kStereoTypeId, first, &controls), 0);
    EXPECT_EQ (controls, 2);

    // With the engine's server, a set value goes to the host and comes back
    // as the internal set.
    EXPECT_EQ (Routine (46, kStereoTypeId, first, kGain, int32_t (0)), 0);
    // Selector 99 is the internal set and takes the value as given. Selector 100 adds a step
    // instead, and -1 on the second instance's bypass reads back as INT32_MIN.
    EXPECT_EQ (Routine (99, kStereoTypeId, first, kGain, INT32_MAX), 0);
    EXPECT_EQ (Routine (100, kStereoTypeId, second, kBypass, int32_t (-1)), 0);
    int32_t value = 0;
    EXPECT_EQ (Routine (45, kStereoTypeId, first, kGain, &value), 0);
    EXPECT_EQ (value, INT32_MAX);
    EXPECT_EQ (Routine (45, kStereoTypeId, second, kGain, &value), 0);
    EXPECT_NE (value, INT32_MAX) << "each instance has its own controls";
    EXPECT_EQ (Routine (45, kStereoTypeId, second, kBypass, &value), 0);
    EXPECT_EQ (value, INT32_MIN) << "saturated";

    uint8_t text[256] = {};
    // Selector 90 formats the value given in its fourth slot into the buffer. INT32_MAX comes out
    // as the gain's top step, "10", and as the bypass's "On".
    EXPECT_EQ (Routine (90, kStereoTypeId, first, kGain, INT32_MAX, text, int32_t (105)), 0);
    EXPECT_EQ (std::string (reinterpret_cast<char*> (text)), "10");
    EXPECT_EQ (Routine (90, kStereoTypeId, second, kBypass, INT32_MAX, text, int32_t (8)), 0);
    EXPECT_EQ (std::string (reinterpret_cast<char*> (text)), "On");
    EXPECT_EQ (Routine (44, kStereoTypeId, second, kBypass, text), 0);
    EXPECT_EQ (std::string (reinterpret_cast<char*> (text)), "Master Bypass");
    int16_t out = 1;
    EXPECT_EQ (Routine (131, kStereoTypeId, second, kBypass, text, int32_t (3), orq::fourCC ("PcTL"), &out), 0);
    EXPECT_EQ (std::string (reinterpret_cast<char*> (text)), "Byp");

    // An unknown type code and an instance index that was never created each answer their own
    // error code.
    EXPECT_EQ (Routine (45, orq::fourCC ("Nope"), first, kGain, &value), kErrUnknownProcessType);
    EXPECT_EQ (Routine (45, kStereoTypeId, int32_t (3), kGain, &value), kErrUnknownInstance);
    // Selector 120 answers 1 for the page-table kind registered at the start.
    EXPECT_EQ (Routine (120, kStereoTypeId, first, kPageTableKinds[0], int32_t (-1)), 1);

    // Deleting the same instance twice: the second call no longer finds it.
    EXPECT_EQ (Routine (20, kStereoTypeId, first), 0);
    EXPECT_EQ (Routine (20, kStereoTypeId, first), kErrUnknownInstance);
    EXPECT_EQ (TheProcessModelState().daeServer, server) << "the second instance still lives";
    EXPECT_EQ (Routine (20, kStereoTypeId, second), 0);

    // Nothing left: the instances, the engine's server and object, the
    // resource file, the host's memory blocks (checked as the test ends).
    EXPECT_EQ (TestProcess::alive, 0);
    // After the last deletion the server pointer is cleared and the engine no longer knows the old
    // server, so FicDelete on it answers kNotFound.
    EXPECT_EQ (TheProcessModelState().daeServer, nullptr);
    EXPECT_EQ (engine().FicDelete (server), rtas_host::DAEStandIn::kNotFound);
    EXPECT_FALSE (toolbox().isResourceFileOpenForReading (kResourceFile));
    EXPECT_EQ (toolbox().liveResourceCount(), 0u);
    // Releases the group; after that, no lock from the engine's lock service may remain alive.
    ReleasePlugInGroup();
    EXPECT_EQ (engine().lockService().liveLockCount(), 0u);
}

TEST_F (ProcessModelHost, ThePlugInSpecificationCopiesExactlyTheHostsRecord)
{
    SetProcessGroupFactory (&MakeTestGroup);
    ASSERT_EQ (NewPlugIn (0), 0);
    int32_t index = 0;
    // One instance to carry the specification.
    ASSERT_EQ (Routine (19, kStereoTypeId, &index), 0);

    // The host's records are 52 bytes: on the heap at exactly that size (the
    // sanitizer build sees any byte past them), and inside a guarded block.
    constexpr size_t kRecordSize = 52;
    // A record with 16 guard bytes right behind it, so a write past 52 bytes changes the guard
    // instead of going unseen.
    struct Guarded
    {
        uint8_t record[kRecordSize];
        uint8_t guard[16];
    };
    // The bytes sent are 1 to 52, each one different, so a dropped, shifted or zeroed byte shows
    // up in the comparisons.
    auto sent = std::make_unique<uint8_t[]> (kRecordSize);
    for (size_t i = 0; i < kRecordSize; ++i)
        sent[i] = uint8_t (i + 1);
    Guarded received {};
    // The guard is filled with a known pattern that must survive both reads.
    std::memset (received.guard, 0xC3, sizeof (received.guard));
    auto exact = std::make_unique<uint8_t[]> (kRecordSize);

    // Selector 139 stores the record and selector 140 reads it back twice: once into the guarded
    // block and once into a heap block of exactly 52 bytes.
    EXPECT_EQ (Routine (139, kStereoTypeId, index, reinterpret_cast<SFicPlugInSpec*> (sent.get())), 0);
    EXPECT_EQ (Routine (140, kStereoTypeId, index, reinterpret_cast<SFicPlugInSpec*> (received.record)), 0);
    EXPECT_EQ (Routine (140, kStereoTypeId, index, reinterpret_cast<SFicPlugInSpec*> (exact.get())), 0);
    EXPECT_EQ (std::memcmp (received.record, sent.get(), kRecordSize), 0);
    EXPECT_EQ (std::memcmp (exact.get(), sent.get(), kRecordSize), 0);
    for (auto byte : received.guard)
        EXPECT_EQ (byte, 0xC3) << "written past the host's record";

    // Deletes the instance and releases the group, so the next test starts with neither.
    EXPECT_EQ (Routine (20, kStereoTypeId, index), 0);
    ReleasePlugInGroup();
}
