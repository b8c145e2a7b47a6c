/*
 * Declares the base that a host drives through dispatchOpcode and that calls back to the host
 * through callHost with the stored callback. The default operations keep the sample rate, block
 * size, current program and plugin record in fields, so each default getter returns what the
 * matching setter last stored. Subclasses must supply processFloatBlock and may override the rest.
 * AudioEffectX's dispatcher handles its own opcodes and passes every other opcode down to this
 * class's dispatchOpcode.
 */
#pragma once

#include "formats/vst2/EffectEditor.h"
#include "formats/vst2/VstOpcodes.h"
#include "formats/vst2/VstPluginRecord.h"
#include "formats/vst2/VstHeaderCheck.h"

#include <cstdint>

// The base of a VST 2 effect: owns the record handed to the host, keeps the
// host callback and answers the host's basic opcodes (0 to 24).
// The virtual operations are declared in the order hosts' wrappers rely on;
// keep that order when adding to or changing this class.
class AudioEffect
{
public:
    // The two counts are stored as given. The host callback may be null, in which case callHost
    // answers 0 to every request.
    AudioEffect (HostCallback hostCallback, int32_t programCount, int32_t parameterCount);
    // Copying is removed because the effect owns its editor pointer and hands its record to the
    // host, so a copy would share the one and produce a second record.
    AudioEffect (const AudioEffect&) = delete;
    AudioEffect& operator= (const AudioEffect&) = delete;

    virtual ~AudioEffect();
    // Handles the basic opcodes. AudioEffectX's override reaches it for every opcode outside its
    // own table, so an override that does not call down loses those opcodes.
    virtual intptr_t dispatchOpcode (int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    virtual void onOpen() {}
    virtual void onClose() {}
    virtual void onSuspend() {}
    virtual void onResume() {}
    // These two defaults only cache the value. AudioEffectX's setBlockSizeAndSampleRate writes the
    // same fields without going through them.
    virtual void setSampleRate (float newSampleRate)        { sampleRate = newSampleRate; }
    virtual void setBlockSize (int32_t newBlockSize)        { blockSize = newBlockSize; }
    // This is the only operation without a default, so every concrete effect must implement float
    // processing.
    virtual void processFloatBlock (float** inputs, float** outputs, int32_t frames) = 0;
    virtual void processDoubleBlock (double** inputs, double** outputs, int32_t frames) {}
    virtual void setParameterValue (int32_t index, float value) {}
    // The parameter defaults store nothing and read back 0.0f for every index.
    virtual float getParameterValue (int32_t index)         { return 0.0f; }
    virtual intptr_t setParameterAndNotify (int32_t index, float value);
    virtual int32_t getProgramIndex()                       { return currentProgram; }
    // The program defaults keep currentProgram, which starts at 0, and store whatever value
    // arrives.
    virtual void setProgramIndex (int32_t program)          { currentProgram = program; }
    virtual void setProgramName (const char* name) {}
    // The text defaults write an empty text into the caller's buffer through clearText rather than
    // leaving it untouched.
    virtual void getProgramName (char* text)                { clearText (text); }
    virtual void getParameterUnit (int32_t index, char* text)      { clearText (text); }
    virtual void getParameterValueText (int32_t index, char* text) { clearText (text); }
    virtual void getParameterName (int32_t index, char* text)      { clearText (text); }
    virtual int32_t getStateChunk (void** data, bool preset) { return 0; }
    virtual int32_t setStateChunk (void* data, int32_t size, bool preset) { return 0; }
    // These setters write straight into record, the structure handed to the host, so the host sees
    // each change there.
    virtual void setUniqueId (int32_t id)                   { record.uniqueId = id; }
    virtual void setInputCount (int32_t count)              { record.inputCount = count; }
    virtual void setOutputCount (int32_t count)             { record.outputCount = count; }
    // Each flag setter passes one mask to setFlag, which changes record's flags.
    virtual void setFlagBit4 (bool on)                      { setFlag (vstFlagBit4, on); }
    virtual void setFlagBit12 (bool on)                     { setFlag (vstFlagBit12, on); }
    virtual void setFlagBit5 (bool on)                      { setFlag (vstFlagBit5, on); }
    virtual void setInitialDelay (int32_t samples)          { record.initialDelay = samples; }
    // This is null until setEditor installs an editor, which is why the key and knob opcodes test
    // for null before calling it.
    virtual EffectEditor* getEditor()                       { return editor; }
    // The pointer is into this object, so it stays valid for as long as the effect exists.
    virtual VstPluginRecord* getPluginRecord()              { return &record; }
    virtual float getSampleRate()                           { return sampleRate; }
    virtual int32_t getBlockSize()                          { return blockSize; }
    virtual int32_t getHostVersion();
    virtual intptr_t getHostCurrentId();
    virtual intptr_t hostIdle();
    virtual void gainToDbText (float gain, char* text, int32_t length);
    virtual void samplesToHzText (float samples, char* text, int32_t length);
    virtual void samplesToMsText (float samples, char* text, int32_t length);
    virtual void floatToText (float value, char* text, int32_t length);
    virtual void intToText (int32_t value, char* text, int32_t length);
    virtual void processAccumulate (float** inputs, float** outputs, int32_t frames) {}
    virtual float getMeterLevel()                           { return 0.0f; }
    virtual void setFlagBit2 (bool on)                      { setFlag (vstFlagBit2, on); }
    virtual void setFlagBit1 (bool on)                      { setFlag (vstFlagBit1, on); }
    virtual void setFlagBit3 (bool on)                      { setFlag (vstFlagBit3, on); }
    virtual void setRecordValue84 (int32_t value)           { record.value84 = value; }
    virtual void setRecordValue88 (int32_t value)           { record.value88 = value; }
    virtual bool isInputConnected (int32_t index);
    virtual bool isOutputConnected (int32_t index);

    // Takes ownership of an editor, deleting the one installed before.
    void setEditor (EffectEditor* newEditor);

protected:
    // Calls the host with this effect's record; 0 when there is no host.
    intptr_t callHost (int32_t opcode, int32_t index = 0, intptr_t value = 0,
                       void* ptr = nullptr, float opt = 0.0f);

    // Every setFlagBitN setter goes through here with one of the vstFlagBit masks.
    void setFlag (int32_t mask, bool on) noexcept;
    // The text defaults share this so that an unanswered text query hands back an empty text.
    static void clearText (char* text) noexcept;

    // This may be null; callHost then answers 0.
    HostCallback hostCallback;
    EffectEditor* editor = nullptr;
    // These are the values used until the host sets a rate and block size. For example, a
    // getSampleRate before any setSampleRate returns 44100.
    float sampleRate = 44100.0f;
    int32_t blockSize = 1024;
    // These hold the counts given to the constructor.
    int32_t programCount;
    int32_t parameterCount;
    int32_t currentProgram = 0;
    // record is read by AudioEffectX for flag bit 8, which picks the category and whether onResume
    // asks for event input.
    VstPluginRecord record;
};
