/*
 * Turns exceptions into the library's result codes at the routine boundary. It also reads the
 * bracket level that DispatchRoutine uses to decide on locking.
 */
#include "formats/rtas/base/RoutineBoundary.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"

#include <new>

namespace rtas
{
int32_t ResultOfCurrentException() noexcept
{
    try
    {
        // This rethrows the exception being handled, so the catch clauses below can sort it by
        // type.
        throw;
    }
    catch (const std::bad_alloc&)
    {
        return kErrOutOfMemory;
    }
    catch (const CDAEError& error)
    {
        return error.GetCode();
    }
    catch (...)
    {
        return kErrUnexpected;
    }
}

int32_t InvokeRoutineFunctor (SGenFuncRetLong& functor) noexcept
{
    try
    {
        return functor();
    }
    catch (...)
    {
        return ResultOfCurrentException();
    }
}

int32_t RoutineBracketLevel() noexcept
{
    return TheLibraryState().values.routineBracketLevel;
}
} // namespace rtas
