#pragma once

#include <cstdint>

namespace BrastowORQ
{
/** Uniform integers 0..32767: the classic runtime generator's recurrence,
    owned by one processor so instances never share a sequence (or a lock). */
class NoiseSource
{
public:
    static constexpr int maxValue = 32767;

    explicit NoiseSource (uint32_t seed = 1) noexcept : state (seed) {}

    int next() noexcept
    {
        state = state * 214013u + 2531011u;
        return (int) ((state >> 16) & 0x7fffu);
    }

private:
    uint32_t state;
};
} // namespace BrastowORQ
