// The stand-in host libraries loaded for real, by the names the library
// name map gives "DAE.dll", "DigiExt.dll", "DSI.dll" and "DSPManager.dll".

#include "formats/rtas/host/DSIInterface.h"
#include "formats/rtas/host/DSPManagerInterface.h"
#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/base/TextNumbers.h"
#include "formats/rtas/module/LibraryReset.h"
#include "platform/DynamicLibrary.h"
#include "platform/LibraryNameMap.h"

#include <gtest/gtest.h>

using namespace rtas;

namespace
{
// Maps each host library name to its built test library file before the library state is reset.
// After each test it resets again and clears the map, so no mapping or loaded state outlives a
// test.
class HostLibrariesLoaded : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orq::mapLibraryFile (kDAELibraryName, ORQ_RTAS_HOST_DAE);
        orq::mapLibraryFile (kDigiExtLibraryName, ORQ_RTAS_HOST_DIGIEXT);
        orq::mapLibraryFile (kDSILibraryName, ORQ_RTAS_HOST_DSI);
        orq::mapLibraryFile (kDSPManagerLibraryName, ORQ_RTAS_HOST_DSPMANAGER);
        ResetLibraryState();
    }

    void TearDown() override
    {
        ResetLibraryState();
        orq::clearLibraryFileMap();
    }
};
} // namespace

TEST_F (HostLibrariesLoaded, TheLibraryCallsThroughTheLoadedEngineAndToolbox)
{
    intptr_t answer = 0;
    // FicGestalt writes its answer through the pointer and returns 0, reached through the loaded
    // engine library.
    EXPECT_EQ (dae::FicGestalt (kGestaltServerAllowed, &answer), 0);
    EXPECT_EQ (answer, 1);
    EXPECT_EQ (dae::FicIsAlive(), 1);

    auto server = dae::FicNewServer();
    ASSERT_NE (server, nullptr);
    EXPECT_EQ (dae::FicDelete (server), 0);
    EXPECT_EQ (dae::FicDelete (server), -1) << "the engine knows what it handed out";

    EXPECT_EQ (toolbox::TickCount(), 0u);
    // Str255 is length-prefixed: digits[0] holds the count and the characters start at digits + 1.
    // Padding 42 to width 4 therefore gives length 4 and "0042".
    Str255 digits {};
    AppendPaddedNumber (42, digits, 4);
    EXPECT_EQ (std::string (reinterpret_cast<char*> (digits + 1), digits[0]), "0042");

    auto block = toolbox::NewBlock (16);
    ASSERT_NE (block, nullptr);
    EXPECT_EQ (toolbox::BlockSize (block), 16);
    toolbox::DisposeBlock (block);
}

TEST_F (HostLibrariesLoaded, TheEngineModuleIsFoundOnceLoaded)
{
    // FicIsAlive is called first so that the engine library is loaded before its registration
    // entry is looked up.
    dae::FicIsAlive();
    auto registration = dae::FindOpenAndCloseRegistration();
    ASSERT_NE (registration, nullptr);
    // The registration is handed two callbacks that each return 0, and it must return 0 itself.
    EXPECT_EQ (registration ([]() -> int16_t { return 0; }, []() -> int32_t { return 0; }), 0);
}

TEST_F (HostLibrariesLoaded, TheDSPCardInterfaceAndManagerAnswer)
{
    auto& libraries = orq::currentDynamicLibraries();

    auto dsi = libraries.loadLibrary (kDSILibraryName);
    ASSERT_NE (dsi, nullptr);
    // Entry points are found by name in the loaded library and cast to their declared function
    // types. A null lookup stops the test before any call is made.
    auto initialise = reinterpret_cast<dsi::InitSADriverProc> (libraries.findFunction (dsi, "InitSADriver"));
    ASSERT_NE (initialise, nullptr);
    EXPECT_EQ (initialise(), 0);
    libraries.freeLibrary (dsi);

    auto managerLibrary = libraries.loadLibrary (kDSPManagerLibraryName);
    ASSERT_NE (managerLibrary, nullptr);
    auto getManager = reinterpret_cast<GetDSPManagerProc> (libraries.findFunction (managerLibrary, kGetDSPManagerName));
    ASSERT_NE (getManager, nullptr);
    auto* manager = getManager();
    ASSERT_NE (manager, nullptr);

    void* queried = nullptr;
    // QueryInterface with the manager's own id answers the manager itself. An id it does not know
    // answers kHostNoInterface and leaves the out pointer null.
    EXPECT_EQ (manager->QueryInterface (kIID_DSPManager, &queried), 0);
    EXPECT_EQ (queried, static_cast<void*> (manager));
    EXPECT_EQ (manager->QueryInterface (HostGUID {}, &queried), kHostNoInterface);
    EXPECT_EQ (queried, nullptr);
    // Two Release calls that return 1 and then 0 show that exactly two references were held at
    // this point.
    EXPECT_EQ (manager->Release(), 1u);
    EXPECT_EQ (manager->Release(), 0u);
    libraries.freeLibrary (managerLibrary);
}
