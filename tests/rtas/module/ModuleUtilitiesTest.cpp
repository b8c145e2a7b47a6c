#include "tests/rtas/RtasTestSupport.h"

#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/module/ModuleTexts.h"
#include "formats/rtas/module/ModuleUtilities.h"
#include "hosts/rtas/ModuleRecordsStandIn.h"
#include "platform/ReplaceableSeam.h"

using namespace rtas;

namespace
{
// The tests expect the host's plug-in module to resolve to this path, so the handle-based calls
// find the record registered under it.
constexpr const char* kModulePath = "/Plug-Ins/ORQ-310.dpm";
// A file with no version information and one resource, used for the readers' failure cases and for
// resource copying.
constexpr const char* kCardCode = "/Plug-Ins/Card.dll";

class ModuleUtilities : public rtas_test::WithHost
{
protected:
    void SetUp() override
    {
        WithHost::SetUp();
        ModuleRecord plugIn;
        plugIn.fixed = rtas_host::ModuleRecordsStandIn::fixedVersion (1, 0, 2, 300);
        plugIn.translations = { { 0x0409, 0x04B0 }, { 0x0407, 0x04E4 } };
        plugIn.copyright = "(c) Brastow";
        records.add (kModulePath, plugIn);

        ModuleRecord card;
        // Six bytes under DSPCODE id 7, read later with a maximum of 4 to show that the full size
        // is reported while only 4 bytes are copied.
        card.resources[{ "DSPCODE", 7 }] = { 1, 2, 3, 4, 5, 6 };
        records.add (kCardCode, card);

        // FormatModuleVersion and GetModuleCopyright take no handle and read the module named by
        // this library-state value, so it must be set before a test runs.
        TheLibraryState().values.plugInModuleHandle = host.libraries.plugInModule();
    }

    void TearDown() override
    {
        // Each load as data must be matched by a free; a nonzero count means some path returned
        // without releasing the file.
        EXPECT_EQ (records.openDataFiles(), 0) << "a library file loaded as data was not freed";
        WithHost::TearDown();
    }

    using ModuleRecord = rtas_host::ModuleRecord;
    rtas_host::ModuleRecordsStandIn records;
    // Declared after records, so it is destroyed first and module-file access never outlives the
    // records it was routed to.
    orq::ScopedSeam<orq::ModuleFiles, &orq::replaceModuleFiles> seam { records };
};

// Reads the text held in a buffer through rtas_test::characters so it compares as a std::string.
std::string text (const uint8_t* t) { return rtas_test::characters (t); }
} // namespace

TEST_F (ModuleUtilities, VersionAndCopyrightComeFromTheModulesVersionInformation)
{
    ModuleVersion version;
    ASSERT_TRUE (GetModuleFileVersion (host.libraries.plugInModule(), version));
    EXPECT_EQ (version.parts[0], 1);
    EXPECT_EQ (version.parts[3], 300);

    uint8_t shown[256];
    FormatModuleVersion (shown);
    EXPECT_EQ (text (shown), "1.0.2.300");
    EXPECT_TRUE (GetModuleCopyright (shown));
    EXPECT_EQ (text (shown), "(c) Brastow");

    uint8_t small[6];
    EXPECT_TRUE (GetModuleCopyright (TextBuffer (small)));
    EXPECT_EQ (text (small), "(c) B") << "cut to what the caller's buffer holds";

    // The card file has no version record, so both readers fail; a name with no loaded module
    // fails the same way.
    EXPECT_FALSE (GetFileVersion (kCardCode, version)) << "no version information";
    EXPECT_FALSE (GetFileCopyright (kCardCode, shown));
    EXPECT_FALSE (GetNamedModuleFileVersion ("Nowhere.dll", version));
}

TEST_F (ModuleUtilities, VersionDataIsReadOnlyWithinWhatTheFileHolds)
{
    struct Case
    {
        const char* name;
        void (*change) (ModuleRecord&);
        bool version;
        bool copyright;
    };
    const std::vector<Case> cases {
        { "fixed part too short", [] (ModuleRecord& r) { r.reportedFixedLength = 51; }, false, true },
        { "no translation", [] (ModuleRecord& r) { r.translations.clear(); }, true, false },
        { "copyright longer than the data", [] (ModuleRecord& r) { r.reportedCopyrightLength = 5000; }, true, false },
        { "no copyright", [] (ModuleRecord& r) { r.copyright.reset(); }, true, false },
    };
    for (const auto& c : cases)
    {
        rtas_host::ModuleRecordsStandIn changed;
        ModuleRecord record;
        record.fixed = rtas_host::ModuleRecordsStandIn::fixedVersion (1, 2, 3, 4);
        record.translations = { { 0x0409, 0x04B0 } };
        record.copyright = "(c) Brastow";
        c.change (record);
        changed.add (kModulePath, record);
        // This nested seam replaces the fixture's for the iteration, so the handle-based calls see
        // the changed record.
        orq::ScopedSeam<orq::ModuleFiles, &orq::replaceModuleFiles> scoped (changed);

        ModuleVersion version;
        uint8_t copyright[256];
        EXPECT_EQ (GetModuleFileVersion (host.libraries.plugInModule(), version), c.version) << c.name;
        EXPECT_EQ (GetModuleCopyrightText (host.libraries.plugInModule(), copyright), c.copyright) << c.name;
        if (! c.copyright)
        {
            EXPECT_EQ (copyright[0], 0) << c.name;
        }
    }
}

TEST_F (ModuleUtilities, APathTooLongIsRefusedNotCut)
{
    // A path whose first 260 characters name the plug-in module.
    host.libraries.setPlugInPath (std::string (kModulePath) + std::string (240, 'x'));
    // A record at the first 260 characters of the long path: any reader that cut the path to fit
    // would find it and succeed.
    ModuleRecord cut;
    cut.fixed = rtas_host::ModuleRecordsStandIn::fixedVersion (6, 6, 6, 6);
    records.add ((std::string (kModulePath) + std::string (240, 'x')).substr (0, 260), cut);

    ModuleVersion version;
    uint8_t copyright[256];
    // All three refuse the long path rather than use its cut prefix.
    EXPECT_FALSE (GetModuleFileVersion (host.libraries.plugInModule(), version));
    EXPECT_FALSE (GetModuleCopyrightText (host.libraries.plugInModule(), copyright));
    EXPECT_EQ (GetModuleFolder (host.libraries.plugInModule()), "");

    // 240 + 1 + 14 = 255 characters still fits, so the folder up to and including the last
    // separator comes back.
    host.libraries.setPlugInPath (std::string (240, 'y') + "/" + std::string (14, 'z')); // 255 characters
    EXPECT_EQ (GetModuleFolder (host.libraries.plugInModule()), std::string (240, 'y') + "/");
}

TEST_F (ModuleUtilities, ResourcesAreCopiedUpToTheCallersMaximum)
{
    uint8_t destination[8] = {};
    uint32_t size = 0;
    // size reports all 6 bytes while only 4 are copied, so destination[3] holds 4 and
    // destination[4] keeps its zero.
    EXPECT_TRUE (CopyResourceFromModuleFile (kCardCode, "DSPCODE", 7, &size, 4, destination));
    EXPECT_EQ (size, 6u);
    EXPECT_EQ (destination[3], 4);
    EXPECT_EQ (destination[4], 0) << "nothing beyond the maximum";

    // A wrong id, a missing file and a null destination each fail.
    EXPECT_FALSE (CopyResourceFromModuleFile (kCardCode, "DSPCODE", 8, &size, 4, destination));
    EXPECT_FALSE (CopyResourceFromModuleFile ("/Plug-Ins/Missing.dll", "DSPCODE", 7, &size, 4, destination));
    EXPECT_FALSE (CopyResourceFromModuleFile (kCardCode, "DSPCODE", 7, &size, 4, nullptr));

    ModuleRecord unloadable;
    // A file that will not load as data fails as well.
    unloadable.loadsAsData = false;
    records.add ("/Plug-Ins/Locked.dll", unloadable);
    EXPECT_FALSE (CopyResourceFromModuleFile ("/Plug-Ins/Locked.dll", "DSPCODE", 7, &size, 4, destination));

    ModuleRecord withResource;
    withResource.resources[{ "DATA", 1 }] = { 9 };
    // Registers the plug-in path with a record holding DATA 1, so asking for id 2 answers null.
    records.add (kModulePath, withResource);
    EXPECT_EQ (LoadModuleResource (host.libraries.plugInModule(), "DATA", 2, nullptr), nullptr);
}

TEST_F (ModuleUtilities, FoldersAndTextConversions)
{
    // The folder keeps its trailing separator, whether slash or backslash.
    EXPECT_EQ (GetModuleFolder (host.libraries.plugInModule()), "/Plug-Ins/");
    host.libraries.setPlugInPath ("C:\\Programs\\Plug-Ins\\ORQ-310.dpm");
    EXPECT_EQ (GetModuleFolder (host.libraries.plugInModule()), "C:\\Programs\\Plug-Ins\\");
    // Neither name gives a folder here, so both answer an empty string.
    EXPECT_EQ (GetNamedModuleFolder ("DAE.dll"), "");
    EXPECT_EQ (GetNamedModuleFolder ("Nowhere.dll"), "");

    // Mixes two-, three- and four-byte UTF-8 sequences; the four-byte one becomes a surrogate
    // pair, giving 2 + 1 + 1 + 1 + 1 + 1 + 2 = 9 UTF-16 units.
    const std::string music = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x8E\xB5";
    const auto wide = Utf8ToWide (music);
    EXPECT_EQ (wide.size(), 9u);
    EXPECT_EQ (WideToUtf8 (wide), music);
    // A sequence cut short at the end becomes a single replacement character.
    EXPECT_EQ (Utf8ToWide ("a\xC3"), (std::u16string { u'a', 0xFFFD }));
    // An overlong encoding is rejected byte by byte, giving two replacement characters.
    EXPECT_EQ (Utf8ToWide ("\xC0\xAF"), (std::u16string { 0xFFFD, 0xFFFD })) << "overlong";
    // A lone high surrogate is written as the three-byte UTF-8 form of the replacement character.
    EXPECT_EQ (WideToUtf8 (std::u16string { 0xD800 }), "\xEF\xBF\xBD");
}
