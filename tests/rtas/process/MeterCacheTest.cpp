/*
 * Tests MeterCache, which keeps a list of Meter entries, refreshes their values from an
 * IMeterSource, and shares each refresh among readers named by a byte id. The fixture sets the
 * toolbox tick count before each ReadMeters call, so a test chooses whether a read falls within
 * the same refresh or starts a new one. FakeInstance counts RefreshMeters calls and reports
 * whatever values and clip flag the test last stored. The tests cover refresh spacing across
 * counter wrap, peak hand-over between readers, refused meter indexes, sources that flag new
 * values, and reset.
 */
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/process/MeterCache.h"
#include "tests/rtas/RtasTestSupport.h"

#include <vector>

using namespace rtas;

namespace
{
// An instance whose meters read the values a test sets.
struct FakeInstance : IMeterSource
{
    // Writes one value and the shared clip flag for each entry of fresh, so fresh must not outgrow
    // the meter count. addMeters sizes it to match.
    void RefreshMeters (int32_t* values, uint8_t* clips) override
    {
        ++refreshes;
        for (size_t i = 0; i < fresh.size(); ++i)
            values[i] = fresh[i], clips[i] = clip;
    }
    bool HasNewMeterValues() const override { return newValues; }
    void ClearNewMeterValues() override { newValues = false; }
    int32_t GetMeterTypeCategory() const override { return category; }

    std::vector<int32_t> fresh;
    uint8_t clip = 0;
    int refreshes = 0;
    // Starts true. The category-3 test clears it to show that a read then skips the refresh.
    bool newValues = true;
    int32_t category = 0;
};

constexpr uint8_t kReaderA = 101, kReaderB = 7;
// Two distinct kinds for the count and search checks. The numbers only need to differ.
const EMeterType kPeak = EMeterType (1), kGain = EMeterType (2);

class MeterCacheTest : public rtas_test::WithHost
{
protected:
    // A cache of meters of the given kinds over the instance.
    void addMeters (std::initializer_list<EMeterType> kinds)
    {
        for (auto kind : kinds)
        {
            auto meter = std::make_unique<Meter>();
            meter->kind = kind;
            cache.AddMeter (std::move (meter));
        }
        // fresh, values and clips are sized to the meter count. values start at -1 and clips at
        // 0xEE, so an entry the cache leaves unwritten shows up in the comparison.
        instance.fresh.assign (kinds.size(), 0);
        values.assign (kinds.size(), -1);
        clips.assign (kinds.size(), 0xEE);
    }

    int32_t readAll (uint32_t tick, uint8_t reader)
    {
        toolbox().setTicks (tick);
        // Meter -1 asks for every meter into the arrays, with no single out value and no reset.
        return cache.ReadMeters (reader, values.data(), clips.data(), -1, nullptr, false);
    }

    int32_t readOne (uint32_t tick, uint8_t reader, int32_t meter, int32_t& value)
    {
        toolbox().setTicks (tick);
        // Reads one meter, numbered from 1, into value. The arrays are passed as well.
        return cache.ReadMeters (reader, values.data(), clips.data(), meter, &value, false);
    }

    FakeInstance instance;
    MeterCache cache;
    std::vector<int32_t> values;
    std::vector<uint8_t> clips;
};
} // namespace

TEST_F (MeterCacheTest, ReadersShareOneReadingPerTwoTicksAndHandOverPeaks)
{
    addMeters ({ kPeak, kPeak });
    cache.SetProcess (&instance);

    instance.fresh = { 5, 9 };
    instance.clip = 1;
    // The first read, at tick 10, refreshes and hands reader A both values and the clip flag.
    EXPECT_EQ (readAll (10, kReaderA), kNoErr);
    EXPECT_EQ (values, (std::vector<int32_t> { 5, 9 }));

    instance.fresh = { 3, 12 };
    instance.clip = 0;
    EXPECT_EQ (readAll (11, kReaderB), kNoErr); // within the next tick: the held values
    EXPECT_EQ (instance.refreshes, 1);
    EXPECT_EQ (values, (std::vector<int32_t> { 5, 9 }));
    EXPECT_EQ (clips, (std::vector<uint8_t> { 1, 1 }));

    EXPECT_EQ (readAll (12, kReaderB), kNoErr); // a larger value held for A goes to B first
    EXPECT_EQ (instance.refreshes, 2);
    // Two ticks on, a refresh happens. Meter 1's fresh 3 is below the 5 held for A, so B is shown
    // 5 and 3 is now held for B. Meter 2's fresh 12 beats 9 and is shown directly.
    EXPECT_EQ (values, (std::vector<int32_t> { 5, 12 }));
    EXPECT_EQ (cache.GetMeter (1)->hold.value, 3);
    EXPECT_EQ (cache.GetMeter (1)->hold.readerId, kReaderB);

    instance.fresh = { 1, 1 };
    EXPECT_EQ (readAll (14, kReaderB), kNoErr); // the same reader gets the fresh value
    EXPECT_EQ (values, (std::vector<int32_t> { 1, 1 }));

    int32_t value = -1;
    instance.fresh = { 0, 0 };
    // At tick 20 the 1 left from B's read outranks the fresh 0 and goes to A. At tick 21 no
    // refresh happens, and A gets the 0 that was fresh at tick 20.
    EXPECT_EQ (readOne (20, kReaderA, 2, value), kNoErr);
    EXPECT_EQ (value, 1);
    EXPECT_EQ (readOne (21, kReaderA, 2, value), kNoErr);
    EXPECT_EQ (value, 0);
}

TEST_F (MeterCacheTest, MeterIndicesBeyondTheCountAreRefused)
{
    addMeters ({ kPeak });
    cache.SetProcess (&instance);
    // Index 0 and index 2 both fall outside a one-meter cache. Each refused read zeroes the out
    // value and returns before refreshing, as the final count of 0 shows.
    for (int32_t index : { 0, 2, -2, INT32_MAX, INT32_MIN })
    {
        int32_t value = 77;
        EXPECT_EQ (readOne (100, kReaderA, index, value), kErrIndexOutOfList) << index;
        EXPECT_EQ (value, 0);
    }
    EXPECT_EQ (instance.refreshes, 0);
}

TEST_F (MeterCacheTest, TickDifferencesSurviveTheCounterWrapping)
{
    addMeters ({});
    cache.SetProcess (&instance);
    struct Read { uint32_t tick; int refreshes; };
    // A refresh needs two ticks since the last one, counted with unsigned wrap. From 0xFFFFFFFF,
    // tick 0 is one tick on and does not refresh, while tick 1 is two ticks on and makes the fifth
    // refresh.
    const Read reads[] = {
        { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 4, 2 },
        { 0x80000000u, 3 },          // a long uptime
        { 0xFFFFFFFFu, 4 }, { 0u, 4 }, { 1u, 5 },
    };
    for (const auto& r : reads)
    {
        EXPECT_EQ (readAll (r.tick, kReaderA), kNoErr);
        EXPECT_EQ (instance.refreshes, r.refreshes) << r.tick;
    }
}

TEST_F (MeterCacheTest, CategoryThreeWaitsForNewValuesAndResetClears)
{
    addMeters ({ kPeak, kGain, kPeak });
    // A category-3 source is refreshed only once it reports new values, and the refresh clears
    // that flag.
    instance.category = 3;
    instance.newValues = false;
    cache.SetProcess (&instance);
    instance.fresh = { 4, 5, 6 };

    EXPECT_EQ (readAll (10, kReaderA), kNoErr);
    EXPECT_EQ (instance.refreshes, 0);
    instance.newValues = true;
    EXPECT_EQ (readAll (10, kReaderA), kNoErr);
    EXPECT_EQ (instance.refreshes, 1);
    EXPECT_FALSE (instance.newValues);

    // A reset read refreshes even with no new values, and it sets every meter's held value to 0.
    EXPECT_EQ (cache.ReadMeters (kReaderA, values.data(), clips.data(), -1, nullptr, true), kNoErr);
    EXPECT_EQ (instance.refreshes, 2);
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ (cache.GetMeter (i)->hold.value, 0);

    // Meters are numbered from 1. FindMeterOfKind gives the index of the nth meter of a kind, or 0
    // when there is none. A null meter is thrown back as kErrNullPointer.
    EXPECT_EQ (cache.GetMeterCount(), 3);
    EXPECT_EQ (cache.GetMeter (4), nullptr);
    EXPECT_EQ (cache.CountMetersOfKind (kPeak), 2);
    EXPECT_EQ (cache.FindMeterOfKind (kPeak, 2), 3);
    EXPECT_EQ (cache.FindMeterOfKind (kGain, 2), 0);
    EXPECT_EQ (rtas_test::thrownCode ([&] { cache.AddMeter (nullptr); }), kErrNullPointer);
}

TEST_F (MeterCacheTest, FixedEntriesKeepTheirValuesOnReset)
{
    // Built with the source and two entries up front, instead of through AddMeter and SetProcess.
    MeterCache fixed (&instance, 2);
    instance.fresh = { 8, 9 };
    values.assign (2, -1);
    clips.assign (2, 0);
    toolbox().setTicks (5);
    EXPECT_EQ (fixed.ReadMeters (kReaderA, values.data(), clips.data(), -1, nullptr, false), kNoErr);
    // All three reads share tick 5. The reset returns zeros to A, yet B then receives the 8 and 9
    // that the entries kept.
    EXPECT_EQ (fixed.ReadMeters (kReaderA, values.data(), clips.data(), -1, nullptr, true), kNoErr);
    EXPECT_EQ (values, (std::vector<int32_t> { 0, 0 }));
    EXPECT_EQ (fixed.ReadMeters (kReaderB, values.data(), clips.data(), -1, nullptr, false), kNoErr);
    EXPECT_EQ (values, (std::vector<int32_t> { 8, 9 }));
}
