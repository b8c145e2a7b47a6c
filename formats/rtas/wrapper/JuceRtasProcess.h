#pragma once

#include "formats/rtas/effect/CEffectProcessMIDI.h"
#include "formats/rtas/effect/CEffectProcessRTAS.h"
#include "formats/rtas/wrapper/RtasStateChunk.h"
#include "formats/wrapper/HostBlockRunner.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace orq::wrapper::rtas
{
class JuceRtasView;

// One RTAS instance of the plug-in: owns one processor for its lifetime.
// Control 1 is the master bypass, controls 2 to 31 the processor's
// parameters; a control set by the host sets the parameter, and an edit in
// the editor reaches the host as a touch, a value and a release.  Besides
// the controls-state and MIDI chunks it keeps its own chunk with the
// processor's state and the bypass.
class JuceRtasProcess : public ::rtas::CEffectProcessMIDI,
                        public ::rtas::CEffectProcessRTAS,
                        private juce::AudioProcessorListener
{
public:
    static constexpr uint32_t kStateChunkID = orq::fourCC ("juce");
    static constexpr const char* kStateChunkName = "JUCE Settings";
    static constexpr uint32_t kMasterBypassID = orq::fourCC ("bypa");
    static constexpr const char* kMasterBypassNames = "Master Bypass\nMastrByp\nMByp\nByp";
    static constexpr int32_t kMasterBypassControl = 1;
    static constexpr int32_t kFirstParameterControl = 2;
    // The largest block processed in one piece; larger host blocks are split.
    static constexpr int kPreparedBlockSize = 1024;

    JuceRtasProcess();
    explicit JuceRtasProcess (std::unique_ptr<juce::AudioProcessor> processorToWrap);
    ~JuceRtasProcess() override;

    // The types' instance factory.
    static ::rtas::CProcess* create();

    void SetUpControls() override;
    int32_t Initialise() override;
    int32_t SetSampleRate (int32_t rate) override;
    int32_t SetControlValueInternal (int32_t control, int32_t value) override;

    // The view shows the processor's editor; its size is the editor's.
    ::rtas::IProcessView* CreateView() override;
    int32_t GetViewRect (::rtas::Rect* area) override;
    int32_t SetViewPort (::rtas::OpaqueGrafPtr* port) override;

    int32_t MeasureChunk (uint32_t chunkId, int32_t* size) override;
    int32_t FillChunk (uint32_t chunkId, ::rtas::SFicPlugInChunk* chunk) override;
    int32_t ApplyChunk (uint32_t chunkId, ::rtas::SFicPlugInChunk* chunk) override;
    int32_t CompareChunk (::rtas::SFicPlugInChunk* chunk, uint8_t* same) override;

    // The host's audio thread: the buffers of the type's channels and the
    // frame count.  Allocates nothing.
    void Render (float** inputs, float** outputs, int32_t frames) noexcept override;

    juce::AudioProcessor& getProcessor() const noexcept { return *processor; }
    // The instance's view, null while it has none.
    JuceRtasView* editorView() const noexcept;
    bool isBypassed() const noexcept { return bypassed.load (std::memory_order_relaxed); }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;

    static int32_t controlFor (int parameterIndex) noexcept { return parameterIndex + kFirstParameterControl; }
    int parameterFor (int32_t control) const noexcept;

    // The bypass and the parameter controls' values, as the chunk keeps them.
    RtasStateChunk::Contents currentContents() const;
    juce::MemoryBlock writeStateChunk() const { return RtasStateChunk::write (*processor, currentContents()); }

    // Every parameter control takes the processor's value (the stored control
    // value where it stands for that value) and the bypass its own, without
    // sending them back to the processor.
    void takeValuesFromProcessor (const RtasStateChunk::Contents& stored);
    // Throws when the processor refuses the type's channels.
    void prepare();

    std::unique_ptr<juce::AudioProcessor> processor;
    orq::wrapper::HostBlockRunner blocks;
    std::atomic<bool> bypassed { false };
    juce::MemoryBlock measuredState; // what the last measure promised the host
    int numInputs = 0, numOutputs = 0;
};
} // namespace orq::wrapper::rtas
