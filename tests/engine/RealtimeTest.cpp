/*
 * Checks that processBlock makes no heap allocation: for seven mixes of channel count, analog
 * flag, active channel and block size it prepares a processor for 48 kHz and 256-sample blocks,
 * fills a buffer with seeded noise and counts allocations over four calls inside an
 * AllocationCounter's scope.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

using namespace BrastowORQ;

TEST (Realtime, ProcessBlockNeverAllocates)
{
    struct Config { int channels; bool analog; int activeChannel; int blockSize; };

    for (auto c : { Config { 1, false, 0, 64 }, Config { 1, true, 0, 512 }, Config { 2, false, 0, 64 },
                    Config { 2, true, 0, 512 }, Config { 2, false, 1, 64 }, Config { 2, true, 2, 512 },
                    Config { 2, true, 1, 4096 } })
    {
        auto processor = test::makePreparedProcessor (c.channels, 48000, 256);
        processor->setCurrentProgram (9);
        processor->setParameter (28, c.analog ? 1.0f : 0.0f);
        // activeChannel * 0.5 maps channels 0, 1 and 2 to 0, 0.5 and 1.
        processor->setParameter (27, c.activeChannel * 0.5f);

        juce::AudioBuffer<float> buffer (c.channels, c.blockSize);   // longer than prepared: in pieces
        juce::MidiBuffer midi;
        juce::Random random (1);
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.blockSize; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);

        int allocations = 0;
        {
            const orq::test::AllocationCounter counter;
            for (int block = 0; block < 4; ++block)
                processor->processBlock (buffer, midi);
            // The count is read before the counter goes out of scope.
            allocations = counter.count();
        }
        EXPECT_EQ (allocations, 0) << c.channels << " channels, analog " << c.analog
                                          << ", active channel " << c.activeChannel << ", block " << c.blockSize;
    }
}
