/*
 * Base of a VST2 effect. The constructor fills the plug-in record the host sees with fixed values
 * and the VstEntryPoints functions, and dispatchOpcode turns host opcodes into virtual calls on
 * this object. callHost sends requests back through the host callback. The editor is owned here,
 * replaced through setEditor and deleted with the effect. The value-text helpers forward to
 * ValueText, those in samples using the present sample rate.
 */
#include "formats/vst2/AudioEffect.h"

#include "formats/vst2/ValueText.h"
#include "formats/vst2/VstEntryPoints.h"

#include <cstring>
#include <limits>

AudioEffect::AudioEffect (HostCallback callback, int32_t numPrograms, int32_t numParameters)
    : hostCallback (callback), programCount (numPrograms), parameterCount (numParameters)
{
    // Zeroing first leaves every field not set below at 0.
    std::memset (&record, 0, sizeof (record));
    record.magic = vstPluginMagic;
    record.dispatcher = VstEntryPoints::dispatcher;
    record.processAccumulating = VstEntryPoints::processAccumulating;
    record.setParameter = VstEntryPoints::setParameter;
    record.getParameter = VstEntryPoints::getParameter;
    record.programCount = numPrograms;
    record.parameterCount = numParameters;
    record.inputCount = 1;
    record.outputCount = 2;
    record.flags = vstFlagBit4;
    record.value92 = 1.0f;
    record.owner = this;
    record.uniqueId = defaultUniqueId;
    record.version = 1;
    record.processFloat = VstEntryPoints::processFloat;
    record.processDouble = VstEntryPoints::processDouble;
}

AudioEffect::~AudioEffect()
{
    delete editor;
}

void AudioEffect::setEditor (EffectEditor* newEditor)
{
    // Setting the same editor again keeps it; any other replaces and deletes the old one, and the
    // new one is owned from here on.
    if (newEditor != editor)
        delete editor;
    editor = newEditor;
}

intptr_t AudioEffect::dispatchOpcode (int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode)
    {
        case effectOpen:             onOpen(); break;
        case effectClose:            onClose(); break;

        case effectSetProgram:
            // Compared in full width, so a value that would wrap when narrowed is ignored.
            if (value >= std::numeric_limits<int32_t>::min() && value < programCount)
                setProgramIndex (int32_t (value));
            break;

        case effectGetProgram:       return getProgramIndex();
        case effectSetProgramName:   setProgramName (static_cast<const char*> (ptr)); break;
        case effectGetProgramName:   getProgramName (static_cast<char*> (ptr)); break;
        case effectGetParameterUnit: getParameterUnit (index, static_cast<char*> (ptr)); break;
        case effectGetParameterText: getParameterValueText (index, static_cast<char*> (ptr)); break;
        case effectGetParameterName: getParameterName (index, static_cast<char*> (ptr)); break;
        case effectSetSampleRate:    setSampleRate (opt); break;
        case effectSetBlockSize:     setBlockSize (int32_t (value)); break;

        case effectSuspendResume:
            if (value != 0)
                onResume();
            else
                onSuspend();
            break;

        // These answer 1 only when an editor exists and its call succeeds; without an editor the
        // close and idle opcodes do nothing.
        case effectEditorGetRect:    return editor != nullptr && editor->getRect (ptr) ? 1 : 0;
        case effectEditorOpen:       return editor != nullptr && editor->open (ptr) ? 1 : 0;
        case effectEditorClose:      if (editor != nullptr) editor->close(); break;
        case effectEditorIdle:       if (editor != nullptr) editor->idle(); break;
        case effectIdentify:         return effectIdentifyAnswer;
        // A nonzero index is handed on as true.
        case effectGetChunk:         return getStateChunk (static_cast<void**> (ptr), index != 0);

        // A rejected chunk answers 0 without reaching setStateChunk.
        case effectSetChunk:
            // The host's size must be positive and fit the 32-bit size it is handed on as.
            if (ptr == nullptr || value <= 0 || value > std::numeric_limits<int32_t>::max())
                break;
            return setStateChunk (ptr, int32_t (value), index != 0);

        default: break;
    }
    return 0;
}

intptr_t AudioEffect::callHost (int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // Without a callback every host request answers 0, which the helpers below read as their
    // defaults.
    if (hostCallback == nullptr)
        return 0;
    return hostCallback (&record, opcode, index, value, ptr, opt);
}

void AudioEffect::setFlag (int32_t mask, bool on) noexcept
{
    if (on)
        record.flags |= mask;
    else
        record.flags &= ~mask;
}

void AudioEffect::clearText (char* text) noexcept
{
    // A null buffer is ignored.
    if (text != nullptr)
        text[0] = 0;
}

intptr_t AudioEffect::setParameterAndNotify (int32_t index, float value)
{
    // The value is set on the effect before the host hears of it; the host's answer is returned.
    setParameterValue (index, value);
    return callHost (hostParameterChanged, index, 0, nullptr, value);
}

int32_t AudioEffect::getHostVersion()
{
    const auto version = int32_t (callHost (hostVersion));
    // A host answering 0, or no host, counts as version 1.
    return version != 0 ? version : 1;
}

intptr_t AudioEffect::getHostCurrentId()  { return callHost (hostCurrentId); }
// The global ::hostIdle opcode is named explicitly because this member function shares its name.
intptr_t AudioEffect::hostIdle()          { return callHost (::hostIdle); }

// The host answers 0 for a connected pin; no host counts as connected.
bool AudioEffect::isInputConnected (int32_t index)  { return callHost (hostPinConnected, index, 0) == 0; }
// The pin's direction goes as the value: 0 for an input, 1 for an output.
bool AudioEffect::isOutputConnected (int32_t index) { return callHost (hostPinConnected, index, 1) == 0; }

void AudioEffect::gainToDbText (float gain, char* text, int32_t length)
{
    ValueText::gainToDbText (gain, text, length);
}

void AudioEffect::samplesToHzText (float samples, char* text, int32_t length)
{
    // Converts using the sample rate the effect holds at call time.
    ValueText::samplesToHzText (samples, getSampleRate(), text, length);
}

void AudioEffect::samplesToMsText (float samples, char* text, int32_t length)
{
    ValueText::samplesToMsText (samples, getSampleRate(), text, length);
}

void AudioEffect::floatToText (float value, char* text, int32_t length)
{
    ValueText::floatToText (value, text, length);
}

void AudioEffect::intToText (int32_t value, char* text, int32_t length)
{
    ValueText::intToText (value, text, length);
}
