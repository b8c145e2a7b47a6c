#pragma once

// Damaged copies of a stored state handed to a format's restore, as a host
// hands back what it saved: shared by the state fuzz tests of every format.
// Each copy is a heap block of exactly its size, so a read past its end is
// caught in the sanitizer build.

#include "tests/support/ChunkMutator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orq_test
{
struct StateFuzzCounts
{
    int taken = 0;
    int refused = 0;
    int refusedButChanged = 0;   // must stay 0: a refused state changes nothing
    int brokenTextTaken = 0;     // must stay 0: text that is not UTF-8 is refused
    int brokenNameTaken = 0;     // must stay 0: a document with a name that is not an XML name is refused
};

// `saved` begins with a settings document in its envelope.  `restore`
// (bytes) answers whether the state was taken; `snapshot` () gives whatever a
// refused state must leave as it was.  About half the copies have text that
// is not UTF-8, a quarter a name that is not an XML name, the others other
// damage (lengths, cuts, numbers, trailing bytes).
template <typename Restore, typename Snapshot>
StateFuzzCounts fuzzStoredState (const std::vector<uint8_t>& saved, int cases, uint32_t seed,
                                 Restore&& restore, Snapshot&& snapshot)
{
    ChunkMutator mutator (seed);
    StateFuzzCounts counts;
    for (int round = 0; round < cases; ++round)
    {
        auto data = saved;
        const auto damage = mutator.below (4);
        const bool breakText = damage < 2, breakName = damage == 2;
        if (breakText)
            mutator.breakUtf8 (data);
        else if (breakName)
            mutator.damageName (data);
        else
            mutator.damageDocument (data);

        const std::vector<uint8_t> exact (data.begin(), data.end());
        const auto before = snapshot();
        if (restore (exact))
        {
            ++counts.taken;
            if (breakText && data != saved)
                ++counts.brokenTextTaken;
            if (breakName && data != saved)
                ++counts.brokenNameTaken;
        }
        else
        {
            ++counts.refused;
            if (snapshot() != before)
                ++counts.refusedButChanged;
        }
    }
    return counts;
}

// What every format's restore must show for a run: no refused copy changed
// anything, none with broken text or a broken name was taken, most copies
// were refused and some (damage the document survives) were taken.
inline void expectDamagedStatesHandled (const StateFuzzCounts& counts)
{
    EXPECT_EQ (counts.refusedButChanged, 0);
    EXPECT_EQ (counts.brokenTextTaken, 0);
    EXPECT_EQ (counts.brokenNameTaken, 0);
    EXPECT_GT (counts.refused, 5000);
    EXPECT_GT (counts.taken, 0);
}
} // namespace orq_test
