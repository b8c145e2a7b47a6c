/*
 * Effects and an editor for the VST2 tests. CallLog records each call as a string like `name(a,b)`
 * and returns a value the test sets beforehand. PlainEffect is AudioEffectX with its defaults, a
 * silent block process and callHost made public. RecordingEditor and RecordingEffect override
 * their bases' virtual methods to log each call and turn the test's answer into the method's
 * return type. A test sets `answer`, drives a dispatcher, then compares `calls` or `lastCall()`
 * with the expected strings.
 */
#pragma once

// Effects and an editor for the tests: the recording ones log every
// operation the dispatchers reach, with its arguments, and answer with a
// value the test sets.

#include "formats/vst2/AudioEffectX.h"

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace vst2test
{
// A pointer the tests pass as ptr; logged as "ptr".
inline void* const testPtr = reinterpret_cast<void*> (uintptr_t (0xabc0));

// Pointers are logged by what they are, not what they point to.
template <typename T>
void describe (std::ostream& out, const T& v)
{
    // Pointers print only as "ptr", "null" or "other", so `char*` text arguments never log their
    // contents. uint8_t prints as a number rather than a character. Everything else uses the
    // stream's own formatting, so 44100.0f prints as "44100".
    if constexpr (std::is_pointer_v<T>)
        out << (v == testPtr ? "ptr" : v == nullptr ? "null" : "other");
    else if constexpr (std::is_same_v<T, bool>)
        out << (v ? "true" : "false");
    else if constexpr (std::is_same_v<T, uint8_t>)
        out << int (v);
    else
        out << v;
}

// Shared by the recording classes. The log grows for the object's lifetime until a test clears
// `calls`.
class CallLog
{
public:
    // Each entry is the name plus its arguments in parentheses, comma-separated with no spaces,
    // for example "setParameterValue(2,0.5)".
    std::vector<std::string> calls;
    // Returned by every logged call. Overrides convert it, so 0 reads as false and any other value
    // as true.
    intptr_t answer = 0;

    // Takes its arguments by const reference and only formats them, so it never changes what the
    // caller passes.
    template <typename... Args>
    intptr_t log (const char* name, const Args&... args)
    {
        std::ostringstream out;
        out << name << '(';
        // The fold writes the separator before each argument and then sets it to a comma, so no
        // comma comes first. With no arguments the fold is empty and the separator goes unused,
        // which is why it is marked maybe_unused.
        [[maybe_unused]] const char* separator = "";
        ((out << separator, describe (out, args), separator = ","), ...);
        out << ')';
        calls.push_back (out.str());
        // The same `answer` comes back for every call until the test changes it.
        return answer;
    }

    // Gives an empty string when nothing has been logged yet.
    std::string lastCall() const { return calls.empty() ? std::string() : calls.back(); }
};

// The smallest effect: everything else is the base classes' default.
class PlainEffect : public AudioEffectX
{
public:
    // The defaults give 11 programs and 30 parameters. RecordingEffect uses the same counts.
    explicit PlainEffect (HostCallback callback = nullptr, int32_t programs = 11, int32_t parameters = 30)
        : AudioEffectX (callback, programs, parameters) {}

    // Leaves the output buffers untouched.
    void processFloatBlock (float**, float**, int32_t) override {}

    using AudioEffect::callHost;
};

// Each bool method returns whether `answer` is nonzero. close and idle only log.
class RecordingEditor : public EffectEditor, public CallLog
{
public:
    bool getRect (void* rect) override           { return log ("getRect", rect) != 0; }
    bool open (void* parent) override            { return log ("open", parent) != 0; }
    void close() override                        { log ("close"); }
    void idle() override                         { log ("idle"); }
    // Logs the key's three fields in the order character, key code, modifiers.
    bool onKeyDown (EditorKeyRecord& key) override
    {
        return log ("onKeyDown", key.character, key.keyCode, key.modifiers) != 0;
    }
    bool onKeyUp (EditorKeyRecord& key) override
    {
        return log ("onKeyUp", key.character, key.keyCode, key.modifiers) != 0;
    }
    bool setKnobMode (int32_t mode) override     { return log ("setKnobMode", mode) != 0; }
};

class RecordingEffect : public AudioEffectX, public CallLog
{
public:
    // A null host callback by default, so the effect works with no host attached.
    explicit RecordingEffect (HostCallback callback = nullptr) : AudioEffectX (callback, 11, 30) {}

    // The plain overload serves methods with no arguments. The template covers the rest.
    bool logBool (const char* name) { return log (name) != 0; }
    template <typename... Args> bool logBool (const char* name, const Args&... args) { return log (name, args...) != 0; }
    // Narrows the intptr_t answer to int32_t. The narrowing matters only for answers outside the
    // 32-bit range.
    template <typename... Args> int32_t logS32 (const char* name, const Args&... args) { return int32_t (log (name, args...)); }

    // AudioEffect
    void onOpen() override                                   { log ("onOpen"); }
    void onClose() override                                  { log ("onClose"); }
    void onSuspend() override                                { log ("onSuspend"); }
    void onResume() override                                 { log ("onResume"); }
    void setSampleRate (float rate) override                 { log ("setSampleRate", rate); }
    void setBlockSize (int32_t size) override                { log ("setBlockSize", size); }
    void processFloatBlock (float** in, float** out, int32_t frames) override { log ("processFloatBlock", in, out, frames); }
    void processDoubleBlock (double** in, double** out, int32_t frames) override { log ("processDoubleBlock", in, out, frames); }
    void setParameterValue (int32_t index, float value) override { log ("setParameterValue", index, value); }
    // Converts the integer answer to float, so answer 1 reads back as 1.0f. A fractional value
    // cannot be set this way.
    float getParameterValue (int32_t index) override         { return float (log ("getParameterValue", index)); }
    int32_t getProgramIndex() override                       { return logS32 ("getProgramIndex"); }
    void setProgramIndex (int32_t program) override          { log ("setProgramIndex", program); }
    void setProgramName (const char* name) override          { log ("setProgramName", name); }
    void getProgramName (char* text) override                { log ("getProgramName", text); }
    void getParameterUnit (int32_t index, char* text) override      { log ("getParameterUnit", index, text); }
    void getParameterValueText (int32_t index, char* text) override { log ("getParameterValueText", index, text); }
    void getParameterName (int32_t index, char* text) override      { log ("getParameterName", index, text); }
    // `data` is logged by pointer identity. The answer becomes the chunk size the dispatcher sees.
    int32_t getStateChunk (void** data, bool preset) override { return logS32 ("getStateChunk", data, preset); }
    int32_t setStateChunk (void* data, int32_t size, bool preset) override { return logS32 ("setStateChunk", data, size, preset); }
    void processAccumulate (float** in, float** out, int32_t frames) override { log ("processAccumulate", in, out, frames); }

    // AudioEffectX
    bool handleOpcode26 (int32_t index) override             { return logBool ("handleOpcode26", index); }
    bool handleOpcode27 (int32_t index, void* ptr) override  { return logBool ("handleOpcode27", index, ptr); }
    bool handleOpcode56 (int32_t index, void* ptr) override  { return logBool ("handleOpcode56", index, ptr); }
    bool getProgramNameAt (int32_t category, int32_t index, char* text) override { return logBool ("getProgramNameAt", category, index, text); }
    bool handleOpcode67() override                           { return logBool ("handleOpcode67"); }
    bool handleOpcode68() override                           { return logBool ("handleOpcode68"); }
    int32_t handleOpcode75 (void* ptr) override              { return logS32 ("handleOpcode75", ptr); }
    int32_t handleOpcode76 (void* ptr) override              { return logS32 ("handleOpcode76", ptr); }
    bool getInputProperties (int32_t index, void* p) override  { return logBool ("getInputProperties", index, p); }
    bool getOutputProperties (int32_t index, void* p) override { return logBool ("getOutputProperties", index, p); }
    bool setSpeakerLayouts (SpeakerLayout* in, SpeakerLayout* out) override { return logBool ("setSpeakerLayouts", in, out); }
    bool getSpeakerLayouts (SpeakerLayout** in, SpeakerLayout** out) override { return logBool ("getSpeakerLayouts", in, out); }
    bool setBypassed (bool bypassed) override                { return logBool ("setBypassed", bypassed); }
    bool handleOpcode74 (int32_t value, float opt) override  { return logBool ("handleOpcode74", value, opt); }
    bool handleOpcode77 (int32_t value) override             { return logBool ("handleOpcode77", value); }
    int32_t handleOpcode78() override                        { return logS32 ("handleOpcode78"); }
    int32_t handleOpcode79() override                        { return logS32 ("handleOpcode79"); }
    int32_t handleOpcode25 (void* ptr) override              { return logS32 ("handleOpcode25", ptr); }
    int32_t handleOpcode71() override                        { return logS32 ("handleOpcode71"); }
    int32_t handleOpcode72() override                        { return logS32 ("handleOpcode72"); }
    bool handleOpcode41 (void* ptr) override                 { return logBool ("handleOpcode41", ptr); }
    int32_t handleOpcode73 (int32_t value) override          { return logS32 ("handleOpcode73", value); }
    int32_t getTailSamples() override                        { return logS32 ("getTailSamples"); }
    bool getEffectName (char* text) override                 { return logBool ("getEffectName", text); }
    bool getVendorName (char* text) override                 { return logBool ("getVendorName", text); }
    bool getProductName (char* text) override                { return logBool ("getProductName", text); }
    int32_t getVendorVersion() override                      { return logS32 ("getVendorVersion"); }
    // Returns the full intptr_t answer without narrowing, and logs the float `opt` with default
    // stream formatting.
    intptr_t handleVendorRequest (int32_t index, intptr_t value, void* ptr, float opt) override { return log ("handleVendorRequest", index, value, ptr, opt); }
    int32_t answerCapability (const char* text) override     { return logS32 ("answerCapability", text); }
    int32_t getVersionNumber() override                      { return logS32 ("getVersionNumber"); }
    int32_t getCategory() override                           { return logS32 ("getCategory"); }
    int32_t handleOpcode62 (int32_t index, void* ptr) override { return logS32 ("handleOpcode62", index, ptr); }
    int32_t handleOpcode63 (int32_t index, void* ptr) override { return logS32 ("handleOpcode63", index, ptr); }
    int32_t handleOpcode64 (int32_t index, void* ptr) override { return logS32 ("handleOpcode64", index, ptr); }
    bool handleOpcode65 (int32_t index) override             { return logBool ("handleOpcode65", index); }
    bool handleOpcode66 (int32_t index, void* ptr) override  { return logBool ("handleOpcode66", index, ptr); }
    int32_t handleOpcode70 (void* ptr) override              { return logS32 ("handleOpcode70", ptr); }
    bool handleOpcode38 (void* ptr, int32_t value, bool flag) override { return logBool ("handleOpcode38", ptr, value, flag); }
    bool handleOpcode39 (void* ptr, int32_t value) override  { return logBool ("handleOpcode39", ptr, value); }
    bool handleOpcode40 (void* ptr, int32_t value) override  { return logBool ("handleOpcode40", ptr, value); }
};
} // namespace vst2test
