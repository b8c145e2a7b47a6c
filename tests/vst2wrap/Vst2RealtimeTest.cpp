// The wrapper's audio path allocates nothing: every heap allocation made
// while a block is processed is counted.  Replaces the global allocator, so
// it runs as a program of its own.

#include "Vst2WrapTestSupport.h"

#include "formats/vst2/wrapper/JuceVSTWrapper.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> armed { false };
std::atomic<int> allocations { 0 };

void countAllocation() noexcept
{
    if (armed.load())
        ++allocations;
}

void* countedAllocation (std::size_t size)
{
    countAllocation();
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)                    { return countedAllocation (size); }
void* operator new[] (std::size_t size)                  { return countedAllocation (size); }
void operator delete (void* p) noexcept                  { std::free (p); }
void operator delete[] (void* p) noexcept                { std::free (p); }
void operator delete (void* p, std::size_t) noexcept     { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept   { std::free (p); }

// JUCE's own blocks come from malloc: with the GNU C library its allocator
// can be stood in for too, so those count as well.
#if defined(__GLIBC__)
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);

void* malloc (std::size_t size)                         { countAllocation(); return __libc_malloc (size); }
void* calloc (std::size_t count, std::size_t size)      { countAllocation(); return __libc_calloc (count, size); }
void* realloc (void* p, std::size_t size)               { countAllocation(); return __libc_realloc (p, size); }
}
#endif

TEST (Vst2Realtime, ProcessingNeverAllocates)
{
    struct Config { int channels; bool analog; bool bypass; int blockSize; int hostBlock; bool inPlace; };
    const Config configs[] = {
        { 2, false, false, 256, 256, false }, { 2, true, false, 256, 256, true }, { 1, true, false, 64, 64, false },
        { 2, true, false, 64, 1000, false },  { 2, false, true, 128, 128, false }, { 1, false, false, 32, 100, true },
    };

    juce::ScopedJuceInitialiser_GUI juce;
    for (const auto& c : configs)
    {
        orq::vst2host::Vst2Host host;
        auto* wrapper = new orq::vst2wrap::JuceVSTWrapper (host.callback(),
                                                           std::make_unique<BrastowORQ::BrastowOrqAudioProcessor>());
        orq::vst2host::HostedEffect effect (wrapper->getPluginRecord());

        auto layout = orq::vst2wrap::test::speakerLayout (c.channels);
        effect.dispatch (effectSetSpeakerLayouts, 0, reinterpret_cast<intptr_t> (&layout), &layout);
        effect.start (48000.0f, c.blockSize);
        effect.dispatch (effectSetProgram, 0, 7);
        effect.setParameter (28, c.analog ? 1.0f : 0.0f);
        effect.dispatch (effectSetBypassed, 0, c.bypass ? 1 : 0);

        juce::AudioBuffer<float> input (c.channels, c.hostBlock), output (c.channels, c.hostBlock);
        juce::Random random (3);
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.hostBlock; ++i)
                input.setSample (ch, i, random.nextFloat() - 0.5f);
        auto* const* ins = c.inPlace ? output.getArrayOfWritePointers() : input.getArrayOfWritePointers();

        allocations = 0;
        armed = true;
        for (int block = 0; block < 4; ++block)
            effect.process (ins, output.getArrayOfWritePointers(), c.hostBlock);
        armed = false;

        EXPECT_EQ (allocations.load(), 0) << c.channels << " channels, analog " << c.analog << ", bypass " << c.bypass
                                          << ", host block " << c.hostBlock;
        effect.suspend();
    }
}
