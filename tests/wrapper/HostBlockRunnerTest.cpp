// The host's channels gathered for a processor and handed back, for every
// count of inputs and outputs a host may have: a channel past the host's
// last is neither read nor written.

#include "formats/wrapper/HostBlockRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Adds 1 to every sample of every channel it is given.
class AddOneProcessor final : public juce::AudioProcessor
{
public:
    AddOneProcessor() : AudioProcessor (BusesProperties()) {}

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, buffer.getSample (c, i) + 1.0f);
    }

    const juce::String getName() const override { return "AddOne"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

// `count` channels of a host, and one more after them.
struct Channels
{
    Channels (int count, float value, float pastValue, int frames)
        : buffers (size_t (count), std::vector<float> (size_t (frames), value))
    {
        buffers.emplace_back (size_t (frames), pastValue);
        for (auto& buffer : buffers)
            pointers.push_back (buffer.data());
    }

    std::vector<std::vector<float>> buffers;
    std::vector<float*> pointers;
};
} // namespace

TEST (HostBlockRunner, ReadsAndWritesOnlyTheHostsChannels)
{
    struct Case { int inputs, outputs; };
    const Case cases[] = { { 1, 1 }, { 2, 2 }, { 1, 2 }, { 2, 1 }, { 0, 2 }, { 2, 0 } };
    constexpr int frames = 100, blockSize = 32;   // in pieces of the prepared size

    for (const auto& c : cases)
    {
        const auto what = std::to_string (c.inputs) + " in, " + std::to_string (c.outputs) + " out";
        AddOneProcessor processor;
        orq::wrapper::HostBlockRunner runner;
        runner.prepare (c.inputs, c.outputs, blockSize);

        Channels in (c.inputs, 0.5f, 1000.0f, frames), out (c.outputs, 9.0f, 9.0f, frames);
        runner.run (processor, in.pointers.data(), out.pointers.data(), frames, false);

        // An output past the inputs carries the processor's work on silence.
        for (int channel = 0; channel < c.outputs; ++channel)
            EXPECT_EQ (out.buffers[size_t (channel)], std::vector<float> (frames, channel < c.inputs ? 1.5f : 1.0f))
                << what << ", channel " << channel;
        EXPECT_EQ (out.buffers.back(), std::vector<float> (frames, 9.0f)) << what;
    }
}
