// Time per sample and real-time factor of the processor's processBlock in
// each configuration, and of a plain cascade of juce::IIRFilters as long as
// the chain's filters per channel.
//
// Counters: ns_per_sample is the time per sample frame (one sample of every
// channel); rt_factor is how many times faster than real time it runs.

#include "engine/BrastowOrqAudioProcessor.h"
#include "engine/DspKernels.h"
#include "engine/ParameterModel.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

// Filters per channel and sample: the filter set's high attenuation, high
// boost and low attenuation biquads and its low-boost one-pole (counted as
// one filter); Analog adds the hum's five shaping biquads and the
// transformer's two shelves.
constexpr int filtersWithAnalogOff = 3 + 1;
constexpr int filtersWithAnalogOn = filtersWithAnalogOff + 5 + 2;

// A program that uses every section.
constexpr int busyProgram = 4;   // "DRUMS- Snare Deep"

struct Configuration
{
    int channels;
    bool analog;
    bool midSide;
    int blockSize;
    double sampleRate;
    bool quiet;
    bool avx2;

    explicit Configuration (const benchmark::State& state)
        : channels ((int) state.range (0)), analog (state.range (1) != 0), midSide (state.range (2) != 0),
          blockSize ((int) state.range (3)), sampleRate ((double) state.range (4)), quiet (state.range (5) != 0),
          avx2 (state.range (6) != 0)
    {
    }
};

/** Pink-ish noise at about -20 dBFS: loud enough for the level-dependent
    stages, far from clipping; or, for a quiet row, silence, so that only the
    model's own noise and hum go through the chain. */
juce::AudioBuffer<float> makeInput (int channels, int numSamples, bool quiet)
{
    juce::AudioBuffer<float> input (channels, numSamples);
    input.clear();
    if (quiet)
        return input;

    juce::Random random (7);
    for (int c = 0; c < channels; ++c)
    {
        float previous = 0.0f;
        for (int i = 0; i < numSamples; ++i)
        {
            previous = 0.9f * previous + 0.1f * (random.nextFloat() * 2.0f - 1.0f);
            input.setSample (c, i, previous);
        }
    }
    return input;
}

/** Runs `process` on a fresh copy of the input each iteration, timing only
    the processing, and sets the counters. */
template <typename Process>
void measure (benchmark::State& state, const Configuration& config, Process&& process)
{
    const auto input = makeInput (config.channels, config.blockSize, config.quiet);
    juce::AudioBuffer<float> buffer (config.channels, config.blockSize);
    double seconds = 0.0;

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        const auto start = Clock::now();
        process (buffer);
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        state.SetIterationTime (elapsed.count());
        seconds += elapsed.count();
    }

    const double frames = (double) state.iterations() * config.blockSize;
    state.counters["ns_per_sample"] = seconds * 1.0e9 / frames;
    state.counters["rt_factor"] = frames / config.sampleRate / seconds;
}

void processBlock (benchmark::State& state)
{
    const Configuration config (state);
    if (config.avx2 && BrastowORQ::DspKernels::avx2() == nullptr)
    {
        state.SkipWithError ("this processor has no AVX2");
        return;
    }

    // The processor's loops are chosen when it is prepared.
    BrastowORQ::DspKernels::forceSse2 (! config.avx2);
    BrastowORQ::BrastowOrqAudioProcessor processor;
    processor.setPlayConfigDetails (config.channels, config.channels, config.sampleRate, config.blockSize);
    processor.setCurrentProgram (busyProgram);

    // In mid/side the mid and side sets do the work: as busy as the main set.
    using namespace BrastowORQ::ParameterIndex;
    if (config.midSide)
        for (int field = 0; field < numFieldsPerSet; ++field)
            for (int set : { BrastowORQ::ParameterBlock::midSet, BrastowORQ::ParameterBlock::sideSet })
                processor.setParameter (set * numFieldsPerSet + field, processor.getParameter (field));

    processor.setParameter (BrastowORQ::ParameterIndex::activeChannel, config.midSide ? 0.5f : 0.0f);
    processor.setParameter (BrastowORQ::ParameterIndex::analog, config.analog ? 1.0f : 0.0f);
    processor.prepareToPlay (config.sampleRate, config.blockSize);

    juce::MidiBuffer midi;
    measure (state, config, [&] (juce::AudioBuffer<float>& buffer) { processor.processBlock (buffer, midi); });
    processor.releaseResources();
}

void iirCascadeFloor (benchmark::State& state)
{
    const Configuration config (state);
    const int count = config.analog ? filtersWithAnalogOn : filtersWithAnalogOff;
    std::vector<std::vector<juce::IIRFilter>> filters ((size_t) config.channels, std::vector<juce::IIRFilter> ((size_t) count));

    for (auto& channel : filters)
        for (auto& filter : channel)
            filter.setCoefficients (juce::IIRCoefficients::makePeakFilter (config.sampleRate, 1000.0, 0.7, 2.0f));

    measure (state, config, [&] (juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < config.channels; ++c)
            for (auto& filter : filters[(size_t) c])
                filter.processSamples (buffer.getWritePointer (c), buffer.getNumSamples());
    });
}

// Channels, analog, mid/side, block size, sample rate, quiet input, and the
// processor's loops (1 = AVX2, 0 = SSE2); mid/side only in stereo; quiet
// input (where Analog costs most) in stereo at 512 samples and 48 kHz.
void configurations (benchmark::internal::Benchmark* b, bool withVariants)
{
    b->ArgNames ({ "channels", "analog", "midside", "block", "rate", "quiet", "avx2" });
    for (int avx2 : { 1, 0 })
    {
        if (! withVariants && avx2 == 0)
            continue;   // the floor has no loops of ours

        for (int channels : { 2, 1 })
            for (int analog : { 0, 1 })
                for (int midSide : { 0, 1 })
                    for (int block : { 64, 512 })
                        for (int rate : { 48000, 96000 })
                            if (midSide == 0 || (withVariants && channels == 2))
                                b->Args ({ channels, analog, midSide, block, rate, 0, avx2 });

        if (withVariants)
            for (int analog : { 0, 1 })
                b->Args ({ 2, analog, 0, 512, 48000, 1, avx2 });
    }

    b->UseManualTime();
}
} // namespace

BENCHMARK (processBlock)->Apply ([] (auto* b) { configurations (b, true); });
BENCHMARK (iirCascadeFloor)->Apply ([] (auto* b) { configurations (b, false); });

BENCHMARK_MAIN();
