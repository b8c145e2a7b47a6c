// A built plug-in module driven by the host program's host class: loaded
// after the engine and toolbox stand-in libraries, opened and closed through
// the procedures it registers, its routines fetched by selector.

#include "formats/rtas/host/ErrorCodes.h"
#include "hosts/rtas/PlugInModuleHost.h"
#include "platform/Module.h"
#include "tests/rtas/module/TestPlugInModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

using rtas_test::ModuleFactory;

namespace
{
// The engine and toolbox libraries the host loads before the module, both named by build
// definitions.
const rtas_host::HostLibraryFiles kHostLibraries { ORQ_RTAS_HOST_DAE, ORQ_RTAS_HOST_DIGIEXT };

class ModuleHost : public ::testing::Test
{
protected:
    // withEngine false builds the host without its engine library, as ModuleHostWithoutEngine
    // does.
    explicit ModuleHost (bool withEngine = true) : host (kHostLibraries, withEngine) {}

    void SetUp() override
    {
        // The module's resource file, its path plus ".rsr", is made known to the toolbox before
        // loading so that the first open can find it.
        host.toolbox().addResourceFile (std::string (ORQ_RTAS_TEST_MODULE) + ".rsr");
        ASSERT_TRUE (host.loadModule (ORQ_RTAS_TEST_MODULE));
    }

    void TearDown() override
    {
        host.unloadModule();
        // Both checks catch a module left mapped or a resource file left open by the test that
        // just ran.
        EXPECT_FALSE (host.isModuleMapped()) << "the module stays in memory after unloading";
        EXPECT_FALSE (resourceFileOpen());
    }

    template <typename Control>
    Control control (const char* name)
    {
        // Test controls are exported functions of the loaded module, found by name.
        auto entry = reinterpret_cast<Control> (host.findExport (name));
        EXPECT_NE (entry, nullptr) << name;
        return entry;
    }

    // Chooses what the module's group factory does on the next open.
    void setFactory (ModuleFactory mode) { control<rtas_test::SetFactoryProc> (rtas_test::kSetFactoryName) (mode); }
    // groupsAlive counts groups not yet deleted, groupsMade every group ever made.
    int32_t groupsAlive() { return control<rtas_test::GroupCountProc> (rtas_test::kGroupsAliveName)(); }
    int32_t groupsMade() { return control<rtas_test::GroupCountProc> (rtas_test::kGroupsMadeName)(); }
    std::string lastOperation() { return control<rtas_test::LastOperationProc> (rtas_test::kLastOperationName)(); }

    bool resourceFileOpen() { return host.toolbox().isResourceFileOpen (host.resourceFilePath()); }
    // These counts run over the recorder's whole history, so a loop clears it before each case.
    size_t resourceOpens() { return host.toolbox().recorder.countOf ("OpenModuleResourceFile"); }
    size_t resourceCloses() { return host.toolbox().recorder.countOf ("CloseModuleResourceFile"); }

    // Selector 12, the manufacturer's name: reaches the group itself.
    int32_t askManufacturer()
    {
        uint8_t name[32] {};
        return host.call (12, int32_t (31), name);
    }

    rtas_host::PlugInModuleHost host;
};

class ModuleHostWithoutEngine : public ModuleHost
{
protected:
    ModuleHostWithoutEngine() : ModuleHost (false) {}
};
} // namespace

TEST_F (ModuleHost, TheModuleRegistersItsProceduresAtLoadAndWorksOnlyOnceOpened)
{
    // Loading registers the open and close procedures with the engine exactly once, yet makes no
    // group and opens no resource file until the host opens the module.
    ASSERT_TRUE (host.hasRegisteredProcedures());
    EXPECT_EQ (host.engine()->recorder.countOf ("SetPlugInOpenAndCloseProcs"), 1u);
    EXPECT_EQ (groupsMade(), 0);
    EXPECT_EQ (resourceOpens(), 0u);
    EXPECT_EQ (askManufacturer(), rtas::kErrNoHostService) << "no group before the open";

    ASSERT_EQ (host.open(), 0);
    EXPECT_EQ (groupsAlive(), 1);
    EXPECT_TRUE (resourceFileOpen());
    // The open also installs a resource swap procedure for the module's file.
    EXPECT_NE (host.toolbox().resourceSwapProc (host.resourceFilePath()), nullptr);

    EXPECT_EQ (askManufacturer(), 0);
    EXPECT_EQ (lastOperation(), "GetManufacturerName");
    int32_t instance = 0;
    // Selector 19 creates an instance of type Tst2 and writes its index.
    EXPECT_EQ (host.call (19, orq::fourCC ("Tst2"), &instance), 0);
    EXPECT_EQ (lastOperation(), "CreateInstance");

    EXPECT_EQ (host.close(), 0);
    EXPECT_EQ (groupsAlive(), 0);
    EXPECT_FALSE (resourceFileOpen());
    EXPECT_EQ (askManufacturer(), rtas::kErrNoHostService);
}

TEST_F (ModuleHost, OnlyTheFirstOpenAndTheLastCloseDoAnything)
{
    // Opens are counted: the second makes no second group, the first close keeps the group and
    // file, and only the balancing close removes them.
    ASSERT_EQ (host.open(), 0);
    ASSERT_EQ (host.open(), 0);
    EXPECT_EQ (groupsMade(), 1);
    EXPECT_EQ (resourceOpens(), 1u);

    EXPECT_EQ (host.close(), 0);
    EXPECT_EQ (groupsAlive(), 1);
    EXPECT_TRUE (resourceFileOpen());

    EXPECT_EQ (host.close(), 0);
    EXPECT_EQ (groupsAlive(), 0);
    EXPECT_EQ (resourceCloses(), 1u);
}

TEST_F (ModuleHost, AClosedModuleOpensAgainWithANewGroup)
{
    ASSERT_EQ (host.open(), 0);
    ASSERT_EQ (host.close(), 0);
    ASSERT_EQ (host.open(), 0);
    // A reopen after a full close makes a fresh group and opens the resource file a second time.
    EXPECT_EQ (groupsMade(), 2);
    EXPECT_EQ (groupsAlive(), 1);
    EXPECT_EQ (resourceOpens(), 2u);
    EXPECT_TRUE (resourceFileOpen());
    EXPECT_EQ (askManufacturer(), 0);
    EXPECT_EQ (host.close(), 0);
    EXPECT_EQ (groupsAlive(), 0);
}

TEST_F (ModuleHost, AFailedOpenLeavesNothingOpenAndTheNextOpenTriesAgain)
{
    struct Case { ModuleFactory factory; int16_t result; };
    // Each factory mode fails the open at a different point and maps to its own error code; a
    // thrown bad_alloc becomes kErrUnexpected.
    const Case cases[] = {
        { ModuleFactory::none, rtas::kErrNoPlugInGroup },
        { ModuleFactory::throwsCode, rtas::kErrUnknownProcessType },
        { ModuleFactory::throwsBadAlloc, rtas::kErrUnexpected },
        { ModuleFactory::initialiseThrowsCode, rtas::kErrLockServiceVersion },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (int (c.factory));
        host.toolbox().recorder.clear();
        setFactory (c.factory);

        EXPECT_EQ (host.open(), c.result);
        EXPECT_EQ (groupsAlive(), 0) << "a group whose initialisation failed is deleted";
        // The file was opened and closed exactly once, so the failed open undid its own work.
        EXPECT_EQ (resourceOpens(), 1u);
        EXPECT_EQ (resourceCloses(), 1u);
        EXPECT_FALSE (resourceFileOpen());
        EXPECT_EQ (askManufacturer(), rtas::kErrNoHostService);

        setFactory (ModuleFactory::group);
        // The failed open left no count behind, so this open does the full work of a first open.
        EXPECT_EQ (host.open(), 0) << "the failed open did not count";
        EXPECT_EQ (groupsAlive(), 1);
        EXPECT_TRUE (resourceFileOpen());
        EXPECT_EQ (askManufacturer(), 0);

        EXPECT_EQ (host.close(), 0);
        EXPECT_EQ (groupsAlive(), 0);
        EXPECT_FALSE (resourceFileOpen());
    }
}

TEST_F (ModuleHost, ACloseWithoutAnOpenChangesNothing)
{
    // Closes with nothing open are ignored; if they were counted, the single close after the open
    // below would not end the group.
    EXPECT_EQ (host.close(), 0);
    EXPECT_EQ (host.close(), 0);
    EXPECT_EQ (resourceCloses(), 0u);

    ASSERT_EQ (host.open(), 0);
    EXPECT_EQ (groupsAlive(), 1);
    EXPECT_EQ (askManufacturer(), 0);
    EXPECT_EQ (host.close(), 0) << "one close balances the one open";
    EXPECT_EQ (groupsAlive(), 0);
    EXPECT_FALSE (resourceFileOpen());
}

TEST_F (ModuleHost, OpeningByHandTakesOnlyTheMagicValue)
{
    // Opening by hand accepts only 73; any other value answers -1 and makes no group.
    EXPECT_EQ (host.openByHand (72), -1);
    EXPECT_EQ (groupsMade(), 0);

    EXPECT_EQ (host.openByHand (73), 0);
    EXPECT_EQ (groupsAlive(), 1);
    EXPECT_TRUE (resourceFileOpen());
    // After the hand open, the host's own open only adds to the count.
    EXPECT_EQ (host.open(), 0) << "the host's own open only counts now";

    EXPECT_EQ (host.openByHand (0), -1);
    // The hand close leaves the group alive because the host's open still holds it; the host's
    // close then ends it.
    EXPECT_EQ (host.closeByHand(), 0);
    EXPECT_EQ (groupsAlive(), 1);
    EXPECT_EQ (host.close(), 0);
    EXPECT_EQ (groupsAlive(), 0);
    EXPECT_FALSE (resourceFileOpen());
}

TEST_F (ModuleHost, RoutinesAreFetchedBySelector)
{
    int routines = 0;
    // Walks every selector and counts those that answer 0 with a routine; 165 are expected.
    for (uint32_t selector = 0; selector < rtas::kNumRoutineSelectors; ++selector)
    {
        rtas::PlugInRoutine routine = nullptr;
        if (host.routineDescriptor (selector, &routine) == 0 && routine != nullptr)
            ++routines;
    }
    EXPECT_EQ (routines, 165);

    rtas::PlugInRoutine routine = nullptr;
    // Selector 174 and the largest unsigned value both answer kErrUnsupported and leave routine
    // null.
    EXPECT_EQ (host.routineDescriptor (174, &routine), rtas::kErrUnsupported);
    EXPECT_EQ (host.routineDescriptor (uint32_t (-1), &routine), rtas::kErrUnsupported);
    EXPECT_EQ (routine, nullptr);
}

TEST_F (ModuleHostWithoutEngine, WithoutTheEngineTheModuleStaysClosedUntilOpenedByHand)
{
    // An engine library still loaded from another test would make this test meaningless, so its
    // absence is asserted first.
    ASSERT_EQ (orq::currentModuleSystem().findLoadedModule ("DAE.dll"), nullptr) << "an earlier test kept the engine";
    EXPECT_EQ (host.engine(), nullptr);
    EXPECT_EQ (groupsMade(), 0) << "nothing ran at load";
    EXPECT_EQ (resourceOpens(), 0u);
    EXPECT_EQ (askManufacturer(), rtas::kErrNoHostService);

    // With no engine to call the registered open, the group only appears after opening by hand.
    ASSERT_EQ (host.openByHand (73), 0);
    EXPECT_EQ (groupsAlive(), 1);
    EXPECT_TRUE (resourceFileOpen()) << "the module finds its own path without an attach";
    EXPECT_EQ (askManufacturer(), 0);

    EXPECT_EQ (host.closeByHand(), 0);
    EXPECT_EQ (groupsAlive(), 0);
    EXPECT_FALSE (resourceFileOpen());
}

// A module reached through a path longer than its 256-character buffer must
// not open the file its cut-short path happens to name.
TEST (ModuleHostLongPath, APathThatDoesNotFitOpensNoResourceFile)
{
    namespace fs = std::filesystem;
    // A unique temporary root keeps separate runs from sharing directories.
    const fs::path root = fs::temp_directory_path() / ("orq-long-path-" + std::to_string (std::random_device()()));
    fs::path directory = root;
    // Adds 40-character directories while one more plus a separator would stay under 240, leaving
    // room for the module name.
    while (directory.string().size() + 41 < 240)
        directory /= std::string (40, 'd');
    fs::create_directories (directory);
    // Removes the whole tree at scope exit, ignoring errors, even when an assertion returns early.
    const struct Cleanup { fs::path path; ~Cleanup() { std::error_code ignored; fs::remove_all (path, ignored); } } cleanup { root };

#if defined(_WIN32)
    const size_t pathLength = 259; // the longest path Windows' ANSI calls load from
#else
    const size_t pathLength = 285;
#endif
    std::string name = "module-";
    // Sizes the run of m's so that directory, separator, "module-", the m's and ".so" add up to
    // exactly pathLength characters.
    name += std::string (pathLength - directory.string().size() - 1 - name.size() - 3, 'm') + ".so";
    const fs::path module = directory / name;
    ASSERT_EQ (module.string().size(), pathLength);
#if defined(_WIN32)
    // The module is reached through the long path by a copy on Windows and a symbolic link
    // elsewhere.
    fs::copy_file (ORQ_RTAS_TEST_MODULE, module); // links need a right that tests don't have
#else
    fs::create_symlink (ORQ_RTAS_TEST_MODULE, module);
#endif

    // A decoy at the name a cut path would give, known to the toolbox too.
    const std::string decoy = module.string().substr (0, 255) + ".rsr";
    // The decoy's name is the first 255 characters of the module path plus ".rsr".
    std::ofstream (decoy) << "decoy";

    rtas_host::PlugInModuleHost host (kHostLibraries);
    host.toolbox().addResourceFile (decoy);
    ASSERT_TRUE (host.loadModule (module.string()));
    // The open still succeeds; the module works without its resource file.
    ASSERT_EQ (host.open(), 0) << "the module opens without its resource file";
    EXPECT_FALSE (host.toolbox().isResourceFileOpen (decoy));
    // No resource file open was attempted at all, so the cut path was never tried.
    EXPECT_EQ (host.toolbox().recorder.countOf ("OpenModuleResourceFile"), 0u);
    EXPECT_EQ (host.close(), 0);
    host.unloadModule();
}

