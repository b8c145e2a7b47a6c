#pragma once

#include <cstdint>

namespace BrastowORQ::test
{
/** Blocks allocated with operator new and not yet deleted, across the
    whole test program (LiveAllocations.cpp replaces the global operators). */
int64_t liveAllocations() noexcept;
}
