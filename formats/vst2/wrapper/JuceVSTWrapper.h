#pragma once

// The VST 2 wrapper of the plug-in: our own stand-in for JUCE's VST 2
// wrapper, in the same role.  It derives from the VST 2 effect base, owns
// one JUCE audio processor for the instance's lifetime, answers the host's
// opcodes through the processor and its editor, and hands every opcode it
// does not answer itself to AudioEffectX::dispatchOpcode.

#include "formats/vst2/AudioEffectX.h"
#include "formats/vst2/wrapper/HostTimePlayHead.h"
#include "formats/vst2/wrapper/Vst2HostRecords.h"
#include "formats/wrapper/HostBlockRunner.h"
#include "formats/wrapper/HostMessageThreads.h"
#include "formats/wrapper/HostWindowEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace orq::vst2wrap
{
class JuceVSTWrapper final : public AudioEffectX,
                             private juce::AudioProcessorListener
{
public:
    // Takes ownership of the processor.
    JuceVSTWrapper (HostCallback hostCallback, std::unique_ptr<juce::AudioProcessor> processor);
    ~JuceVSTWrapper() override;

    intptr_t dispatchOpcode (int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;
    void onOpen() override;
    void onClose() override;
    void onSuspend() override;
    void onResume() override;
    void processFloatBlock (float** inputs, float** outputs, int32_t frames) override;
    void setParameterValue (int32_t index, float value) override;
    float getParameterValue (int32_t index) override;
    int32_t getProgramIndex() override;
    void setProgramIndex (int32_t program) override;
    void setProgramName (const char* name) override;
    void getProgramName (char* text) override;
    void getParameterValueText (int32_t index, char* text) override;
    void getParameterName (int32_t index, char* text) override;
    int32_t getStateChunk (void** data, bool preset) override;
    int32_t setStateChunk (void* data, int32_t size, bool preset) override;
    bool handleOpcode26 (int32_t index) override;
    bool getProgramNameAt (int32_t category, int32_t index, char* text) override;
    bool getInputProperties (int32_t index, void* properties) override;
    bool getOutputProperties (int32_t index, void* properties) override;
    bool setSpeakerLayouts (SpeakerLayout* input, SpeakerLayout* output) override;
    bool setBypassed (bool bypassed) override;
    int32_t getTailSamples() override;
    bool getEffectName (char* text) override;
    bool getVendorName (char* text) override;
    bool getProductName (char* text) override;
    int32_t getVendorVersion() override;
    intptr_t handleVendorRequest (int32_t index, intptr_t value, void* ptr, float opt) override;
    int32_t answerCapability (const char* capability) override;
    int32_t getCategory() override;

    juce::AudioProcessor& getProcessor() const noexcept     { return *processor; }
    wrapper::HostWindowEditor* getOpenEditor() const noexcept         { return editor.get(); }

    // Largest block handed to the processor; longer host blocks go in pieces.
    static constexpr int32_t maximumBlockSize = 1 << 16;

private:
    // Editor opcodes, answered here rather than through an EffectEditor.
    intptr_t answerEditorRect (void* rectOut);
    intptr_t openEditor (void* hostWindow);
    void closeEditor();
    bool createEditorIfNeeded();
    void editorSizeChanged (int width, int height);

    bool fillPinProperties (bool isInput, int32_t index, void* properties);
    bool isParameterIndex (int32_t index) const;
    bool isProgramIndex (int32_t index) const;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;

    wrapper::SharedMessageThread messageThread;
    std::unique_ptr<juce::AudioProcessor> processor;
    HostTimePlayHead playHead;
    std::unique_ptr<wrapper::HostWindowEditor> editor;
    EditorRect editorRect {};

    // Channels as the host has set them; the maximum the processor offers.
    int32_t numInputs = 0, numOutputs = 0;
    int32_t inputLayoutType = emptySpeakerLayoutType, outputLayoutType = emptySpeakerLayoutType;

    // Prepared when resumed: the host's channels gathered for the processor.
    wrapper::HostBlockRunner blocks;
    std::atomic<bool> resumed { false };
    std::atomic<bool> bypassed { false };

    juce::MemoryBlock chunk;   // the last state handed to the host
};
} // namespace orq::vst2wrap
