// Linked into test programs that run in the locale their environment names,
// as a host that calls setlocale (LC_ALL, "") does: the framework's XML
// reader asks the C library's locale what a character is.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>

namespace
{
const bool localeTaken = []
{
    if (std::setlocale (LC_ALL, "") == nullptr)
    {
        std::fprintf (stderr, "The locale that the environment names is not available here.\n");
        std::exit (1);
    }
    return true;
}();

// The C library classifies characters beyond ASCII as the locale says: in
// the C locale none is a letter, in a UTF-8 one U+00E9 is.
TEST (EnvironmentLocale, IsTheOneTheEnvironmentNames)
{
    ASSERT_TRUE (localeTaken);
    const char* named = std::getenv ("LC_ALL");
    ASSERT_NE (named, nullptr) << "the test is registered with LC_ALL set";
    EXPECT_STREQ (std::setlocale (LC_CTYPE, nullptr), named);

    const bool utf8 = std::strstr (named, "UTF-8") != nullptr;
    EXPECT_EQ (std::iswalpha (0xE9) != 0, utf8);
}
} // namespace
