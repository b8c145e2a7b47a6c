#pragma once

// The test plug-in module: a built module whose group is a RecordingGroup,
// with a few exports of its own through which the tests script its group
// factory and look at its groups.

#include <cstdint>

namespace rtas_test
{
enum class ModuleFactory : int32_t
{
    group,                // makes a recording group
    none,                 // makes no group
    throwsCode,           // throws CDAEError kErrUnknownProcessType
    throwsBadAlloc,       // throws std::bad_alloc
    initialiseThrowsCode  // makes a group whose Initialise throws kErrLockServiceVersion
};

inline constexpr const char* kSetFactoryName = "OrqTestModuleSetFactory";
inline constexpr const char* kGroupsAliveName = "OrqTestModuleGroupsAlive";
inline constexpr const char* kGroupsMadeName = "OrqTestModuleGroupsMade";
inline constexpr const char* kLastOperationName = "OrqTestModuleLastOperation";

using SetFactoryProc = void (*) (ModuleFactory);
using GroupCountProc = int32_t (*) ();
using LastOperationProc = const char* (*) (); // of the current group; "" when there is none
} // namespace rtas_test
