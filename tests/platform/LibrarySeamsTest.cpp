/*
 * Tests the platform seams: how libraryFileFor turns Windows library names into files, how
 * undecoratedSymbolName strips stdcall decoration, and how the current dynamic-library and module
 * systems load a built test library, find its entries and report its path. The LibrarySeams
 * fixture maps "SeamTest.dll" to that library before each test and clears the map after, so the
 * name resolves only inside those tests. The last test swaps the clock through a ScopedSeam.
 */
#include "platform/Clock.h"
#include "platform/DynamicLibrary.h"
#include "platform/Export.h"
#include "platform/LibraryNameMap.h"
#include "platform/Module.h"
#include "platform/ReplaceableSeam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace
{
const std::string seamTestLibrary = ORQ_SEAM_TEST_LIBRARY; // full path of the built test library

class LibrarySeams : public ::testing::Test
{
protected:
    void SetUp() override { orq::mapLibraryFile ("SeamTest.dll", seamTestLibrary); }
    void TearDown() override { orq::clearLibraryFileMap(); }
};
} // namespace

TEST (LibraryNameMap, MapsWindowsNamesToSharedLibraries)
{
    // Windows loads a library by its own name; elsewhere "Name.dll" stands for libName.so.
    struct Case { const char* windowsName; const char* file; const char* windowsFile; };
    // Off Windows a name ending in .dll in any case becomes lib<name>.so and a bare name gains the
    // lib prefix and .so; names holding '/' or a backslash stay as written.
    const Case cases[] = {
        { "DAE.dll", "libDAE.so", "DAE.dll" },
        { "DigiExt.DLL", "libDigiExt.so", "DigiExt.DLL" },
        { "DSPManager.dll", "libDSPManager.so", "DSPManager.dll" },
        { "plain", "libplain.so", "plain" },
        { "/opt/plugins/ORQ-310.so", "/opt/plugins/ORQ-310.so", "/opt/plugins/ORQ-310.so" },
        { "plugins\\Effect.dll", "plugins\\Effect.dll", "plugins\\Effect.dll" },
    };
#if defined(_WIN32)
    const auto expected = [] (const Case& c) { return std::string (c.windowsFile); };
#else
    const auto expected = [] (const Case& c) { return std::string (c.file); };
#endif
    for (const auto& c : cases)
        EXPECT_EQ (orq::libraryFileFor (c.windowsName), expected (c)) << c.windowsName;

    orq::mapLibraryFile ("DAE.dll", "/opt/host/libengine.so");
    EXPECT_EQ (orq::libraryFileFor ("dae.DLL"), "/opt/host/libengine.so"); // Windows names ignore case
    orq::clearLibraryFileMap();
    // Clearing the map brings back the default rule.
    EXPECT_EQ (orq::libraryFileFor ("DAE.dll"), expected (cases[0]));
}

TEST (SymbolNames, OrdinalsAndStdcallDecoration)
{
    EXPECT_EQ (orq::ordinalSymbolName (521), "Ordinal521");

    struct Case { const char* name; const char* symbol; };
    // Decoration comes off only a name starting with '_' and ending in '@' and digits:
    // "_DsiIsTDM2@8" gives "DsiIsTDM2", while no digits, a non-digit, no underscore or an empty
    // name leave the text unchanged.
    const Case cases[] = {
        { "_DsiIsTDM2@8", "DsiIsTDM2" },
        { "_DsiDoHostCommandWithDataList@28", "DsiDoHostCommandWithDataList" },
        { "FicGestalt", "FicGestalt" },
        { "_NoSize@", "_NoSize@" },
        { "_Mixed@1x", "_Mixed@1x" },
        { "Plain@8", "Plain@8" },
        { "_@8", "_@8" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (orq::undecoratedSymbolName (c.name), c.symbol) << c.name;
}

TEST_F (LibrarySeams, LoadsByWindowsNameAndFindsEntries)
{
    auto& libraries = orq::currentDynamicLibraries();
    // Loads by the mapped name in capitals, so the lookup ignores case.
    auto library = libraries.loadLibrary ("SEAMTEST.DLL");
    ASSERT_NE (library, nullptr);

    auto answer = reinterpret_cast<int (ORQ_STDCALL*)()> (libraries.findFunction (library, "SeamTestAnswer"));
    // The stdcall-decorated name is asked for and found.
    auto twice = reinterpret_cast<int (ORQ_STDCALL*) (int)> (libraries.findFunction (library, "_SeamTestTwice@4"));
    auto seventh = reinterpret_cast<int (ORQ_STDCALL*)()> (libraries.findOrdinal (library, 7));
    ASSERT_NE (answer, nullptr);
    ASSERT_NE (twice, nullptr);
    ASSERT_NE (seventh, nullptr);
    EXPECT_EQ (answer(), 42);
    EXPECT_EQ (twice (21), 42);
    EXPECT_EQ (seventh(), 7);

    // A missing name, an ordinal the library does not export and a null library all give nullptr.
    EXPECT_EQ (libraries.findFunction (library, "NoSuchEntry"), nullptr);
    EXPECT_EQ (libraries.findOrdinal (library, 8), nullptr);
    EXPECT_EQ (libraries.findFunction (nullptr, "SeamTestAnswer"), nullptr);
    libraries.freeLibrary (library);

    EXPECT_EQ (libraries.loadLibrary ("NoSuchLibrary.dll"), nullptr);
}

TEST_F (LibrarySeams, FindsLoadedModulesAndTheirPaths)
{
    auto& modules = orq::currentModuleSystem();
    EXPECT_EQ (modules.findLoadedModule ("SeamTest.dll"), nullptr); // not loaded yet: nothing is loaded for it

    auto& libraries = orq::currentDynamicLibraries();
    auto library = libraries.loadLibrary ("SeamTest.dll");
    ASSERT_NE (library, nullptr);

    auto found = modules.findLoadedModule ("SeamTest.dll");
    // Once loaded, lookup by name returns the same handle loadLibrary gave.
    EXPECT_EQ (found, library);

    // The module holding one of the library's functions is the library itself.
    auto* entry = libraries.findFunction (library, "SeamTestAnswer");
    EXPECT_EQ (modules.moduleContaining (entry), library);

    char path[512];
    const auto length = modules.moduleFileName (library, path, sizeof (path));
    // The returned length counts the characters written, without the terminator.
    EXPECT_EQ (length, std::strlen (path));
    EXPECT_TRUE (std::filesystem::equivalent (path, seamTestLibrary)) << path; // Windows answers its own form of the path

    // Cut to the buffer and always terminated, as the 256-character reads expect.
    char shortPath[8];
    // An eight-byte buffer gets seven characters and the terminator and returns 7; a size of 0
    // returns 0, and so does a null module.
    EXPECT_EQ (modules.moduleFileName (library, shortPath, sizeof (shortPath)), 7u);
    EXPECT_EQ (std::string (shortPath), std::string (path).substr (0, 7));
    EXPECT_EQ (modules.moduleFileName (library, shortPath, 0), 0u);
    EXPECT_EQ (modules.moduleFileName (nullptr, path, sizeof (path)), 0u);

    libraries.freeLibrary (library);
}

TEST (ModuleSystem, TheProgramKnowsItsOwnPath)
{
    static int inThisProgram = 0;
    auto& modules = orq::currentModuleSystem();
    // The address of a static in the test program leads to the program's own module.
    auto program = modules.moduleContaining (&inThisProgram);
    ASSERT_NE (program, nullptr);

    char path[1024];
    ASSERT_GT (modules.moduleFileName (program, path, sizeof (path)), 0u);
    EXPECT_EQ (std::filesystem::path (path).stem(), "platform_tests") << path;
}

namespace
{
class FixedClock final : public orq::Clock
{
public:
    uint32_t milliseconds() override { return 1234; }
};
} // namespace

TEST (Clock, TestsReplaceTheTickCounter)
{
    FixedClock fixed;
    {
        // Replaces the clock only for this scope; the check after it shows the replacement is
        // gone.
        orq::ScopedSeam<orq::Clock, &orq::replaceClock> replaced (fixed);
        EXPECT_EQ (orq::currentClock().milliseconds(), 1234u);
    }
    EXPECT_NE (&orq::currentClock(), static_cast<orq::Clock*> (&fixed));

    const auto first = orq::currentClock().milliseconds();
    const auto second = orq::currentClock().milliseconds();
    // The difference is unsigned, so a clock that ran backwards would wrap to a value near 2^32
    // and fail the bound.
    EXPECT_LE (uint32_t (second - first), 60000u); // steady: never runs backwards
}
