/*
 * Drives one VST 2 effect through the function pointers of its record: every opcode goes through
 * dispatch(), parameters and audio through the record's own entries. start() must come before
 * processing, and close() ends the object's use of the record; the destructor calls it only if
 * that has not already happened.
 */
#include "hosts/vst2/HostedEffect.h"

#include <cstring>

namespace orq::vst2host
{
HostedEffect::HostedEffect (VstPluginRecord* record) : effect (record) {}

HostedEffect::~HostedEffect()
{
    // Skipped once close() has run, so the effect never receives a second close.
    if (effect != nullptr)
        close();
}

intptr_t HostedEffect::dispatch (int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return effect->dispatcher (effect, opcode, index, value, ptr, opt);
}

std::string HostedEffect::text (int32_t opcode, int32_t index, intptr_t value)
{
    char buffer[textBufferSize];
    // Zeroing first means a text the effect leaves unterminated still ends at the first unwritten
    // byte.
    std::memset (buffer, 0, sizeof (buffer));
    dispatch (opcode, index, value, buffer);
    // Forces an end even if the effect filled all 256 bytes, so the answer holds at most 255
    // characters.
    buffer[textBufferSize - 1] = 0;
    return buffer;
}

void HostedEffect::setParameter (int32_t index, float value)
{
    effect->setParameter (effect, index, value);
}

float HostedEffect::getParameter (int32_t index)
{
    return effect->getParameter (effect, index);
}

void HostedEffect::start (float sampleRate, int32_t blockSize)
{
    // Open first, then sample rate and block size, then resume (value 1); suspend() later sends
    // the same opcode with 0.
    dispatch (effectOpen);
    dispatch (effectSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch (effectSetBlockSize, 0, blockSize);
    dispatch (effectSuspendResume, 0, 1);
}

void HostedEffect::process (float* const* inputs, float* const* outputs, int32_t frames)
{
    effect->processFloat (effect, const_cast<float**> (inputs), const_cast<float**> (outputs), frames);
}

std::vector<uint8_t> HostedEffect::saveState (bool preset)
{
    void* data = nullptr;
    const auto size = dispatch (effectGetChunk, preset ? 1 : 0, 0, &data);
    // A null pointer or a size of zero or below gives an empty vector.
    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = static_cast<const uint8_t*> (data);
    // Copies the chunk out of the effect's own memory, so the bytes stay valid after the effect
    // changes or frees that memory.
    return { bytes, bytes + size };
}

intptr_t HostedEffect::restoreState (const std::vector<uint8_t>& state, bool preset)
{
    return dispatch (effectSetChunk, preset ? 1 : 0, intptr_t (state.size()),
                     const_cast<uint8_t*> (state.data()));
}

intptr_t HostedEffect::close()
{
    const auto answer = dispatch (effectClose);
    // Clearing the pointer makes isOpen() false and keeps the destructor from dispatching again.
    effect = nullptr;
    return answer;
}
} // namespace orq::vst2host
