/*
 * Tests the boundary that routine calls cross. InvokeRoutineFunctor runs a functor and turns
 * anything it throws into a host result code. DispatchRoutine can also lock the plug-in group
 * around the call. LambdaFunctor wraps a lambda as the SGenFuncRetLong the boundary expects.
 * RecordingGroup logs Lock and Unlock as "L" and "U", so the order of locking and running can be
 * read from one string. Each test resets the library state before and after, because the bracket
 * level it changes is kept there.
 */
#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/base/RoutineBoundary.h"
#include "tests/rtas/RtasTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using namespace rtas;

namespace
{
struct LambdaFunctor final : SGenFuncRetLong
{
    explicit LambdaFunctor (std::function<int32_t()> body) : body (std::move (body)) {}
    int32_t operator()() override { return body(); }
    std::function<int32_t()> body;
};

// Stands in for the plug-in group: logs its lock calls.
struct RecordingGroup
{
    void Lock()
    {
        log += "L";
        if (lockThrows)
            throw CDAEError (kErrLockCreate);
    }
    void Unlock() { log += "U"; }

    std::string log;
    // When set, Lock logs and then throws kErrLockCreate, which lets a test check that the body
    // never runs afterwards.
    bool lockThrows = false;
};

class RoutineBoundary : public ::testing::Test
{
protected:
    void SetUp() override { ResetLibraryState(); }
    void TearDown() override { ResetLibraryState(); }
};
} // namespace

TEST_F (RoutineBoundary, TurnsEveryExceptionIntoAHostCode)
{
    struct Case { const char* what; std::function<int32_t()> body; int32_t result; };
    // A CDAEError gives its own code and std::bad_alloc gives kErrOutOfMemory (-9006). Bare
    // integers and std::exception all give -7401, even when the thrown integer is itself a known
    // code such as -9006. A CDAEError beyond 16 bits is limited to -32768.
    const Case cases[] = {
        { "result", [] { return 5; }, 5 },
        { "failure result", [] { return -7000; }, -7000 },
        { "CDAEError", []() -> int32_t { throw CDAEError (kErrUnknownProcessType); }, -7125 },
        { "bad_alloc", []() -> int32_t { throw std::bad_alloc(); }, -9006 },
        { "bare 16-bit integer", []() -> int32_t { throw int16_t (-9060); }, -7401 },
        { "bare 32-bit integer", []() -> int32_t { throw int32_t (-9006); }, -7401 },
        { "std::exception", []() -> int32_t { throw std::runtime_error ("x"); }, -7401 },
        { "CDAEError beyond 16 bits", []() -> int32_t { throw CDAEError (-65536); }, -32768 },
    };
    for (const auto& c : cases)
    {
        LambdaFunctor functor (c.body);
        EXPECT_EQ (InvokeRoutineFunctor (functor), c.result) << c.what;

        RecordingGroup group;
        // The same body is dispatched with both flags set, so the lock must be released even when
        // the body throws.
        EXPECT_EQ (DispatchRoutine (functor, 1, 1, &group), c.result) << c.what;
        EXPECT_EQ (group.log, "LU") << c.what << ": a lock taken is always released";
    }
}

TEST_F (RoutineBoundary, BracketsOnlyWhenAskedAndTheLevelIsSet)
{
    // guard and bracket are DispatchRoutine's two flag arguments, and log is the expected order of
    // lock, routine and unlock.
    struct Case { int32_t level; uint8_t guard; uint8_t bracket; const char* log; };
    // The lock is taken only when bracket is exactly 1 and the bracket level is non-zero, and
    // guard changes nothing in these cases. Level 99 with bracket 0 or 2 runs bare, and so does
    // level 0, while levels 100 and -1 still lock.
    const Case cases[] = {
        { 99, 1, 1, "LrU" },
        { 99, 0, 1, "LrU" },
        { 99, 1, 0, "r" },
        { 100, 0, 1, "LrU" },
        { -1, 0, 1, "LrU" },
        { 0, 1, 1, "r" },
        { 0, 0, 0, "r" },
        { 99, 0, 2, "r" }, // only a bracket flag of 1 counts
    };
    for (const auto& c : cases)
    {
        TheLibraryState().values.routineBracketLevel = c.level;
        RecordingGroup group;
        LambdaFunctor functor ([&group] { group.log += "r"; return 0; });
        EXPECT_EQ (DispatchRoutine (functor, c.guard, c.bracket, &group), 0);
        EXPECT_EQ (group.log, c.log) << "level " << c.level << " bracket " << int (c.bracket);
    }
}

TEST_F (RoutineBoundary, StartsAtLevel99AndResetRestoresIt)
{
    // 99 is the bracket level a fresh library state starts with, and ResetLibraryState puts it
    // back.
    EXPECT_EQ (RoutineBracketLevel(), 99);
    TheLibraryState().values.routineBracketLevel = 0;
    ResetLibraryState();
    EXPECT_EQ (RoutineBracketLevel(), 99);
}

TEST_F (RoutineBoundary, ALockThatThrowsAnswersItsCodeAndRunsNothing)
{
    RecordingGroup group;
    group.lockThrows = true;
    bool ran = false;
    LambdaFunctor functor ([&ran] { ran = true; return 0; });
    // A throwing Lock gives its own code, the body never runs, and no Unlock follows the failed
    // lock.
    EXPECT_EQ (DispatchRoutine (functor, 1, 1, &group), kErrLockCreate);
    EXPECT_FALSE (ran);
    EXPECT_EQ (group.log, "L");

    // With a null group there is nothing to lock, so the body runs and its result 0 comes back.
    RecordingGroup* noGroup = nullptr;
    EXPECT_EQ (DispatchRoutine (functor, 1, 1, noGroup), 0);
    EXPECT_TRUE (ran);
}
