/*
 * Declares the extended effect whose dispatcher maps opcodes 25 to 79 onto the handle, get and set
 * operations here. Its host services call back through callHost. Each handler has a default answer
 * that the dispatcher shapes for the host, so a subclass overrides only what it supports. Speaker
 * layouts are heap blocks managed by the allocate, free and copy operations, which
 * copySpeakerLayout calls virtually. The cached rate and block size are refreshed by
 * querySampleRate and queryBlockSize, or set together by setBlockSizeAndSampleRate.
 */
#pragma once

#include "formats/vst2/AudioEffect.h"
#include "formats/vst2/SpeakerLayout.h"

// Extends AudioEffect with the operations of opcodes 25 to 79 and the host
// services.  Operations named after an opcode or a host opcode are those
// whose meaning is the host's; "operationN" ones are reached by nothing and
// only hold their place in the declaration order, which must not change.
class AudioEffectX : public AudioEffect
{
public:
    using AudioEffect::AudioEffect;

    // Handles the table's opcodes and falls back to AudioEffect::dispatchOpcode for the rest.
    intptr_t dispatchOpcode (int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;
    // The override only adds the event-input request and does not call AudioEffect::onResume.
    void onResume() override;

    // Unlike most handlers, this default answers true, so the host gets 1 for opcode 26 with any
    // index.
    virtual bool handleOpcode26 (int32_t index)                  { return true; }
    virtual bool handleOpcode27 (int32_t index, void* ptr)       { return false; }
    virtual bool handleOpcode56 (int32_t index, void* ptr)       { return false; }
    // Each passes the parameter index as the index argument and answers whether the host returned
    // non-zero.
    virtual bool beginParameterEdit (int32_t index);
    virtual bool endParameterEdit (int32_t index);
    // The dispatcher passes the opcode's value argument as category and its index as index.
    virtual bool getProgramNameAt (int32_t category, int32_t index, char* text) { return false; }
    virtual bool handleOpcode67()                                { return false; }
    virtual bool handleOpcode68()                                { return false; }
    virtual int32_t handleOpcode75 (void* ptr)                   { return 0; }
    virtual int32_t handleOpcode76 (void* ptr)                   { return 0; }
    virtual bool notifyHostChange();
    // Both ask the host and keep the cached value when the answer is not positive.
    virtual double querySampleRate();
    virtual int32_t queryBlockSize();
    virtual intptr_t hostCall18();
    virtual intptr_t hostCall19();
    virtual bool getInputProperties (int32_t index, void* properties)  { return false; }
    virtual bool getOutputProperties (int32_t index, void* properties) { return false; }
    virtual bool setSpeakerLayouts (SpeakerLayout* input, SpeakerLayout* output) { return false; }
    // The default clears each non-null output and answers false.
    virtual bool getSpeakerLayouts (SpeakerLayout** input, SpeakerLayout** output);
    virtual bool setBypassed (bool bypassed)                     { return false; }
    virtual bool handleOpcode74 (int32_t value, float opt)       { return false; }
    virtual bool handleOpcode77 (int32_t value)                  { return false; }
    virtual int32_t handleOpcode78()                             { return 0; }
    virtual int32_t handleOpcode79()                             { return 0; }
    // filter travels as the value argument, and the host's answer comes back as a pointer, which
    // is null without a host.
    virtual void* getHostTimeData (int32_t filter);
    virtual intptr_t getHostProcessingMode();
    virtual intptr_t hostCall24();
    virtual int32_t handleOpcode25 (void* ptr)                   { return 0; }
    virtual int32_t handleOpcode71()                             { return 0; }
    virtual int32_t handleOpcode72()                             { return 0; }
    virtual bool handleOpcode41 (void* ptr)                      { return false; }
    // The default echoes its argument, so a value of 5 is answered with 5.
    virtual int32_t handleOpcode73 (int32_t value)               { return value; }
    virtual bool hostCall32 (void* ptr);
    virtual bool hostCall33 (void* ptr);
    virtual intptr_t hostCall34();
    virtual intptr_t hostCall35 (int32_t index, intptr_t value, void* ptr, float opt);
    // The capability text is handed to the host as ptr; the answer is true when the host returns
    // non-zero.
    virtual bool askHostCapability (const char* capability);
    virtual intptr_t hostCall38();
    // Flag bit 8 changes both getCategory's answer and whether onResume asks for event input.
    virtual void setFlagBit8 (bool on)                           { setFlag (vstFlagBit8, on); }
    virtual void setFlagBit9 (bool on)                           { setFlag (vstFlagBit9, on); }
    virtual int32_t getTailSamples()                             { return 0; }
    virtual intptr_t hostCall41();
    virtual bool getEffectName (char* text)                      { return false; }
    virtual bool getVendorName (char* text)                      { return false; }
    virtual bool getProductName (char* text)                     { return false; }
    virtual int32_t getVendorVersion()                           { return 0; }
    virtual intptr_t handleVendorRequest (int32_t index, intptr_t value, void* ptr, float opt) { return 0; }
    virtual int32_t answerCapability (const char* capability)    { return 0; }
    // The host receives 2400 through asS32 unless this is overridden.
    virtual int32_t getVersionNumber()                           { return 2400; }
    virtual int32_t getCategory();
    virtual int32_t handleOpcode62 (int32_t index, void* ptr)    { return 0; }
    // The default is -1 rather than 0, and asS32 keeps the sign, so the host receives -1.
    virtual int32_t handleOpcode63 (int32_t index, void* ptr)    { return -1; }
    virtual int32_t handleOpcode64 (int32_t index, void* ptr)    { return 0; }
    virtual bool handleOpcode65 (int32_t index)                  { return false; }
    virtual bool handleOpcode66 (int32_t index, void* ptr)       { return false; }
    virtual bool notifyHostDisplayChanged();
    virtual bool resizeHostWindow (int32_t width, int32_t height);
    virtual bool hostCall45 (void* ptr);
    virtual bool hostCall46 (void* ptr);
    virtual int32_t handleOpcode70 (void* ptr)                   { return 0; }
    // The default allocate frees any block already in the slot first, so an occupied slot is not
    // leaked.
    virtual bool allocateSpeakerLayout (SpeakerLayout** layout, int32_t count);
    virtual bool freeSpeakerLayout (SpeakerLayout** layout);
    // Copies one entry with its name limited to 63 characters. copySpeakerLayout calls it once per
    // entry.
    virtual bool copySpeakerEntry (SpeakerEntry* destination, const SpeakerEntry* source);
    // Answers true without copying when *layout already is source.
    virtual bool copySpeakerLayout (SpeakerLayout** layout, const SpeakerLayout* source);
    // The uint8_t parameter limits the index sent to the host to 0 through 255.
    virtual bool hostCall26 (void* ptr, int32_t value, uint8_t index);
    virtual bool hostCall27 (void* ptr, int32_t value);
    virtual bool hostCall25 (void* ptr, int32_t value, int32_t index);
    virtual bool hostCall28();
    virtual bool hostCall29();
    virtual bool handleOpcode38 (void* ptr, int32_t value, bool flag) { return false; }
    virtual bool handleOpcode39 (void* ptr, int32_t value)       { return false; }
    virtual bool handleOpcode40 (void* ptr, int32_t value)       { return false; }
    virtual int32_t operation122()                               { return 0; }
    virtual int32_t operation123()                               { return 0; }
    // Passes value to the host's event-input request; onResume calls it with 1.
    virtual intptr_t announceEventInput (int32_t value);
    virtual intptr_t hostCall10 (int32_t value);
    virtual intptr_t hostCall11();
    virtual intptr_t hostCall12();
    virtual int32_t operation128()                               { return 1; }
    virtual bool operation129()                                  { return false; }
    virtual bool hostCall14();
    virtual intptr_t hostCall20();
    virtual intptr_t hostCall21();
    virtual void operation133() {}
    virtual void operation134() {}
    virtual intptr_t hostCall22();
    virtual void setFlagBit10 (bool on)                          { setFlag (vstFlagBit10, on); }
    virtual void setFlagBit11 (bool on)                          { setFlag (vstFlagBit11, on); }
    virtual int32_t operation138()                               { return 0; }
    virtual int32_t operation139()                               { return 0; }
    // opt is passed as the float argument, with index, value and ptr all zero.
    virtual intptr_t hostCall30 (float opt);
    virtual intptr_t hostCall49();
    virtual intptr_t hostCall31();
    virtual intptr_t hostCall39 (void* ptr);
    virtual bool hostCall40 (void* ptr);
    // Sets both cached fields at once without calling the virtual setters.
    virtual void setBlockSizeAndSampleRate (int32_t newBlockSize, float newSampleRate);
    virtual bool operation146()                                  { return false; }
    virtual int32_t operation147()                               { return 0; }
    virtual bool operation148()                                  { return false; }
    virtual int32_t operation149()                               { return 0; }
    virtual bool operation150()                                  { return false; }
    virtual bool hostCall48 (void* ptr);
};
