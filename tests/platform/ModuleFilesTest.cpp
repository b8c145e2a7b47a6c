/*
 * Checks the module-file calls from orq::currentModuleFiles against the built test library. On
 * Windows it sizes, reads and queries the library's version block, and it finds a resource in the
 * library loaded as data. On other systems every call reports nothing. The version calls work only
 * in order: versionInfoSize gives the buffer size, readVersionInfo fills a buffer of that size,
 * and queryVersionValue returns pointers into that buffer.
 */
#include "platform/ModuleFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::string seamTestLibrary = ORQ_SEAM_TEST_LIBRARY; // full path of the built test library
} // namespace

#if defined(_WIN32)

TEST (ModuleFiles, ReadsTheVersionInformation)
{
    auto& files = orq::currentModuleFiles();
    const auto size = files.versionInfoSize (seamTestLibrary.c_str());
    ASSERT_GT (size, 0u);
    // The buffer is exactly the reported size and must outlive every value pointer queried from it
    // below.
    std::vector<unsigned char> info (size);
    ASSERT_TRUE (files.readVersionInfo (seamTestLibrary.c_str(), size, info.data()));

    const void* value = nullptr;
    uint32_t length = 0;
    // The path "\\" asks for the fixed block at the root, and the length must equal the struct's
    // size before the cast below can be trusted.
    ASSERT_TRUE (files.queryVersionValue (info.data(), "\\", &value, &length));
    ASSERT_EQ (length, sizeof (orq::FixedFileInfo));
    const auto* fixed = static_cast<const orq::FixedFileInfo*> (value);
    EXPECT_EQ (fixed->signature, 0xFEEF04BDu);
    // Each 32-bit half holds two 16-bit version parts, high part first.
    EXPECT_EQ (fixed->fileVersionMostSignificant, 0x00010002u);   // 1.2
    EXPECT_EQ (fixed->fileVersionLeastSignificant, 0x00030004u);  // .3.4

    ASSERT_TRUE (files.queryVersionValue (info.data(), "\\StringFileInfo\\040904b0\\FileVersion", &value, &length));
    EXPECT_EQ (std::string (static_cast<const char*> (value)), "1.2.3.4");
    // A string the version block does not carry yields false, not an empty value.
    EXPECT_FALSE (files.queryVersionValue (info.data(), "\\StringFileInfo\\040904b0\\LegalCopyright", &value, &length));

    // An empty path, an absent file and a null pointer all report size zero.
    for (const char* missing : { "", "NoSuchLibrary.dll", (const char*) nullptr })
        EXPECT_EQ (files.versionInfoSize (missing), 0u) << (missing != nullptr ? missing : "null");
}

TEST (ModuleFiles, FindsResourcesOfALibraryLoadedAsData)
{
    auto& files = orq::currentModuleFiles();
    auto module = files.loadDataFile (seamTestLibrary.c_str());
    ASSERT_NE (module, nullptr);

    uint32_t size = 0;
    // The lookup goes by type name and numeric id, and size receives the byte count. The count is
    // needed because the bytes need not end in a null.
    const void* code = files.loadResource (module, "DSPCODE", 128, &size);
    ASSERT_NE (code, nullptr);
    EXPECT_EQ (std::string (static_cast<const char*> (code), size), "seam test code");

    struct Missing { const char* type; uint16_t id; };
    for (const auto& m : { Missing { "DSPCODE", 129 }, Missing { "OTHER", 128 }, Missing { nullptr, 128 } })
        EXPECT_EQ (files.loadResource (module, m.type, m.id, &size), nullptr) << m.id;

    // The module is freed first, since the failure cases below need no loaded library.
    files.freeDataFile (module);
    EXPECT_EQ (files.loadDataFile ("NoSuchLibrary.dll"), nullptr);
    EXPECT_EQ (files.loadResource (nullptr, "DSPCODE", 128, &size), nullptr);
}

#else

TEST (ModuleFiles, SharedLibrariesHaveNone)
{
    auto& files = orq::currentModuleFiles();
    EXPECT_EQ (files.versionInfoSize (seamTestLibrary.c_str()), 0u);
    EXPECT_EQ (files.loadDataFile (seamTestLibrary.c_str()), nullptr);
    uint32_t size = 0;
    EXPECT_EQ (files.loadResource (nullptr, "DSPCODE", 128, &size), nullptr);
}

#endif
