/*
 * Checks the speaker-layout helpers that PlainEffect inherits: size computation, allocation,
 * freeing, entry copy and layout copy. A layout is an 8-byte header holding type and count,
 * followed by `count` entries of 112 bytes each. Allocation replaces whatever the passed pointer
 * held. A layout copy goes through the effect's own virtual free, allocate and copy-entry
 * operations, so an override can watch the copy or make it fail. Entries are built with every byte
 * set, so a byte-wise compare shows that a whole entry was copied.
 */
#include "tests/vst2/TestEffects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace vst2test;

namespace
{
// Derives every field from `seed`, so entries built from different seeds differ in each field, and
// the reserved bytes count up from the seed.
SpeakerEntry makeEntry (int32_t seed, const char* name)
{
    SpeakerEntry entry;
    // Zeroes the name's tail and any padding first, so two entries built from the same arguments
    // compare equal byte for byte.
    std::memset (&entry, 0, sizeof (entry));
    for (int i = 0; i < 4; ++i)
        entry.geometry[i] = seed * 10 + i;
    // Copies at most size−1 bytes, so the last name byte stays the zero written by the memset and
    // the name is always terminated.
    std::strncpy (entry.name, name, sizeof (entry.name) - 1);
    entry.type = seed;
    for (size_t i = 0; i < sizeof (entry.reserved); ++i)
        entry.reserved[i] = uint8_t (seed + int32_t (i));
    return entry;
}

// Compares raw bytes, name tail included. Entries whose names match only up to the terminator
// still differ.
bool sameEntry (const SpeakerEntry& a, const SpeakerEntry& b)
{
    return std::memcmp (&a, &b, sizeof (SpeakerEntry)) == 0;
}
} // namespace

TEST (Vst2SpeakerLayout, SizeIsCheckedBeforeItIsComputed)
{
    struct Case { int32_t count; size_t size; };
    // Negative counts give 0 and everything else gives 8 + 112 × count. For example, count 2 gives
    // 8 + 224 = 232. The largest count is worked out in size_t, so the expected value does not
    // wrap.
    const Case cases[] = {
        { -1, 0 },
        { std::numeric_limits<int32_t>::min(), 0 },
        { 0, 8 },
        { 2, 232 },
        { std::numeric_limits<int32_t>::max(), 8 + 112 * size_t (std::numeric_limits<int32_t>::max()) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SpeakerLayouts::byteSize (c.count), c.size) << c.count;
}

TEST (Vst2SpeakerLayout, AllocateGivesAZeroedBlockWithItsCount)
{
    PlainEffect effect;
    SpeakerLayout* layout = nullptr;
    ASSERT_TRUE (effect.allocateSpeakerLayout (&layout, 2));
    ASSERT_NE (layout, nullptr);
    EXPECT_EQ (layout->count, 2);

    const auto* bytes = reinterpret_cast<const uint8_t*> (layout);
    for (size_t i = 0; i < 232; ++i)
        EXPECT_EQ (bytes[i], i >= 4 && i < 8 ? bytes[i] : 0) << "byte " << i;

    // A second allocation frees the first (the leak checker watches).
    ASSERT_TRUE (effect.allocateSpeakerLayout (&layout, 1));
    EXPECT_EQ (layout->count, 1);
    EXPECT_TRUE (effect.freeSpeakerLayout (&layout));
    EXPECT_EQ (layout, nullptr);
    // Freeing a pointer that is already null still succeeds.
    EXPECT_TRUE (effect.freeSpeakerLayout (&layout));
}

TEST (Vst2SpeakerLayout, RejectedCountsFreeTheOldLayoutAndLeaveNull)
{
    PlainEffect effect;
    // Each negative count, down to the most negative, is refused. The three-entry layout already
    // in the pointer is freed and the pointer is left null.
    for (int32_t count : { -1, -112, std::numeric_limits<int32_t>::min() })
    {
        SpeakerLayout* layout = nullptr;
        ASSERT_TRUE (effect.allocateSpeakerLayout (&layout, 3));
        EXPECT_FALSE (effect.allocateSpeakerLayout (&layout, count)) << count;
        EXPECT_EQ (layout, nullptr) << count;
    }
    // Here the pointer-to-pointer itself is null, not the layout it would hold.
    EXPECT_FALSE (effect.allocateSpeakerLayout (nullptr, 1));
    EXPECT_FALSE (effect.freeSpeakerLayout (nullptr));
}

TEST (Vst2SpeakerLayout, CopyEntryCopiesEveryFieldAndBoundsTheName)
{
    PlainEffect effect;
    SpeakerEntry source = makeEntry (5, "Left");
    // The destination starts with a longer name, so a copy that stopped at the source's terminator
    // would leave stale bytes and fail the byte compare.
    SpeakerEntry destination = makeEntry (9, "something longer than Left");
    ASSERT_TRUE (effect.copySpeakerEntry (&destination, &source));
    EXPECT_TRUE (sameEntry (destination, source));

    // A name that fills all 64 bytes without a terminating zero.
    std::memset (source.name, 'x', sizeof (source.name));
    ASSERT_TRUE (effect.copySpeakerEntry (&destination, &source));
    // The unterminated 64-byte name comes out as 63 characters plus a terminator.
    EXPECT_EQ (std::string (destination.name), std::string (63, 'x'));

    EXPECT_FALSE (effect.copySpeakerEntry (nullptr, &source));
    EXPECT_FALSE (effect.copySpeakerEntry (&destination, nullptr));
}

TEST (Vst2SpeakerLayout, CopyLayoutReplacesTheTargetWithACopy)
{
    PlainEffect effect;
    SpeakerLayout* source = nullptr;
    ASSERT_TRUE (effect.allocateSpeakerLayout (&source, 3));
    source->type = 7;
    const char* names[] = { "L", "R", "C" };
    for (int32_t i = 0; i < 3; ++i)
        source->entries()[i] = makeEntry (i + 1, names[i]);

    SpeakerLayout* copy = nullptr;
    ASSERT_TRUE (effect.allocateSpeakerLayout (&copy, 1));
    // `copy` already holds a one-entry layout, and the copy replaces it with a fresh three-entry
    // block.
    ASSERT_TRUE (effect.copySpeakerLayout (&copy, source));
    ASSERT_NE (copy, source);
    EXPECT_EQ (copy->type, 7);
    ASSERT_EQ (copy->count, 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE (sameEntry (copy->entries()[i], source->entries()[i])) << i;

    // Onto itself: nothing changes and nothing is freed under the copy.
    SpeakerLayout* same = source;
    EXPECT_TRUE (effect.copySpeakerLayout (&same, source));
    EXPECT_EQ (same, source);
    EXPECT_EQ (source->count, 3);

    // A null source is refused before anything is freed, so `copy` keeps its old block.
    EXPECT_FALSE (effect.copySpeakerLayout (&copy, nullptr));
    EXPECT_NE (copy, nullptr);

    SpeakerLayout broken { 1, -4 };
    // A count of −4 fails only after the target was freed, so `copy` ends up null.
    EXPECT_FALSE (effect.copySpeakerLayout (&copy, &broken));
    EXPECT_EQ (copy, nullptr);

    effect.freeSpeakerLayout (&source);
}

namespace
{
// Logs the layout operations a copy reaches; the entry copy can be made to
// fail at one index.
class LayoutLoggingEffect : public PlainEffect, public CallLog
{
public:
    bool allocateSpeakerLayout (SpeakerLayout** layout, int32_t count) override
    {
        log ("allocate", count);
        return PlainEffect::allocateSpeakerLayout (layout, count);
    }
    bool freeSpeakerLayout (SpeakerLayout** layout) override
    {
        log ("free");
        return PlainEffect::freeSpeakerLayout (layout);
    }
    bool copySpeakerEntry (SpeakerEntry* destination, const SpeakerEntry* source) override
    {
        // Numbers the entry copies from zero across all calls on this effect. `failAtEntry` of −1
        // never matches.
        const int32_t entry = entriesCopied++;
        log ("copyEntry", entry);
        // The base copy is skipped once the chosen index fails, so the failing call writes
        // nothing.
        return entry != failAtEntry && PlainEffect::copySpeakerEntry (destination, source);
    }
    int32_t entriesCopied = 0;
    int32_t failAtEntry = -1;
};
} // namespace

// A layout copy frees, allocates and copies entries through the effect's
// own operations, so an override takes part and its failure ends the copy.
TEST (Vst2SpeakerLayout, CopyLayoutGoesThroughTheEffectsOwnOperations)
{
    for (int32_t failAtEntry : { -1, 1 })
    {
        LayoutLoggingEffect effect;
        effect.failAtEntry = failAtEntry;
        SpeakerLayout* source = nullptr;
        // Qualified calls skip the logging overrides, so the log holds only what the layout copy
        // itself does.
        ASSERT_TRUE (effect.PlainEffect::allocateSpeakerLayout (&source, 3));

        SpeakerLayout* copy = nullptr;
        EXPECT_EQ (effect.copySpeakerLayout (&copy, source), failAtEntry < 0) << failAtEntry;
        const std::vector<std::string> all { "free()", "allocate(3)", "copyEntry(0)", "copyEntry(1)", "copyEntry(2)" };
        // The log shows the target being freed even though it is null. Failing at entry 1 ends the
        // copy after four calls, and entry 2 is never reached.
        const auto expected = failAtEntry < 0 ? all : std::vector<std::string> (all.begin(), all.begin() + 4);
        EXPECT_EQ (effect.calls, expected) << failAtEntry;

        effect.PlainEffect::freeSpeakerLayout (&copy);
        effect.PlainEffect::freeSpeakerLayout (&source);
    }
}
