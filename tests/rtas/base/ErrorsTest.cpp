/*
 * Checks the host error codes and the ways they reach callers: the code table expanded through
 * ORQ_RTAS_ERROR_CODES, CDAEError's limiting of a code to 16 bits, and the Throw functions that
 * turn a failed check or a failing status into a thrown code. Each throwing call goes through
 * thrownCode, which gives the code caught or 0 when nothing was thrown. That makes every case a
 * plain integer comparison. The status throwers read answers queued on the host toolbox, so those
 * cases use the WithHost fixture and reset the host between runs.
 */
#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/base/ThrowFunctions.h"
#include "tests/rtas/RtasTestSupport.h"

#include <functional>
#include <set>

using namespace rtas;

using rtas_test::thrownCode;

TEST (ErrorCodes, EveryCodeIsNamedOnceAndFitsSixteenBits)
{
    // Every value goes into this set, so a duplicate shows up as a failed insert that names the
    // second entry.
    std::set<int32_t> codes;
// Expanded once per table entry: the value must be new, must survive a round trip through int16_t,
// must be negative, and must map back to its own name through ErrorName.
#define ORQ_CHECK_CODE(name, value)                                  \
    EXPECT_TRUE (codes.insert (value).second) << #name;              \
    EXPECT_EQ (int16_t (value), value) << #name;                     \
    EXPECT_LT (value, 0) << #name;                                   \
    EXPECT_STREQ (ErrorName (value), #name);
    ORQ_RTAS_ERROR_CODES (ORQ_CHECK_CODE)
#undef ORQ_CHECK_CODE
    EXPECT_EQ (codes.size(), 46u);
    // Spot checks pin a few values, so a renumbered table fails even when it stays unique and
    // negative.
    EXPECT_EQ (kErrUnexpected, -7401);
    EXPECT_EQ (kErrOutOfMemory, -9006);
    EXPECT_EQ (kErrUnsupported, -9007);
    // A value that is not in the table is expected to have no name at all: ErrorName answers null.
    EXPECT_EQ (ErrorName (-1), nullptr);
}

TEST (CDAEError, CarriesItsCodeWithinSixteenBits)
{
    // given is the constructor argument, and kept is the code GetCode must report from a copy.
    struct Case { int32_t given; int32_t kept; };
    // Codes out of range saturate at the int16_t limits instead of being truncated. -65536 keeps
    // -32768, where plain narrowing would give 0, and 65536 keeps 32767.
    const Case cases[] = {
        { kErrUnknownProcessType, -7125 },
        { 0, 0 },
        { 150, 150 },
        { -32768, -32768 },
        { -65536, -32768 },   // would narrow to 0, a success
        { -65535, -32768 },   // would narrow to +1
        { 65536, 32767 },
        { INT32_MIN, -32768 },
    };
    for (const auto& c : cases)
    {
        const CDAEError error (c.given);
        // Reading through a copy checks that copying also keeps the limited code.
        const CDAEError copy = error;
        EXPECT_EQ (copy.GetCode(), c.kept) << c.given;
        // Whatever was given, the code that is kept must already fit in int16_t.
        EXPECT_EQ (int32_t (int16_t (copy.GetCode())), copy.GetCode()) << c.given;
    }
}

TEST (ThrowFunctions, ThrowTheirCodesOnlyWhenTheCheckFails)
{
    // object only supplies a non-null address for ThrowIfNull.
    int object = 0;
    // code is the value expected to be thrown, or 0 when the call must return normally. Cases that
    // return also check the returned value inside their lambda.
    struct Case { const char* what; std::function<void()> call; int32_t code; };
    // ThrowIfError reads the low 16 bits as a signed code. 0xFFFF is -1, 0x7FFF0000 has zero low
    // bits and returns 0, and 0x00018000 has the low half 0x8000, which is -32768. For
    // ThrowIfRawError the expected codes follow raw - 9200 for 5, -3 and 99 (-9195, -9203, -9101),
    // while 150 is expected back unchanged.
    const std::vector<Case> cases = {
        { "ThrowIfFalse 0", [] { ThrowIfFalse (0); }, kErrCheckFailed },
        { "ThrowIfFalse 0x100: only the low byte counts", [] { ThrowIfFalse (0x100); }, kErrCheckFailed },
        { "ThrowIfFalse 2", [] { EXPECT_EQ (ThrowIfFalse (2), 2); }, 0 },
        { "ThrowIfNull null", [] { ThrowIfNull (nullptr); }, kErrNullPointer },
        { "ThrowIfNull object", [&] { ThrowIfNull (&object); }, 0 },
        { "ThrowIfNull 0", [] { ThrowIfNull (int32_t (0)); }, kErrNullPointer },
        { "ThrowIfNull 1", [] { ThrowIfNull (int32_t (1)); }, 0 },
        { "ThrowIfError 0xFFFF", [] { ThrowIfError (0xFFFF); }, -1 },
        { "ThrowIfError upper bits only", [] { EXPECT_EQ (ThrowIfError (0x7FFF0000), 0); }, 0 },
        { "ThrowIfError host code", [] { ThrowIfError (int32_t (uint32_t (-7053))); }, -7053 },
        { "ThrowIfError 0x00018000", [] { ThrowIfError (0x00018000); }, -32768 },
        { "ThrowIfLongError 0", [] { ThrowIfLongError (0); }, 0 },
        { "ThrowIfLongError", [] { ThrowIfLongError (-7157); }, -7157 },
        { "ThrowIfRawError 5", [] { ThrowIfRawError (5); }, -9195 },
        { "ThrowIfRawError -3", [] { ThrowIfRawError (-3); }, -9203 },
        { "ThrowIfRawError 150", [] { ThrowIfRawError (150); }, 150 },
        { "ThrowIfRawError 99", [] { ThrowIfRawError (99); }, -9101 },
        { "ThrowIfRawError 0", [] { EXPECT_EQ (ThrowIfRawError (0), 0); }, 0 },
        // Kept in 16 bits, -30000 - 9200 would wrap to a positive code.
        { "ThrowIfRawError -30000", [] { ThrowIfRawError (-30000); }, -32768 },
        { "ThrowIfRawError -32768", [] { ThrowIfRawError (-32768); }, -32768 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (thrownCode (c.call), c.code) << c.what;
}

// Uses the WithHost fixture, so toolbox() and removeHostLibraries are available to the status
// cases.
class StatusThrowFunctions : public rtas_test::WithHost
{
};

TEST_F (StatusThrowFunctions, ThrowTheSecondAnswerOfAFailingStatus)
{
    // answers are status replies queued in order, code is the expected throw, and queries is how
    // many status reads the thrower makes.
    struct Case { std::vector<int16_t> answers; int32_t code; size_t queries; };
    // A zero first answer ends the check after one read. A failing first answer leads to a second
    // read, and the second answer is thrown unless it is 0, in which case the first one is thrown.
    // So {-39,-40} throws -40 after 2 reads, {0,-40} stops after 1 read with nothing thrown, and
    // an empty queue reads once and sees no failure.
    const Case cases[] = {
        { {}, 0, 1 },
        { { -39, -40 }, -40, 2 },
        { { -39, 0 }, -39, 2 }, // cleared on reading: still a failure
        { { 0, -40 }, 0, 1 },
    };
    for (const auto& c : cases)
    {
        // Each case runs against both the resource status and the toolbox status, so the two
        // throwers are held to the same rule.
        for (auto* kind : { "ResourceStatus", "ToolboxStatus" })
        {
            // Resets the host objects so that queued answers and recorded calls from the previous
            // run cannot leak into these counts.
            rtas_host::ResetStandIns();
            const bool resource = std::string (kind) == "ResourceStatus";
            for (auto answer : c.answers)
                resource ? toolbox().queueResourceStatus (answer) : toolbox().queueToolboxStatus (answer);

            const auto code = thrownCode ([resource] { resource ? ThrowIfResourceError() : ThrowIfToolboxError(); });
            EXPECT_EQ (code, c.code) << kind;
            EXPECT_EQ (toolbox().recorder.countOf (kind), c.queries) << kind;
        }
    }
}

TEST_F (StatusThrowFunctions, WithoutAToolboxTheStatusCheckFails)
{
    // With the host libraries removed there is no status to read. Both throwers then throw
    // kErrNullPointer rather than passing.
    removeHostLibraries();
    EXPECT_EQ (thrownCode ([] { ThrowIfResourceError(); }), kErrNullPointer);
    EXPECT_EQ (thrownCode ([] { ThrowIfToolboxError(); }), kErrNullPointer);
}
