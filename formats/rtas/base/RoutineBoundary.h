#pragma once

#include "formats/rtas/host/LibraryState.h"

#include <cstdint>

namespace rtas
{
// A routine's call packed up for the dispatch: its group operation and
// arguments, run by the one call operation.
struct SGenFuncRetLong
{
    virtual int32_t operator()() = 0;

protected:
    ~SGenFuncRetLong() = default;
};

// The word every RoutineScopeGuard is handed; nothing changes it.
inline constexpr int32_t RoutineGuardWord = 0;

// Marks a call that runs guarded.  It has no effect on behaviour.
class RoutineScopeGuard
{
public:
    explicit RoutineScopeGuard (int32_t value) noexcept : word (0), flag (value != 0 ? 1 : 0) {}

    RoutineScopeGuard (const RoutineScopeGuard&) = delete;
    RoutineScopeGuard& operator= (const RoutineScopeGuard&) = delete;

private:
    [[maybe_unused]] int32_t word;
    [[maybe_unused]] uint8_t flag;
};

// The result for the exception being handled: std::bad_alloc gives
// kErrOutOfMemory, a CDAEError its code, anything else kErrUnexpected.
// Call it only from inside a catch handler.
int32_t ResultOfCurrentException() noexcept;

// Runs the functor and answers its result, or the result of whatever it threw.
int32_t InvokeRoutineFunctor (SGenFuncRetLong& functor) noexcept;

int32_t RoutineBracketLevel() noexcept;

// Runs one routine's functor: under the group lock of `group` (its Lock and
// Unlock operations) when `bracket` is 1 and the routine bracket level is
// not 0, and inside a RoutineScopeGuard when `guard` is 1.  No exception
// leaves it; a lock that was taken is always released.
template <typename Group>
int32_t DispatchRoutine (SGenFuncRetLong& functor, uint8_t guard, uint8_t bracket, Group* group) noexcept
{
    const bool locking = bracket == 1 && RoutineBracketLevel() != 0 && group != nullptr;
    if (locking)
    {
        try
        {
            group->Lock();
        }
        catch (...)
        {
            return ResultOfCurrentException();
        }
    }

    int32_t result;
    if (guard == 1)
    {
        RoutineScopeGuard scope (RoutineGuardWord);
        result = InvokeRoutineFunctor (functor);
    }
    else
    {
        result = InvokeRoutineFunctor (functor);
    }

    if (locking)
    {
        try
        {
            group->Unlock();
        }
        catch (...)
        {
        }
    }

    return result;
}
} // namespace rtas
