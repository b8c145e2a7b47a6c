#pragma once

#include <cstdint>

namespace rtas
{
// The older plug-in API's classes report failures by throwing bare host
// codes: a 16-bit one from the containers and records, a 32-bit one from a
// few port operations.  The effect layer catches them and answers them as
// routine results.
[[noreturn]] inline void ThrowShortCode (int16_t code) { throw code; }
[[noreturn]] inline void ThrowLongCode (int32_t code) { throw code; }

// What every failed allocation in the containers and the word stream throws.
inline constexpr int16_t kContainerAllocationFailed = -1;
} // namespace rtas
