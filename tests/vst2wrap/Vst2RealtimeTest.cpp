// The wrapper's audio path allocates nothing: every heap allocation made
// while a block is processed is counted.  Replaces the global allocator, so
// it runs as a program of its own.

#include "Vst2WrapTestSupport.h"

#include "formats/vst2/wrapper/JuceVSTWrapper.h"

#include "tests/support/CountingAllocator.h"

// Six configurations cover mono and stereo, Analog on and off, bypass, in place, and host blocks
// longer and shorter than announced; each is checked for heap allocations during processing.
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
        // The wrapper is built in this process around a fresh processor; it is created with `new`
        // because closing the effect is what deletes it.
        auto* wrapper = new orq::vst2wrap::JuceVSTWrapper (host.callback(),
                                                           std::make_unique<BrastowORQ::BrastowOrqAudioProcessor>());
        orq::vst2host::HostedEffect effect (wrapper->getPluginRecord());

        auto layout = orq::vst2wrap::test::speakerLayout (c.channels);
        effect.dispatch (effectSetSpeakerLayouts, 0, reinterpret_cast<intptr_t> (&layout), &layout);
        effect.start (48000.0f, c.blockSize);
        effect.dispatch (effectSetProgram, 0, 7);
        // Parameter 28 is set to 1 or 0 to turn Analog on or off, so both signal paths are
        // covered.
        effect.setParameter (28, c.analog ? 1.0f : 0.0f);
        effect.dispatch (effectSetBypassed, 0, c.bypass ? 1 : 0);

        // Buffers are created and filled before the counter exists, so their own allocations are
        // not counted.
        juce::AudioBuffer<float> input (c.channels, c.hostBlock), output (c.channels, c.hostBlock);
        juce::Random random (3);
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.hostBlock; ++i)
                input.setSample (ch, i, random.nextFloat() - 0.5f);
        // In place, the output buffer also serves as input, matching a host that passes the same
        // pointers twice.
        auto* const* ins = c.inPlace ? output.getArrayOfWritePointers() : input.getArrayOfWritePointers();

        int allocations = 0;
        {
            const orq::test::AllocationCounter counter;
            // Four blocks, so an allocation that appears only after the first block, such as
            // lazily growing storage, is also caught.
            for (int block = 0; block < 4; ++block)
                effect.process (ins, output.getArrayOfWritePointers(), c.hostBlock);
            // The count is read while the counter is still in scope; it stops counting when
            // destroyed.
            allocations = counter.count();
        }
        EXPECT_EQ (allocations, 0) << c.channels << " channels, analog " << c.analog << ", bypass " << c.bypass
                                          << ", host block " << c.hostBlock;
        effect.suspend();
    }
}
