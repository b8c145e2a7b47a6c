#include "formats/rtas/module/LibraryReset.h"
#include "formats/rtas/module/ModuleTexts.h"
#include "formats/rtas/base/TextNumbers.h"
#include "tests/rtas/RtasTestSupport.h"

#include <cmath>
#include <limits>

using namespace rtas;
using rtas_test::characters;
using rtas_test::text;

namespace
{
class NumberTexts : public rtas_test::WithHost
{
};

const double inf = std::numeric_limits<double>::infinity();

// Module utilities that answer what a test gives them.
struct FakeModuleUtilities : IModuleUtilities
{
    // out is filled whatever readable says, so the test can show that the version text falls back
    // to zeros when the read fails.
    bool GetModuleFileVersion (orq::ModuleHandle module, ModuleVersion& out) override
    {
        askedFor = module;
        out = version;
        return readable;
    }
    bool GetModuleCopyrightText (orq::ModuleHandle module, TextBuffer out) override
    {
        askedFor = module;
        AppendCharacters (kMaxTextLength, copyright.data(), copyright.size(), out);
        return readable;
    }

    // A five-digit last part checks that the widest part prints in full.
    ModuleVersion version { { 1, 0, 2, 65535 } };
    std::string copyright = "(c) Brastow";
    bool readable = true;
    // Lets the test confirm that the library asked about its own plug-in handle.
    orq::ModuleHandle askedFor = nullptr;
};
} // namespace

TEST_F (NumberTexts, FixedCentsAndShortTexts)
{
    struct Case { const char* kind; double value; int32_t decimals; bool withInteger; const char* text; };
    // -0.004 at 2 decimals rounds to zero and drops its sign, while AppendCents keeps "-0.00";
    // negative decimals act as zero, and infinities and NaN print as words.
    const Case cases[] = {
        { "fixed", -0.004, 2, true, "0.00" },   // no minus sign for what rounds to zero
        { "fixed", 1.999, 2, true, "2.00" },
        { "fixed", -1.25, 1, true, "-1.3" },
        { "fixed", 7.6, 0, true, "8" },
        { "fixed", 0.05, -3, true, "0" },
        { "fixed", 3e9, 1, true, "3000000000.0" },
        { "fixed", -inf, 2, true, "-Inf" },
        { "fixed", std::nan (""), 2, true, "NaN" },
        { "short", 0.5, 1, false, ".5" },
        { "short", 0.5, 1, true, "0.5" },
        { "short", -0.5, 1, false, "-.5" },
        { "short", 12.5, 1, false, "12.5" },
        { "cents", -1.5, 0, true, "-1.50" },
        { "cents", 2.999, 0, true, "3.00" },
        { "cents", 0.07, 0, true, "0.07" },
        { "cents", -0.001, 0, true, "-0.00" },
        { "cents", 5e9, 0, true, "5000000000.00" },
    };
    for (const auto& c : cases)
    {
        Str255 destination {};
        if (std::string (c.kind) == "fixed")
            AppendFixed (c.value, destination, c.decimals, 255);
        else if (std::string (c.kind) == "short")
            AppendFixedShort (c.value, destination, c.decimals, 255, c.withInteger);
        else
            AppendCents (c.value, destination, 255);
        EXPECT_EQ (characters (destination), c.text) << c.kind << " " << c.value;
    }
}

TEST_F (NumberTexts, AppendsStopAtTheMaximumAndTheBuffer)
{
    auto padded = text ("n=");
    // Pads 7 to three digits after "n=", giving "n=007"; the next call's maximum of 7 total
    // characters leaves room for only "12" of "123".
    AppendPaddedNumberLimited (7, TextBuffer (padded.data(), 256), 3, 255);
    EXPECT_EQ (characters (padded.data()), "n=007");
    AppendPaddedNumberLimited (123, TextBuffer (padded.data(), 256), 0, 7);
    EXPECT_EQ (characters (padded.data()), "n=00712");

    Str255 fixed {};
    // A maximum of 4 cuts "-12.35" to "-12.", and a negative maximum appends nothing.
    AppendFixed (-12.345, fixed, 2, 4);
    EXPECT_EQ (characters (fixed), "-12.");
    AppendCents (1, fixed, -5);
    EXPECT_EQ (characters (fixed), "-12.");

    // A 6-byte buffer holds five characters, so "123.456" stops at "123.4" although the maximum
    // allows 255.
    uint8_t small[6] = {};
    AppendFixed (123.456, small, 3, 255);
    EXPECT_EQ (characters (small), "123.4");
}

TEST_F (NumberTexts, ModuleVersionAndCopyrightThroughTheUtilities)
{
    Str255 version {};
    // With no utilities installed the version prints as four zeros.
    FormatModuleVersion (version);
    EXPECT_EQ (characters (version), "0.0.0.0"); // none installed

    FakeModuleUtilities utilities;
    SetModuleUtilities (&utilities);
    // An arbitrary nonzero handle; the fake only records it.
    TheLibraryState().values.plugInModuleHandle = reinterpret_cast<orq::ModuleHandle> (uintptr_t (0x1234));
    FormatModuleVersion (version);
    EXPECT_EQ (characters (version), "1.0.2.65535");
    EXPECT_EQ (utilities.askedFor, TheLibraryState().values.plugInModuleHandle);

    Str255 copyright {};
    EXPECT_TRUE (GetModuleCopyright (copyright));
    EXPECT_EQ (characters (copyright), "(c) Brastow");

    utilities.readable = false;
    // When unreadable, the version falls back to zeros although the fake still filled out.
    FormatModuleVersion (version);
    EXPECT_EQ (characters (version), "0.0.0.0");
    EXPECT_FALSE (GetModuleCopyright (copyright));

    uint8_t tiny[4] = {};
    utilities.readable = true;
    // A 4-byte buffer keeps three characters of "1.0.2.65535".
    FormatModuleVersion (tiny);
    EXPECT_EQ (characters (tiny), "1.0");

    ResetLibraryState();
    EXPECT_FALSE (GetModuleCopyright (copyright));
}
