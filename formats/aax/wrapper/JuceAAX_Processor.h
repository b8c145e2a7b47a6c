#pragma once

// The AAX effect-parameters object of the plug-in: our own stand-in for
// JUCE's AAX processor class, in the same role.  It derives from the AAX
// support library's effect-parameters base, owns one JUCE audio processor
// for the instance's lifetime, offers the processor's parameters (and a
// master bypass) to the host, keeps the processor's own state as a second
// chunk beside the controls-state chunk, and runs the processor from the
// processing callback.

#include "formats/aax/AAX_CEffectParameters.h"
#include "formats/aax/wrapper/AaxMessageThread.h"
#include "formats/aax/wrapper/AaxTransportPlayHead.h"
#include "formats/wrapper/HostBlockRunner.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace orq::aaxwrap
{
class JuceAAX_Processor final : public AAX_CEffectParameters,
                                private juce::AudioProcessorListener
{
public:
    // The processor's own state: a chunk of the wrapper's, after the base's.
    static constexpr AAX_CTypeID processorStateChunkID = orq::fourCC ("juce");

    // Largest block handed to the processor; longer host blocks go in pieces.
    static constexpr int32_t maximumBlockSize = 1024;

    // Takes ownership of the processor.
    explicit JuceAAX_Processor (std::unique_ptr<juce::AudioProcessor> processor);
    ~JuceAAX_Processor() override;

    AAX_Result ReceiveNotification (uint32_t type, const void* data, uint32_t size) override;
    AAX_Result QueryParameterName (AAX_CParamID id, AAX_IString* outName) override;
    AAX_Result QueryParameterNameFitting (AAX_CParamID id, AAX_IString* outName, int32_t maxLength) override;
    AAX_Result QueryParameterDefault (AAX_CParamID id, double* outValue) override;
    AAX_Result FormatParameterNormalized (AAX_CParamID id, double value, AAX_IString* outText,
                                          int32_t maxLength) override;
    AAX_Result QueryParameterNormalized (AAX_CParamID id, double* outValue) override;
    AAX_Result AssignParameterNormalized (AAX_CParamID id, double value) override;
    AAX_Result OffsetParameterNormalized (AAX_CParamID id, double delta) override;
    AAX_Result ApplyParameterNormalized (AAX_CParamID id, double value) override;
    AAX_Result FillFieldDefaults (AAX_CFieldIndex field, void* data, uint32_t size) override;
    AAX_Result GetChunkCount (int32_t* outCount) override;
    AAX_Result GetChunkIdentifier (int32_t index, AAX_CTypeID* outChunkId) override;
    AAX_Result MeasureChunk (AAX_CTypeID chunkId, int32_t* outSize) override;
    AAX_Result FillChunk (AAX_CTypeID chunkId, AAX_SChunkBuffer* chunk) override;
    AAX_Result ApplyChunk (AAX_CTypeID chunkId, const AAX_SChunkBuffer* chunk) override;
    AAX_Result OnEffectStartUp() override;

    // One block from the processing callback (the host's audio thread).
    void process (float* const* inputs, float* const* outputs, int32_t frames, bool bypass) noexcept;

    juce::AudioProcessor& getProcessor() const noexcept { return *processor; }

    // The host's identifier of processor parameter i: its index as decimal text.
    static juce::String identifierFor (int parameterIndex);

private:
    // The processor parameter an identifier names (it must be registered), or -1.
    int processorIndexOf (AAX_CParamID id) const;

    bool prepareProcessor();
    void addParameters();
    // Brings the host's parameters in line with the processor's values.
    void publishProcessorValues();

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;

    AaxMessageThread messageThread;
    std::unique_ptr<juce::AudioProcessor> processor;
    AaxTransportPlayHead playHead;

    // Channels and rate as the host set them up at start-up.
    int numInputs = 0, numOutputs = 0;
    double sampleRate = 0.0;

    // Prepared at start-up: the host's channels gathered for the processor.
    wrapper::HostBlockRunner blocks;
    std::atomic<bool> prepared { false };

    // The processor's state between MeasureChunk and FillChunk.
    juce::MemoryBlock measuredState;
    bool stateMeasured = false;
};
} // namespace orq::aaxwrap
