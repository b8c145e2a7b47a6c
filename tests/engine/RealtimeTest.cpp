#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every heap allocation made while armed, on any thread.
namespace
{
std::atomic<bool> armed { false };
std::atomic<int> allocations { 0 };

void* countedAllocation (std::size_t size)
{
    if (armed.load())
        ++allocations;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)                { return countedAllocation (size); }
void* operator new[] (std::size_t size)              { return countedAllocation (size); }
void operator delete (void* p) noexcept              { std::free (p); }
void operator delete[] (void* p) noexcept            { std::free (p); }
void operator delete (void* p, std::size_t) noexcept     { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept   { std::free (p); }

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
        processor->setParameter (27, c.activeChannel * 0.5f);

        juce::AudioBuffer<float> buffer (c.channels, c.blockSize);   // longer than prepared: in pieces
        juce::MidiBuffer midi;
        juce::Random random (1);
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.blockSize; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);

        allocations = 0;
        armed = true;
        for (int block = 0; block < 4; ++block)
            processor->processBlock (buffer, midi);
        armed = false;

        EXPECT_EQ (allocations.load(), 0) << c.channels << " channels, analog " << c.analog
                                          << ", active channel " << c.activeChannel << ", block " << c.blockSize;
    }
}
