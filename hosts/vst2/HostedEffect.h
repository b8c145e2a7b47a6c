#pragma once

// One VST 2 effect as a host drives it: through its record's entry functions
// only, the way a host sees it.

#include "formats/vst2/VstOpcodes.h"
#include "formats/vst2/VstPluginRecord.h"
#include "formats/vst2/VstHeaderCheck.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orq::vst2host
{
class HostedEffect
{
public:
    // Takes over the record; the effect is closed (opcode 1) with this object
    // unless close() has been called.
    explicit HostedEffect (VstPluginRecord* record);
    ~HostedEffect();
    HostedEffect (const HostedEffect&) = delete;
    HostedEffect& operator= (const HostedEffect&) = delete;

    VstPluginRecord* record() const noexcept      { return effect; }

    intptr_t dispatch (int32_t opcode, int32_t index = 0, intptr_t value = 0,
                       void* ptr = nullptr, float opt = 0.0f);

    // An opcode that writes a text into ptr: the text, read from a buffer
    // larger than any the effect may fill.
    std::string text (int32_t opcode, int32_t index = 0, intptr_t value = 0);

    // Size of the buffer text() hands over.
    static constexpr size_t textBufferSize = 256;

    std::string parameterName (int32_t index)     { return text (effectGetParameterName, index); }
    std::string parameterText (int32_t index)     { return text (effectGetParameterText, index); }
    std::string programName()                     { return text (effectGetProgramName); }
    std::string programNameAt (int32_t index)     { return text (effectGetProgramNameAt, index); }

    void setParameter (int32_t index, float value);
    float getParameter (int32_t index);

    // Open, sample rate, block size and resume, as a host starts an effect.
    void start (float sampleRate, int32_t blockSize);
    void suspend()                                { dispatch (effectSuspendResume, 0, 0); }

    void process (float* const* inputs, float* const* outputs, int32_t frames);

    // The state chunk (opcode 23) as bytes, and restoring one (opcode 24).
    std::vector<uint8_t> saveState (bool preset = false);
    intptr_t restoreState (const std::vector<uint8_t>& state, bool preset = false);

    // Opcode 1: the effect and its record are gone afterwards.
    intptr_t close();
    bool isOpen() const noexcept                  { return effect != nullptr; }

private:
    VstPluginRecord* effect;
};
} // namespace orq::vst2host
