/*
 * Checks the module-resources calls. On Windows, fileVersion splits the test library's version
 * into four parts, and findResource returns the bytes and length of a resource in the library
 * loaded as data. On other systems both report nothing. The last test shows ScopedSeam swapping a
 * replacement implementation in for the length of a scope and putting the previous one back when
 * the scope ends.
 */
#include "platform/ModuleResources.h"
#include "platform/ReplaceableSeam.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string seamTestLibrary = ORQ_SEAM_TEST_LIBRARY; // full path of the built test library

// Builds the string from pointer and length, because resource bytes carry no terminator.
std::string text (const void* bytes, size_t size) { return std::string (static_cast<const char*> (bytes), size); }
} // namespace

#if defined(_WIN32)

TEST (ModuleResources, ReadsTheVersionResource)
{
    auto& resources = orq::currentModuleResources();
    orq::FileVersion version;
    ASSERT_TRUE (resources.fileVersion (seamTestLibrary.c_str(), version));
    EXPECT_EQ (version.parts[0], 1);
    EXPECT_EQ (version.parts[1], 2);
    EXPECT_EQ (version.parts[2], 3);
    EXPECT_EQ (version.parts[3], 4);

    for (const char* missing : { "", "NoSuchLibrary.dll", (const char*) nullptr })
        EXPECT_FALSE (resources.fileVersion (missing, version)) << (missing != nullptr ? missing : "null");
}

TEST (ModuleResources, FindsResourcesOfALibraryLoadedAsData)
{
    auto& resources = orq::currentModuleResources();
    auto module = resources.loadAsData (seamTestLibrary.c_str());
    ASSERT_NE (module, nullptr);

    // Starts at 99 so the test sees size overwritten rather than left alone.
    size_t size = 99;
    const void* code = resources.findResource (module, "DSPCODE", 128, size);
    ASSERT_NE (code, nullptr);
    EXPECT_EQ (text (code, size), "seam test code");

    struct Missing { const char* type; uint16_t id; };
    for (const auto& m : { Missing { "DSPCODE", 129 }, Missing { "OTHER", 128 }, Missing { nullptr, 128 } })
    {
        // Reset before each call, so the zero read afterwards proves that findResource clears size
        // on a miss.
        size = 99;
        EXPECT_EQ (resources.findResource (module, m.type, m.id, size), nullptr) << m.id;
        EXPECT_EQ (size, 0u);
    }

    resources.freeData (module);
    EXPECT_EQ (resources.loadAsData ("NoSuchLibrary.dll"), nullptr);
    EXPECT_EQ (resources.findResource (nullptr, "DSPCODE", 128, size), nullptr);
}

#else

TEST (ModuleResources, SharedLibrariesHaveNone)
{
    auto& resources = orq::currentModuleResources();
    orq::FileVersion version;
    EXPECT_FALSE (resources.fileVersion (seamTestLibrary.c_str(), version));
    EXPECT_EQ (resources.loadAsData (seamTestLibrary.c_str()), nullptr);

    size_t size = 99;
    EXPECT_EQ (resources.findResource (nullptr, "DSPCODE", 128, size), nullptr);
    EXPECT_EQ (size, 0u);
}

#endif

namespace
{
class OneVersion final : public orq::ModuleResources
{
public:
    bool fileVersion (const char*, orq::FileVersion& version) override
    {
        version = { { 9, 8, 7, 6 } };
        return true;
    }
    orq::ModuleHandle loadAsData (const char*) override { return nullptr; }
    void freeData (orq::ModuleHandle) override {}
    const void* findResource (orq::ModuleHandle, const char*, uint16_t, size_t& size) override
    {
        size = 0;
        return nullptr;
    }
};
} // namespace

TEST (ModuleResources, TestsReplaceTheSystems)
{
    OneVersion replacement;
    orq::FileVersion version;
    {
        // The replacement is current only while replaced lives. Leaving the block restores the
        // previous implementation.
        orq::ScopedSeam<orq::ModuleResources, &orq::replaceModuleResources> replaced (replacement);
        ASSERT_TRUE (orq::currentModuleResources().fileVersion ("any.dll", version));
        EXPECT_EQ (version.parts[0], 9);
    }
    // Once the scope has ended, the current implementation is no longer the replacement object.
    EXPECT_NE (&orq::currentModuleResources(), static_cast<orq::ModuleResources*> (&replacement));
}
