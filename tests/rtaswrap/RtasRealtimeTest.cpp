/*
 * Checks that rendering through the host render callback makes no heap allocation once the first
 * block is done. This holds for stereo and mono instances, with and without bypass, and for block
 * sizes up to twice the prepared size.
 */
#include "RtasWrapTestSupport.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/RenderSupport.h"

namespace
{
using namespace rtaswrap_test;

class RtasRealtime : public WithRtasPlugIn
{
};

TEST_F (RtasRealtime, RenderingAllocatesNothingAfterTheFirstBlock)
{
    // Twice the prepared block size, so some blocks are larger than the instance was prepared for.
    constexpr int largest = 2 * JuceRtasProcess::kPreparedBlockSize;
    const struct { uint32_t type; int channels; } layouts[] = { { kStereoType, 2 }, { kMonoType, 1 } };
    for (const auto& layout : layouts)
    {
        const auto index = create (layout.type);
        auto& instance = process (layout.type, index);

        const auto input = orq::test::makeTestSignal (layout.channels, largest, kHostSampleRate);
        juce::AudioBuffer<float> output (layout.channels, largest);
        HostRenderer host (instance, layout.channels, largest);
        // One block rendered before counting starts, so anything set up by the first render is not
        // counted.
        host.render (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), 32);

        // Blocks of every size, larger than prepared too, then bypassed (the
        // host's main thread turns the bypass on between two blocks).
        for (const bool bypassed : { false, true })
        {
            // The bypass is set before the counter is armed, so only the blocks themselves are
            // counted.
            ASSERT_EQ (HostCall (39, layout.type, index, int32_t (0), uint32_t (bypassed ? 1 : 0)), 0);
            int allocations = 0;
            {
                const orq::test::AllocationCounter counter;
                for (const int frames : { 32, 512, largest, 1 })
                    host.render (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), frames);
                // Read inside the scope; the counter is disarmed at the closing brace, before
                // gtest builds any failure message.
                allocations = counter.count();
            }
            EXPECT_EQ (allocations, 0) << layout.channels << " channels, bypassed " << bypassed;
        }
        EXPECT_EQ (HostCall (20, layout.type, index), 0);
    }
}
} // namespace
