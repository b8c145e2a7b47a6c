// The AAX processing callback allocates nothing: every heap allocation made
// while blocks are processed is counted.  Replaces the global allocator, so
// it runs as a program of its own.

#include "AaxWrapTestSupport.h"

#include "formats/aax/AAX_RegisterEffects.h"

#include "tests/support/CountingAllocator.h"

using namespace orq::aaxwrap::test;

// Six configurations run one after another in a single test, each on its own instance, because the
// counting allocator replaces the global allocator for the whole program.
TEST (AaxRealtime, ProcessingNeverAllocates)
{
    // Each configuration varies the component, Analog (parameter 28), the master bypass, the host
    // block length, and whether the callback reads and writes the same channel arrays.
    struct Config { size_t component; bool analog; bool bypass; int hostBlock; bool inPlace; };
    const Config configs[] = {
        { stereoComponent, false, false, 256, false }, { stereoComponent, true, false, 256, true },
        { monoComponent, true, false, 64, false },     { stereoComponent, true, false, 3000, false },
        { stereoComponent, false, true, 128, false },  { monoComponent, false, false, 1, true },
    };

    juce::ScopedJuceInitialiser_GUI juce;
    AaxHost registrar;
    IACFUnknown* definition = nullptr;
    // The library's registration function is called directly. The definition it hands back is
    // released at once, because only the description recorded by the registrar is used.
    ASSERT_EQ (RegisterEffectsWithHost (registrar.root(), &definition), AAX_SUCCESS);
    definition->Release();
    const auto described = registrar.description().effects.at (0);

    for (const auto& c : configs)
    {
        // A fresh instance for each configuration keeps one configuration's state from carrying
        // into the next.
        HostedEffect hosted (described, c.component, 48000.0);
        ASSERT_TRUE (hosted.instance->isRunning());
        hosted.effect().AssignParameterNormalized ("28", c.analog ? 1.0 : 0.0);
        hosted.effect().AssignParameterNormalized ("2", 0.8);
        hosted.effect().AssignParameterNormalized (bypassID, c.bypass ? 1.0 : 0.0);

        const int channels = hosted.instance->numInputs();
        juce::AudioBuffer<float> input (channels, c.hostBlock), output (channels, c.hostBlock);
        juce::Random random (3);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < c.hostBlock; ++i)
                input.setSample (ch, i, random.nextFloat() - 0.5f);
        // In place, both the input and the output pointers are the output buffer's arrays, so the
        // callback reads and writes the same memory.
        auto* const* ins = c.inPlace ? output.getArrayOfWritePointers() : input.getArrayOfWritePointers();

        // The host posts the parameter packets before the first block.
        hosted.instance->process (ins, output.getArrayOfWritePointers(), c.hostBlock);

        // The first block sits outside the count, so any allocation made while the posted
        // parameter packets are taken up is not counted; only the four blocks after it must
        // allocate nothing.
        int allocations = 0;
        {
            const orq::test::AllocationCounter counter;
            for (int block = 0; block < 4; ++block)
                hosted.instance->process (ins, output.getArrayOfWritePointers(), c.hostBlock);
            // The count is read while the counter is still alive, before the scope ends.
            allocations = counter.count();
        }
        EXPECT_EQ (allocations, 0) << channels << " channels, analog " << c.analog << ", bypass " << c.bypass
                                   << ", host block " << c.hostBlock;
    }
}
