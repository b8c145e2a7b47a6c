// The module's attach and detach, its opens by hand, the group's creation
// and the resource byte-order callback, with the in-process host.

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/module/RoutineSelectorTable.h"
#include "tests/rtas/process/RecordingGroup.h"
#include "tests/rtas/RtasTestSupport.h"

#include <functional>
#include <new>
#include <stdexcept>

using namespace rtas;
using rtas_test::RecordingGroup;

namespace
{
// The fixture registers this file with the toolbox. The open finds it under the plug-in path with
// ".rsr" appended, so a test that sets another plug-in path gets kFileNotFound.
const std::string kResourceFile = "/Plug-Ins/ORQ-310.dpm.rsr";

// What the factory does on its next call.
enum class Factory { group, none, throwsCode, throwsBadAlloc, initialiseThrowsCode, initialiseThrowsBadAlloc };
// Read by TestFactory at each call; SetUp resets it to group, so a mode set in one test never
// carries into the next.
Factory factoryMode = Factory::group;

// The throwing modes throw before any group exists, so nothing is left to delete. The two
// initialise modes do create a group and only throw once its "Initialise" is called, which is why
// the NewPlugIn table expects such a group to be kept.
CProcessGroupInterface* TestFactory()
{
    switch (factoryMode)
    {
        case Factory::none: return nullptr;
        case Factory::throwsCode: throw CDAEError (kErrUnknownProcessType);
        case Factory::throwsBadAlloc: throw std::bad_alloc();
        default: break;
    }

    auto* group = new RecordingGroup();
    if (factoryMode == Factory::initialiseThrowsCode)
        group->onCall = [] (const std::string& operation) { if (operation == "Initialise") throw CDAEError (-40000); };
    if (factoryMode == Factory::initialiseThrowsBadAlloc)
        group->onCall = [] (const std::string& operation) { if (operation == "Initialise") throw std::bad_alloc(); };
    return group;
}

class ModuleEntry : public rtas_test::WithHost
{
protected:
    void SetUp() override
    {
        WithHost::SetUp();
        factoryMode = Factory::group;
        SetProcessGroupFactory (&TestFactory);
        toolbox().addResourceFile (kResourceFile);
    }

    void TearDown() override
    {
        WithHost::TearDown();
        // RecordingGroup counts live instances, so any group that an open made and no close,
        // detach or release deleted shows up here.
        EXPECT_EQ (RecordingGroup::alive, 0) << "a group was not deleted";
    }

    orq::ModuleHandle module() { return host.libraries.plugInModule(); }
    bool resourceFileOpen() { return toolbox().isResourceFileOpen (kResourceFile); }
    size_t resourceOpens() { return toolbox().recorder.countOf ("OpenModuleResourceFile"); }
    size_t resourceCloses() { return toolbox().recorder.countOf ("CloseModuleResourceFile"); }
};
} // namespace

TEST_F (ModuleEntry, AttachRegistersTheOpenAndCloseProceduresWithTheEngine)
{
    EXPECT_EQ (PlugInDllMain (module(), kProcessAttach), 1);
    EXPECT_EQ (engine().registeredOpenProc(), &PlugInModuleOpen);
    EXPECT_EQ (engine().registeredCloseProc(), &PlugInModuleClose);
    EXPECT_EQ (PlugInGroupInstance(), nullptr) << "the host opens when it wants";
    EXPECT_EQ (resourceOpens(), 0u);

    // Calling the registered open procedure performs the real open: it creates the group, opens
    // the resource file and registers SwapResourceByteOrder for it.
    ASSERT_EQ (engine().registeredOpenProc()(), 0);
    EXPECT_NE (PlugInGroupInstance(), nullptr);
    EXPECT_TRUE (resourceFileOpen());
    EXPECT_EQ (toolbox().resourceSwapProc (kResourceFile), &SwapResourceByteOrder);

    EXPECT_EQ (PlugInDllMain (module(), kProcessDetach), 1);
    EXPECT_NE (PlugInGroupInstance(), nullptr) << "with registered procedures the host closes, not the detach";

    EXPECT_EQ (engine().registeredCloseProc()(), 0);
    EXPECT_EQ (PlugInGroupInstance(), nullptr);
    EXPECT_FALSE (resourceFileOpen());
}

TEST_F (ModuleEntry, WithoutTheRegistrationTheModuleOpensAtAttachAndClosesAtDetach)
{
    // Without this entry in the library the module cannot register its procedures, so the attach
    // itself opens and the detach closes.
    host.libraries.removeEntry (kDAELibraryName, kSetPlugInOpenAndCloseProcsName);

    EXPECT_EQ (PlugInDllMain (module(), kProcessAttach), 1);
    EXPECT_NE (PlugInGroupInstance(), nullptr);
    EXPECT_TRUE (resourceFileOpen());

    // A host with WinPlugInOpen in its hands then only counts.
    EXPECT_EQ (WinPlugInOpen (kOpenByHandMagic), 0);
    EXPECT_TRUE (ModuleOpenedByHand());
    EXPECT_EQ (resourceOpens(), 1u);
    // The attach's open still holds, so this close only lowers the count and the group survives
    // until the detach.
    EXPECT_EQ (WinPlugInClose(), 0);
    EXPECT_NE (PlugInGroupInstance(), nullptr);

    EXPECT_EQ (PlugInDllMain (module(), kProcessDetach), 1);
    EXPECT_EQ (PlugInGroupInstance(), nullptr);
    EXPECT_FALSE (resourceFileOpen());
    EXPECT_EQ (resourceCloses(), 1u);
}

TEST_F (ModuleEntry, AFailedOpenAtAttachRefusesTheLoadAndLeavesNothingOpen)
{
    host.libraries.removeEntry (kDAELibraryName, kSetPlugInOpenAndCloseProcsName);
    factoryMode = Factory::none;

    // The factory returns null, so the attach answers 0; the resource file it opened is closed
    // again before it returns.
    EXPECT_EQ (PlugInDllMain (module(), kProcessAttach), 0);
    EXPECT_EQ (PlugInGroupInstance(), nullptr);
    EXPECT_EQ (resourceOpens(), 1u);
    EXPECT_FALSE (resourceFileOpen());

    // The failed attach left nothing open, so the detach closes nothing and the count of closes
    // stays at one.
    EXPECT_EQ (PlugInDllMain (module(), kProcessDetach), 1);
    EXPECT_EQ (resourceCloses(), 1u) << "nothing more to close";
}

TEST_F (ModuleEntry, OtherReasonsChangeNothing)
{
    // Any reason other than attach or detach returns 1 and makes no engine or toolbox call.
    EXPECT_EQ (PlugInDllMain (module(), 2), 1);
    EXPECT_EQ (PlugInDllMain (module(), 3), 1);
    EXPECT_EQ (engine().recorder.totalCalls(), 0u);
    EXPECT_EQ (toolbox().recorder.totalCalls(), 0u);
}

TEST_F (ModuleEntry, OnlyTheMagicValueOpensByHand)
{
    EXPECT_EQ (WinPlugInOpen (72), -1);
    EXPECT_FALSE (ModuleOpenedByHand());
    EXPECT_EQ (PlugInGroupInstance(), nullptr);

    EXPECT_EQ (WinPlugInOpen (kOpenByHandMagic), 0);
    EXPECT_TRUE (ModuleOpenedByHand());
    EXPECT_NE (PlugInGroupInstance(), nullptr);
    EXPECT_TRUE (resourceFileOpen()) << "found through the module's own path without an attach";

    // A refused open clears the by-hand flag but adds no open, so the one close that follows
    // releases the group from the earlier open.
    EXPECT_EQ (WinPlugInOpen (0), -1);
    EXPECT_FALSE (ModuleOpenedByHand());

    EXPECT_EQ (WinPlugInClose(), 0);
    EXPECT_EQ (PlugInGroupInstance(), nullptr) << "the refused open did not count";
    EXPECT_FALSE (resourceFileOpen());
}

TEST_F (ModuleEntry, NewPlugInAnswersItsOwnCodes)
{
    struct Case { Factory mode; int16_t result; bool groupKept; };
    const Case cases[] = {
        { Factory::group, 0, true },
        { Factory::none, kErrNoPlugInGroup, false },
        { Factory::throwsCode, kErrUnknownProcessType, false },
        { Factory::throwsBadAlloc, kErrUnexpected, false },
        { Factory::initialiseThrowsCode, -32768, true }, // a code beyond 16 bits is held at the end
        { Factory::initialiseThrowsBadAlloc, kErrUnexpected, true },
    };
    for (const auto& c : cases)
    {
        factoryMode = c.mode;
        EXPECT_EQ (rtas::NewPlugIn (0), c.result) << int (c.mode);
        EXPECT_EQ (PlugInGroupInstance() != nullptr, c.groupKept) << int (c.mode);
        // Releasing after each case leaves no group, so the next NewPlugIn starts from an empty
        // slot and no kept group outlives the loop.
        ReleasePlugInGroup();
    }

    // With no factory registered, NewPlugIn answers kErrNoPlugInGroup rather than failing on a
    // null call.
    SetProcessGroupFactory (nullptr);
    EXPECT_EQ (rtas::NewPlugIn (0), kErrNoPlugInGroup) << "no factory registered";
}

TEST_F (ModuleEntry, ReleasingTheGroupSwallowsWhatItsDeletionDoes)
{
    // A release with no group does nothing; the second release deletes the group that NewPlugIn
    // made.
    ReleasePlugInGroup();
    ASSERT_EQ (rtas::NewPlugIn (0), 0);
    ReleasePlugInGroup();
    EXPECT_EQ (PlugInGroupInstance(), nullptr);
    EXPECT_EQ (RecordingGroup::alive, 0);
}

TEST_F (ModuleEntry, AGroupWhoseTeardownThrowsIsStillReleasedAndForgotten)
{
    struct Case { const char* what; std::function<void()> raise; };
    const Case cases[] = {
        { "CDAEError", [] { throw CDAEError (kErrNullPointer); } },
        { "bad_alloc", [] { throw std::bad_alloc(); } },
        { "other", [] { throw std::runtime_error ("teardown"); } },
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ (WinPlugInOpen (kOpenByHandMagic), 0) << c.what;
        auto* group = static_cast<RecordingGroup*> (PlugInGroupInstance());
        ASSERT_NE (group, nullptr) << c.what;
        // The group throws from its destruction; each kind of exception must be caught by the
        // close, and the group is still forgotten and the file still closed.
        group->onDestroy = c.raise;

        EXPECT_EQ (WinPlugInClose(), 0) << c.what;
        EXPECT_EQ (PlugInGroupInstance(), nullptr) << c.what << ": no pointer to the freed group is kept";
        EXPECT_EQ (RecordingGroup::alive, 0) << c.what;
        EXPECT_FALSE (resourceFileOpen()) << c.what << ": the resource file is closed all the same";

        PlugInRoutine routine = nullptr;
        // Routine 7 is fetched again after the close and called with one argument; it must answer
        // kErrNoHostService because no group is left to reach.
        ASSERT_EQ (GetRoutineDescriptor (7, &routine), 0);
        EXPECT_EQ (reinterpret_cast<int32_t (ORQ_STDCALL*) (int32_t)> (routine) (48000), kErrNoHostService)
            << c.what << ": a routine after the close reaches no group";
    }
}

TEST_F (ModuleEntry, AMissingResourceFileFailsTheOpenAndMakesNoGroup)
{
    host.libraries.setPlugInPath ("/Plug-Ins/Elsewhere.dpm");

    EXPECT_EQ (PlugInDllMain (module(), kProcessAttach), 1);
    // The open procedure answers the toolbox's kFileNotFound and makes no group; since nothing
    // opened, nothing is closed.
    EXPECT_EQ (engine().registeredOpenProc()(), rtas_host::DigiExtStandIn::kFileNotFound);
    EXPECT_EQ (PlugInGroupInstance(), nullptr);
    EXPECT_EQ (resourceCloses(), 0u) << "nothing was opened";

    // The failed open did not count: the next one tries again, and closes
    // balance the opens that succeeded.
    host.libraries.setPlugInPath ("/Plug-Ins/ORQ-310.dpm");
    EXPECT_EQ (engine().registeredOpenProc()(), 0);
    EXPECT_NE (PlugInGroupInstance(), nullptr);
    EXPECT_EQ (engine().registeredCloseProc()(), 0);
    EXPECT_EQ (PlugInGroupInstance(), nullptr);
    EXPECT_FALSE (resourceFileOpen());
    EXPECT_EQ (PlugInDllMain (module(), kProcessDetach), 1);
}

TEST_F (ModuleEntry, AModuleWithoutAPathOpensNoResourceFile)
{
    // With an empty path no resource file is looked for, yet the open by hand still succeeds, and
    // the close has nothing to close.
    host.libraries.setPlugInPath ("");
    EXPECT_EQ (WinPlugInOpen (kOpenByHandMagic), 0);
    EXPECT_EQ (resourceOpens(), 0u);
    EXPECT_EQ (WinPlugInClose(), 0);
    EXPECT_EQ (resourceCloses(), 0u);
}

//==============================================================================
TEST (ResourceByteOrder, ConvertsTheFieldsOfItsTwoTypesOnly)
{
    // Each byte holds its own index, so any byte moved by a swap shows where it came from.
    auto bytes = [] (size_t size) {
        std::vector<uint8_t> data (size);
        for (size_t i = 0; i < size; ++i)
            data[i] = uint8_t (i);
        return data;
    };

    auto thng = bytes (48);
    // Bytes 20 to 23 hold big-endian 1 and bytes 24 and 25 hold big-endian 2; after conversion
    // they read 1 and 2 little-endian.
    thng[20] = 0; thng[21] = 0; thng[22] = 0; thng[23] = 1; thng[24] = 0; thng[25] = 2;
    EXPECT_EQ (SwapResourceByteOrder (0, orq::fourCC ("thng"), 0, thng.data()), 1);
    EXPECT_EQ (std::vector<uint8_t> (thng.begin() + 20, thng.begin() + 26), (std::vector<uint8_t> { 1, 0, 0, 0, 2, 0 }));
    // The first eight bytes are two 32-bit fields, each reversed: 0,1,2,3 becomes 3,2,1,0.
    EXPECT_EQ (std::vector<uint8_t> (thng.begin(), thng.begin() + 8), (std::vector<uint8_t> { 3, 2, 1, 0, 7, 6, 5, 4 }));
    // Bytes 38 to 41 are reversed as one 32-bit field and 42 and 43 are swapped as a 16-bit field;
    // 44 to 47 keep their values, so a thng needs 44 bytes.
    EXPECT_EQ (std::vector<uint8_t> (thng.begin() + 38, thng.begin() + 48),
               (std::vector<uint8_t> { 41, 40, 39, 38, 43, 42, 44, 45, 46, 47 }))
        << "the last pair is swapped and nothing after byte 43 is touched";

    auto cfrg = bytes (40);
    auto expected = cfrg;
    // A cfrg has one converted field, bytes 32 to 35, so it needs 36 bytes; every other byte stays
    // as it was.
    std::reverse (expected.begin() + 32, expected.begin() + 36);
    EXPECT_EQ (SwapResourceByteOrder (0, orq::fourCC ("cfrg"), 0, cfrg.data()), 1);
    EXPECT_EQ (cfrg, expected);

    auto picture = bytes (48);
    // An unknown type answers 0 and leaves every byte as it was.
    EXPECT_EQ (SwapResourceByteOrder (0, orq::fourCC ("PICT"), 0, picture.data()), 0);
    EXPECT_EQ (picture, bytes (48));

    // Null data answers 0 even for a known type.
    EXPECT_EQ (SwapResourceByteOrder (0, orq::fourCC ("thng"), 0, nullptr), 0);
}

TEST (ResourceByteOrder, AResourceOfKnownSizeTooShortForItsFieldsIsLeftAlone)
{
    struct Case { const char* type; size_t size; bool converted; };
    const Case cases[] = {
        { "thng", 43, false }, { "thng", 44, true }, { "cfrg", 35, false }, { "cfrg", 36, true },
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> data (c.size, 0);
        // A nonzero last byte makes a swap that reaches the final byte visible; an all-zero buffer
        // would look unchanged after any swap.
        data[c.size - 1] = 0x5A;
        const auto before = data;
        EXPECT_EQ (SwapResourceBytes (orq::fourCC (c.type[0], c.type[1], c.type[2], c.type[3]), data.data(), c.size),
                   c.converted) << c.type << " " << c.size;
        // Converted cases are checked only by the return value, since their contents are all zero
        // but the last byte.
        if (! c.converted)
        {
            EXPECT_EQ (data, before);
        }
    }
}
