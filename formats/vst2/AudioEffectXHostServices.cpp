// The host services of AudioEffectX: each calls the host callback with one
// host opcode.  Without a callback every service answers 0 (false, null).

#include "formats/vst2/AudioEffectX.h"

// Services that pass nothing and hand back the host's answer as it comes.
#define ORQ_VST2_PLAIN_HOST_CALLS(X) \
    X (getHostProcessingMode, hostProcessingMode) \
    X (hostCall11, hostOpcode11) \
    X (hostCall12, hostOpcode12) \
    X (hostCall18, hostOpcode18) \
    X (hostCall19, hostOpcode19) \
    X (hostCall20, hostOpcode20) \
    X (hostCall21, hostOpcode21) \
    X (hostCall22, hostOpcode22) \
    X (hostCall24, hostOpcode24) \
    X (hostCall31, hostOpcode31) \
    X (hostCall34, hostOpcode34) \
    X (hostCall38, hostOpcode38) \
    X (hostCall41, hostOpcode41) \
    X (hostCall49, hostOpcode49)

// Services that pass nothing and answer whether the host's answer is non-zero.
#define ORQ_VST2_BOOL_HOST_CALLS(X) \
    X (notifyHostChange, hostIoChanged) \
    X (notifyHostDisplayChanged, hostDisplayChanged) \
    X (hostCall14, hostOpcode14) \
    X (hostCall28, hostOpcode28) \
    X (hostCall29, hostOpcode29)

// Services that pass a pointer and answer whether the host's answer is non-zero.
#define ORQ_VST2_POINTER_HOST_CALLS(X) \
    X (hostCall32, hostOpcode32) \
    X (hostCall33, hostOpcode33) \
    X (hostCall40, hostOpcode40)

// As above, but the host is not called with a null pointer.
#define ORQ_VST2_NON_NULL_POINTER_HOST_CALLS(X) \
    X (hostCall45, hostOpcode45) \
    X (hostCall46, hostOpcode46) \
    X (hostCall48, hostOpcode48)

// Each macro writes one service body for a table row. PLAIN returns the host's answer unchanged.
#define ORQ_VST2_PLAIN(name, opcode) \
    intptr_t AudioEffectX::name() { return callHost (opcode); }
// BOOL reduces the host's answer to whether it is non-zero.
#define ORQ_VST2_BOOL(name, opcode) \
    bool AudioEffectX::name() { return callHost (opcode) != 0; }
// POINTER sends ptr with index and value both zero.
#define ORQ_VST2_POINTER(name, opcode) \
    bool AudioEffectX::name (void* ptr) { return callHost (opcode, 0, 0, ptr) != 0; }
// The null test comes first, so a null ptr answers false without calling the host.
#define ORQ_VST2_NON_NULL_POINTER(name, opcode) \
    bool AudioEffectX::name (void* ptr) { return ptr != nullptr && callHost (opcode, 0, 0, ptr) != 0; }

// Each expansion defines every service in its table. Every name listed must be declared in
// AudioEffectX.h with the signature its macro writes, or the definition fails to compile.
ORQ_VST2_PLAIN_HOST_CALLS (ORQ_VST2_PLAIN)
ORQ_VST2_BOOL_HOST_CALLS (ORQ_VST2_BOOL)
ORQ_VST2_POINTER_HOST_CALLS (ORQ_VST2_POINTER)
ORQ_VST2_NON_NULL_POINTER_HOST_CALLS (ORQ_VST2_NON_NULL_POINTER)

#undef ORQ_VST2_PLAIN
#undef ORQ_VST2_BOOL
#undef ORQ_VST2_POINTER
#undef ORQ_VST2_NON_NULL_POINTER

bool AudioEffectX::beginParameterEdit (int32_t index) { return callHost (hostBeginEdit, index) != 0; }
// The parameter index travels as the index argument.
bool AudioEffectX::endParameterEdit (int32_t index)   { return callHost (hostEndEdit, index) != 0; }

double AudioEffectX::querySampleRate()
{
    // The host answers with an integer, so a reply of 48000 stores 48000.0f.
    const intptr_t answer = callHost (hostSampleRate);
    // Zero, which is also the answer without a host, or a negative answer keeps the cached rate,
    // 44100 by default.
    if (answer > 0)
        sampleRate = float (answer);
    return sampleRate;
}

int32_t AudioEffectX::queryBlockSize()
{
    // The answer is narrowed to int32_t before the positive test. Otherwise the cached size, 1024
    // by default, is returned.
    const auto answer = int32_t (callHost (hostBlockSize));
    if (answer > 0)
        blockSize = answer;
    return blockSize;
}

void* AudioEffectX::getHostTimeData (int32_t filter)
{
    // The host's integer answer is reinterpreted as the address of its data.
    return reinterpret_cast<void*> (callHost (hostTimeData, 0, filter));
}

intptr_t AudioEffectX::hostCall35 (int32_t index, intptr_t value, void* ptr, float opt)
{
    return callHost (hostOpcode35, index, value, ptr, opt);
}

bool AudioEffectX::askHostCapability (const char* capability)
{
    // The cast is there because callHost takes a non-const pointer; the text travels as ptr.
    return callHost (hostCapability, 0, 0, const_cast<char*> (capability)) != 0;
}

bool AudioEffectX::resizeHostWindow (int32_t width, int32_t height)
{
    // The width travels in the index argument and the height in the value argument.
    return callHost (hostResizeWindow, width, height) != 0;
}

bool AudioEffectX::hostCall26 (void* ptr, int32_t value, uint8_t index)
{
    // The uint8_t index widens to the int32_t index argument, while value and ptr pass unchanged.
    return callHost (hostOpcode26, index, value, ptr) != 0;
}

bool AudioEffectX::hostCall27 (void* ptr, int32_t value)
{
    return callHost (hostOpcode27, 0, value, ptr) != 0;
}

bool AudioEffectX::hostCall25 (void* ptr, int32_t value, int32_t index)
{
    // This uses the same argument layout as hostCall26 but with a full 32-bit index.
    return callHost (hostOpcode25, index, value, ptr) != 0;
}

// These four pass their argument as value, opt or ptr and return the host's answer unchanged.
intptr_t AudioEffectX::announceEventInput (int32_t value) { return callHost (hostWantEventInput, 0, value); }
intptr_t AudioEffectX::hostCall10 (int32_t value)         { return callHost (hostOpcode10, 0, value); }
intptr_t AudioEffectX::hostCall30 (float opt)             { return callHost (hostOpcode30, 0, 0, nullptr, opt); }
intptr_t AudioEffectX::hostCall39 (void* ptr)             { return callHost (hostOpcode39, 0, 0, ptr); }
