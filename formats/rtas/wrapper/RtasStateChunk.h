#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orq::wrapper::rtas
{
// The wrapper's own settings chunk: the processor's state, the master
// bypass, which the controls-state chunk leaves out and the processor does
// not hold, and the host's value of every parameter control, which the
// processor's normalised values cannot always give back to the last bit.
// Its data, all words big-endian:
//
//     format (1), bypass (0 or 1), control count n, n control values,
//     state size s, s bytes of processor state
namespace RtasStateChunk
{
inline constexpr uint32_t formatVersion = 1;

struct Contents
{
    bool bypassed = false;
    std::vector<int32_t> controlValues; // one per parameter, in parameter order
};

juce::MemoryBlock write (juce::AudioProcessor& processor, const Contents& contents);

// Gives the processor its state and answers the bypass and control values
// when the data is whole, of this format and its state one the processor
// takes; otherwise changes nothing and answers false.
bool read (const void* data, size_t size, juce::AudioProcessor& processor, Contents& contents);
} // namespace RtasStateChunk
} // namespace orq::wrapper::rtas
