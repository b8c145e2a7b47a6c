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
        state = state * multiplier + increment;
        return (int) ((state >> 16) & 0x7fffu);
    }

    /** The next four values, as four calls of next() would give them; the
        four states come from the current one each, not one from another. */
    void nextFour (int32_t* values) noexcept
    {
        const uint32_t s = state;
        const uint32_t states[] = { s * multiplier + increment, s * jump[0].multiplier + jump[0].increment,
                                    s * jump[1].multiplier + jump[1].increment, s * jump[2].multiplier + jump[2].increment };
        for (int i = 0; i < 4; ++i)
            values[i] = (int32_t) ((states[i] >> 16) & 0x7fffu);
        state = states[3];
    }

private:
    static constexpr uint32_t multiplier = 214013u, increment = 2531011u;

    // The recurrence applied 2, 3 and 4 times: s -> s m + i (mod 2^32).
    struct Step { uint32_t multiplier, increment; };
    static constexpr Step twice { multiplier * multiplier, multiplier * increment + increment };
    static constexpr Step jump[] = { twice,
                                     { twice.multiplier * multiplier, twice.increment * multiplier + increment },
                                     { twice.multiplier * twice.multiplier, twice.increment * twice.multiplier + twice.increment } };

    uint32_t state;
};
} // namespace BrastowORQ
