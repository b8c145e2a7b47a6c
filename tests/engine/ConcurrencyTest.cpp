#include "EngineTestSupport.h"
#include "tests/support/ThreadDeadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>

using namespace BrastowORQ;

// Automation, program changes and the editor's block copy race the audio
// thread; run under the thread sanitizer this shows any data race.
TEST (Concurrency, ParameterAndProgramChangesWhileProcessing)
{
    auto processor = test::makePreparedProcessor (2, 44100, 256);
    std::atomic<bool> running { true };
    std::atomic<int> blocksProcessed { 0 };
    std::atomic<bool> audioRunning { true };
    constexpr int minimumBlocks = 300;

    // The other threads go on until the audio thread has seen enough blocks,
    // or has stopped.
    const auto needMoreBlocks = [&] { return blocksProcessed < minimumBlocks && audioRunning; };

    orq::test::WatchedThread audio ("the audio thread", [&]
    {
        struct Stopped { std::atomic<bool>& flag; ~Stopped() { flag = false; } } stopped { audioRunning };
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (5);
        while (running)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (c, i, random.nextFloat() - 0.5f);
            processor->processBlock (buffer, midi);
            ++blocksProcessed;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
        }
    });

    orq::test::WatchedThread automation ("the automation thread", [&]
    {
        juce::Random random (6);
        for (int i = 0; i < 20000 || needMoreBlocks(); ++i)
            processor->setParameter (random.nextInt (30), random.nextFloat());
    });

    orq::test::WatchedThread programs ("the program-change thread", [&]
    {
        for (int i = 0; i < 500 || needMoreBlocks(); ++i)
        {
            processor->setCurrentProgram (i % 11);
            const ParameterBlock copy = processor->currentParameters;   // as the editor's refresh does
            ASSERT_LE (copy.activeChannel.get(), 2);
        }
    });

    automation.join();
    programs.join();
    running = false;
    audio.join();
}
