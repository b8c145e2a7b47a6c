/*
 * Writes and reads the wrapper's settings chunk. write gets the processor's state and lays out the
 * words in the header's order. read checks each word through WordReader, restores the processor,
 * and only then fills contents.
 */
#include "formats/rtas/wrapper/RtasStateChunk.h"
#include "formats/wrapper/WrapperProcessor.h"

#include <limits>

namespace orq::wrapper::rtas::RtasStateChunk
{
namespace
{
void putWord (juce::MemoryOutputStream& out, uint32_t word)
{
    // The cast keeps the bit pattern, so words at or above 2^31 are written unchanged.
    out.writeIntBigEndian (int (word));
}

// Reads big-endian words from the chunk, never past its end.
class WordReader
{
public:
    WordReader (const void* d, size_t s) : data (static_cast<const uint8_t*> (d)), size (s) {}

    size_t remaining() const noexcept { return size - position; }

    bool read (uint32_t& word) noexcept
    {
        if (remaining() < 4)
            return false;
        const auto* at = data + position;
        word = (uint32_t (at[0]) << 24) | (uint32_t (at[1]) << 16) | (uint32_t (at[2]) << 8) | uint32_t (at[3]);
        position += 4;
        return true;
    }

    const uint8_t* here() const noexcept { return data + position; }

private:
    const uint8_t* data;
    size_t size, position = 0;
};
} // namespace

juce::MemoryBlock write (juce::AudioProcessor& processor, const Contents& contents)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    putWord (out, formatVersion);
    putWord (out, contents.bypassed ? 1 : 0);
    putWord (out, uint32_t (contents.controlValues.size()));
    for (const auto value : contents.controlValues)
        putWord (out, uint32_t (value));
    putWord (out, uint32_t (state.getSize()));
    out.write (state.getData(), state.getSize());
    out.flush();
    return chunk;
}

bool read (const void* data, size_t size, juce::AudioProcessor& processor, Contents& contents)
{
    if (data == nullptr)
        return false;

    WordReader reader (data, size);
    uint32_t format = 0, bypass = 0, count = 0;
    // The count must fit in the words left, so a bad count cannot force a huge allocation and each
    // read in the loop below succeeds.
    if (! reader.read (format) || format != formatVersion || ! reader.read (bypass) || bypass > 1
        || ! reader.read (count) || count > reader.remaining() / 4)
        return false;

    std::vector<int32_t> values (count);
    for (auto& value : values)
    {
        uint32_t word = 0;
        reader.read (word);
        value = int32_t (word);
    }

    uint32_t stateSize = 0;
    // The state must fill the rest exactly: trailing or missing bytes reject the chunk.
    if (! reader.read (stateSize) || stateSize != reader.remaining()
        || stateSize > uint32_t (std::numeric_limits<int>::max()))
        return false;

    // An empty state leaves the processor as it is. Contents are set only after every check, so a
    // failed read leaves them untouched.
    if (stateSize > 0 && ! restoreProcessorState (processor, reader.here(), int (stateSize), false))
        return false;
    contents.bypassed = bypass == 1;
    contents.controlValues = std::move (values);
    return true;
}
} // namespace orq::wrapper::rtas::RtasStateChunk
