/*
 * Implements the extended dispatcher and a few default operations. The dispatcher expands one
 * switch case per row of the opcode table, calls the row's operation and shapes its answer with
 * one of the small converters. It hands every other opcode to AudioEffect::dispatchOpcode. The
 * host float that feeds the editor key record is clamped before conversion. Speaker-layout copying
 * goes through the virtual allocate, free and entry-copy operations.
 */
#include "formats/vst2/AudioEffectX.h"

#include <cmath>
#include <limits>

namespace
{
// How each operation's answer is handed back to the host.
intptr_t asBool (bool answer) noexcept        { return answer ? 1 : 0; }
// asS32 widens with its sign, so -1 reaches the host as -1. asIs passes a pointer-sized answer
// through unchanged.
intptr_t asS32 (int32_t answer) noexcept      { return answer; }
// The conversion goes through uint8_t, so the host receives 0 or 1, the same values asBool yields.
intptr_t lowByte (bool answer) noexcept       { return intptr_t (uint8_t (answer)); }
intptr_t asIs (intptr_t answer) noexcept      { return answer; }

// A float from the host, truncated to an integer without overflowing:
// NaN counts as 0 and values beyond the 32-bit range are limited to it.
int32_t truncateLimited (float value) noexcept
{
    // NaN is tested first because every comparison below is false for it.
    if (std::isnan (value))
        return 0;
    // 2147483648.0f is 2^31 and exactly representable. The int32_t maximum rounds up to it as a
    // float, so this bound is where conversion would overflow.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    // -2^31 itself converts exactly, so only values strictly below it are limited.
    if (value < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    // Within range the conversion truncates toward zero: 3.9f gives 3 and -3.9f gives -3.
    return int32_t (value);
}

EditorKeyRecord makeKeyRecord (int32_t index, intptr_t value, float opt) noexcept
{
    // Both narrowings keep the low byte. A value of 0x141 gives keyCode 0x41, and an opt of 300.0f
    // truncates to 300 and gives modifiers 44.
    return { index, uint8_t (value), uint8_t (truncateLimited (opt)) };
}
} // namespace

// Opcodes 25 to 79: the operation each reaches and how its answer is shaped.
// Arguments in scope: index, value, ptr, opt, text (ptr as a text), key
// (the editor key record built from index, value and opt).
#define ORQ_VST2_EFFECTX_OPCODES(X) \
    X (effectOpcode25,            asS32,   handleOpcode25 (ptr)) \
    X (effectOpcode26,            asBool,  handleOpcode26 (index)) \
    X (effectOpcode27,            asBool,  handleOpcode27 (index, ptr)) \
    X (effectGetProgramNameAt,    asBool,  getProgramNameAt (int32_t (value), index, text)) \
    X (effectGetInputProperties,  asBool,  getInputProperties (index, ptr)) \
    X (effectGetOutputProperties, asBool,  getOutputProperties (index, ptr)) \
    X (effectGetCategory,         asS32,   getCategory()) \
    X (effectOpcode38,            lowByte, handleOpcode38 (ptr, int32_t (value), index != 0)) \
    X (effectOpcode39,            lowByte, handleOpcode39 (ptr, int32_t (value))) \
    X (effectOpcode40,            lowByte, handleOpcode40 (ptr, int32_t (value))) \
    X (effectOpcode41,            asBool,  handleOpcode41 (ptr)) \
    X (effectSetSpeakerLayouts,   asBool,  setSpeakerLayouts (reinterpret_cast<SpeakerLayout*> (value), \
                                                              static_cast<SpeakerLayout*> (ptr))) \
    X (effectSetBypassed,         asBool,  setBypassed (value != 0)) \
    X (effectGetEffectName,       asBool,  getEffectName (text)) \
    X (effectGetVendorName,       asBool,  getVendorName (text)) \
    X (effectGetProductName,      asBool,  getProductName (text)) \
    X (effectGetVendorVersion,    asS32,   getVendorVersion()) \
    X (effectVendorRequest,       asIs,    handleVendorRequest (index, value, ptr, opt)) \
    X (effectCapability,          asS32,   answerCapability (text)) \
    X (effectGetTailSamples,      asS32,   getTailSamples()) \
    X (effectOpcode56,            asBool,  handleOpcode56 (index, ptr)) \
    X (effectGetVersionNumber,    asS32,   getVersionNumber()) \
    X (effectEditorKeyDown,       asBool,  editor != nullptr && editor->onKeyDown (key)) \
    X (effectEditorKeyUp,         asBool,  editor != nullptr && editor->onKeyUp (key)) \
    X (effectEditorKnobMode,      asBool,  editor != nullptr && editor->setKnobMode (int32_t (value))) \
    X (effectOpcode62,            asS32,   handleOpcode62 (index, ptr)) \
    X (effectOpcode63,            asS32,   handleOpcode63 (index, ptr)) \
    X (effectOpcode64,            asS32,   handleOpcode64 (index, ptr)) \
    X (effectOpcode65,            asBool,  handleOpcode65 (index)) \
    X (effectOpcode66,            asBool,  handleOpcode66 (index, ptr)) \
    X (effectOpcode67,            asBool,  handleOpcode67()) \
    X (effectOpcode68,            asBool,  handleOpcode68()) \
    X (effectGetSpeakerLayouts,   asBool,  getSpeakerLayouts (reinterpret_cast<SpeakerLayout**> (value), \
                                                              static_cast<SpeakerLayout**> (ptr))) \
    X (effectOpcode70,            asS32,   handleOpcode70 (ptr)) \
    X (effectOpcode71,            asS32,   handleOpcode71()) \
    X (effectOpcode72,            asS32,   handleOpcode72()) \
    X (effectOpcode73,            asS32,   handleOpcode73 (int32_t (value))) \
    X (effectOpcode74,            asBool,  handleOpcode74 (int32_t (value), opt)) \
    X (effectOpcode75,            asS32,   handleOpcode75 (ptr)) \
    X (effectOpcode76,            asS32,   handleOpcode76 (ptr)) \
    X (effectOpcode77,            asBool,  handleOpcode77 (int32_t (value))) \
    X (effectOpcode78,            asS32,   handleOpcode78()) \
    X (effectOpcode79,            asS32,   handleOpcode79())

intptr_t AudioEffectX::dispatchOpcode (int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // text and key are prepared before the switch because the table's calls name them. The key is
    // built for every opcode, which costs only the clamping.
    auto* text = static_cast<char*> (ptr);
    auto key = makeKeyRecord (index, value, opt);

    switch (opcode)
    {
       // Each row becomes case opcode: return shape (call);, so an opcode listed twice fails to
       // compile as a duplicate label.
       #define ORQ_VST2_DISPATCH_CASE(opcodeNumber, shape, call) \
        case opcodeNumber: return shape (call);
        ORQ_VST2_EFFECTX_OPCODES (ORQ_VST2_DISPATCH_CASE)
       #undef ORQ_VST2_DISPATCH_CASE

        default:
            // Opcodes 0 to 24 and any number not in the table end up here.
            return AudioEffect::dispatchOpcode (opcode, index, value, ptr, opt);
    }
}

void AudioEffectX::onResume()
{
    // Event input is requested when flag bit 8 is set or when the effect's own capability answer
    // is exactly 1. With the default answerCapability, only the flag can trigger it.
    if ((record.flags & vstFlagBit8) != 0 || answerCapability ("receiveVstMidiEvent") == 1)
        announceEventInput (1);
}

int32_t AudioEffectX::getCategory()
{
    // The host receives 2 when flag bit 8 is set and 0 otherwise, unchanged through asS32.
    return (record.flags & vstFlagBit8) != 0 ? 2 : 0;
}

bool AudioEffectX::getSpeakerLayouts (SpeakerLayout** input, SpeakerLayout** output)
{
    // Each non-null output is set to null before answering false, so the caller reads no layout.
    if (input != nullptr)
        *input = nullptr;
    if (output != nullptr)
        *output = nullptr;
    return false;
}

void AudioEffectX::setBlockSizeAndSampleRate (int32_t newBlockSize, float newSampleRate)
{
    // The fields are written directly, so overrides of setBlockSize and setSampleRate are not
    // called.
    blockSize = newBlockSize;
    sampleRate = newSampleRate;
}

bool AudioEffectX::allocateSpeakerLayout (SpeakerLayout** layout, int32_t count)
{
    return SpeakerLayouts::allocate (layout, count);
}

bool AudioEffectX::freeSpeakerLayout (SpeakerLayout** layout)
{
    return SpeakerLayouts::release (layout);
}

bool AudioEffectX::copySpeakerEntry (SpeakerEntry* destination, const SpeakerEntry* source)
{
    return SpeakerLayouts::copyEntry (destination, source);
}

// Through the effect's own free, allocate and entry copy, so an effect that
// overrides them copies with them too.
bool AudioEffectX::copySpeakerLayout (SpeakerLayout** layout, const SpeakerLayout* source)
{
    // A null source or slot answers false without touching *layout.
    if (source == nullptr || layout == nullptr)
        return false;

    // Copying a layout onto itself would free the source first.
    if (*layout == source)
        return true;

    // With the default operations, the old block is freed before the new one is sized from
    // source->count. A failed or negative-count allocation leaves *layout null.
    if (! freeSpeakerLayout (layout) || ! allocateSpeakerLayout (layout, source->count))
        return false;

    (*layout)->type = source->type;
    // If an entry copy fails, the answer is false and the block stays allocated, holding only the
    // entries copied so far.
    for (int32_t i = 0; i < source->count; ++i)
        if (! copySpeakerEntry ((*layout)->entries() + i, source->entries() + i))
            return false;

    return true;
}
