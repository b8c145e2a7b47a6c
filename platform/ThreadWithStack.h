#pragma once

#include <cstddef>

// A thread whose stack size the caller chooses (std::thread takes the
// system's default), run to its end before the call returns.
namespace orq::platform
{
using ThreadBody = void (*) (void* context);

// Runs body (context) on a new thread with a stack of at least `stackBytes`
// (raised to the least the system allows) and waits until it ends.  False,
// having run nothing, when no such thread could be made.
bool runOnThreadWithStack (std::size_t stackBytes, ThreadBody body, void* context) noexcept;

// The size of the stack the calling thread really has (on Windows, its
// reservation); 0 when the system will not say.
std::size_t currentThreadStackBytes() noexcept;
} // namespace orq::platform
