/*
 * Wraps a JUCE processor as the AAX effect-parameters object. Start-up picks the channel layout
 * from the host's stem formats, prepares the processor, and registers one host parameter per
 * processor parameter plus a master bypass. Host parameter IDs are the processor indices as
 * decimal text, which processorIndexOf maps back; calls for other IDs go to the base. Values flow
 * both ways: host assignments set the processor at once, while listener callbacks send the
 * editor's changes to the host as automation. Processor state travels as an extra chunk after the
 * base's chunks, measured first and then filled.
 */
#include "formats/aax/wrapper/JuceAAX_Processor.h"

#include "config/PluginIdentity.h"
#include "formats/wrapper/WrapperProcessor.h"
#include "formats/aax/AAX_CBinaryDisplayDelegate.h"
#include "formats/aax/AAX_CBinaryTaperDelegate.h"
#include "formats/aax/AAX_CLinearTaperDelegate.h"
#include "formats/aax/AAX_CNumberDisplayDelegate.h"
#include "formats/aax/AAX_CPacketHandler.h"
#include "formats/aax/AAX_CParameter.h"
#include "formats/aax/AAX_Description.h"
#include "formats/aax/AAX_Numbers.h"
#include "formats/aax/wrapper/AaxAlgorithm.h"

#include <cmath>
#include <cstring>
#include <limits>

// The processor offers the framework's index-based parameter interface.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace orq::aaxwrap
{
namespace
{
namespace Identity = BrastowORQ::Identity;

// Longest parameter name the host is given.
constexpr int parameterNameLength = 31;
// Characters of a parameter's short name.
constexpr int shortNameLength = 4;
// Processor parameters with more steps than this are continuous to the host.
constexpr int continuousStepCount = 1000;
// Values passed to AssignKind and AssignOrientation.
constexpr int32_t kindDiscrete = 0, kindContinuous = 1;
constexpr int32_t orientationDefault = 0, orientationInverted = 19;

// The layout whose stem formats the host answered; null for one not offered.
const Identity::ChannelLayout* layoutForStemFormats (int32_t inputFormat, int32_t outputFormat)
{
    // Both stem formats must match, and the first matching entry in channelLayouts wins.
    for (const auto& layout : Identity::channelLayouts)
        if (AAX_StemFormatForChannels (layout.inputs) == inputFormat
            && AAX_StemFormatForChannels (layout.outputs) == outputFormat)
            return &layout;
    return nullptr;
}
} // namespace

// The play head's callbacks read transport and sampleRate at call time, so later changes to either
// reach it.
JuceAAX_Processor::JuceAAX_Processor (std::unique_ptr<juce::AudioProcessor> processorToOwn)
    : processor (std::move (processorToOwn)),
      playHead ([this] { return static_cast<AAX_ITransport*> (transport.get()); }, [this] { return sampleRate; })
{
    processor->setPlayHead (&playHead);
    processor->addListener (this);
}

JuceAAX_Processor::~JuceAAX_Processor()
{
    {
        // Resources are released while holding the processor's callback lock, as in
        // prepareProcessor; the exchange makes the release happen at most once.
        const juce::ScopedLock lock (processor->getCallbackLock());
        if (prepared.exchange (false))
            processor->releaseResources();
    }
    // The listener and the play head are detached before the processor goes, since both point back
    // into this object.
    processor->removeListener (this);
    processor->setPlayHead (nullptr);
    processor.reset();
}

juce::String JuceAAX_Processor::identifierFor (int parameterIndex)
{
    // Index 12 becomes the ID "12"; processorIndexOf reverses this mapping.
    return juce::String (parameterIndex);
}

int JuceAAX_Processor::processorIndexOf (AAX_CParamID id) const
{
    // Only registered identifiers count, so only the canonical decimal texts pass.
    if (id == nullptr || *id == 0 || std::strcmp (id, kMasterBypassID) == 0
        || parameterRegistry.FindParameter (id) == nullptr)
        return -1;

    // Parses decimal digits with an overflow guard: any non-digit, or a value about to exceed int,
    // gives -1. For "12" the index goes to 1, then 12, and is kept only if below
    // getNumParameters().
    int index = 0;
    for (const char* c = id; *c != 0; ++c)
    {
        if (*c < '0' || *c > '9' || index > std::numeric_limits<int>::max() / 10 - 1)
            return -1;
        index = index * 10 + (*c - '0');
    }
    return index < processor->getNumParameters() ? index : -1;
}

//==============================================================================
AAX_Result JuceAAX_Processor::OnEffectStartUp()
{
    // A layout the effect did not describe, or the processor refuses, cannot be run.
    if (! prepareProcessor())
        return kAAXErrUnimplemented;

    // Parameters are registered only after a successful preparation.
    addParameters();
    return AAX_SUCCESS;
}

bool JuceAAX_Processor::prepareProcessor()
{
    double rate = 0.0;
    // A missing controller, a failed query, or a non-finite or non-positive rate falls back to
    // 44100.
    if (controller == nullptr || controller->GetSampleRate (&rate) != AAX_SUCCESS || ! std::isfinite (rate) || rate <= 0.0)
        rate = 44100.0;

    // Without the host's answer the first layout stands.
    const auto* layout = &Identity::channelLayouts[0];
    int32_t inputFormat = 0, outputFormat = 0;
    // If both stem queries succeed but match no layout, layout becomes null, and preparation fails
    // after releasing any earlier preparation.
    if (controller != nullptr && controller->GetInputStemFormat (&inputFormat) == AAX_SUCCESS
        && controller->GetOutputStemFormat (&outputFormat) == AAX_SUCCESS)
        layout = layoutForStemFormats (inputFormat, outputFormat);

    const juce::ScopedLock lock (processor->getCallbackLock());

    // Any earlier preparation is released first, so a repeated start-up prepares again from
    // scratch.
    if (prepared.exchange (false))
        processor->releaseResources();

    if (layout == nullptr)
        return false;

    numInputs = layout->inputs;
    numOutputs = layout->outputs;
    sampleRate = rate;

    // A layout the processor refuses cannot be run either.
    if (! orq::wrapper::setMainBuses (*processor, numInputs, numOutputs, sampleRate, maximumBlockSize))
        return false;

    // Everything processing needs is allocated here, off the audio thread.
    blocks.prepare (numInputs, numOutputs, maximumBlockSize);
    processor->prepareToPlay (sampleRate, maximumBlockSize);

    if (controller != nullptr)
        controller->SetSignalLatency (processor->getLatencySamples());

    // prepared is set last, so process only clears the outputs until the processor is fully ready.
    prepared = true;
    return true;
}

void JuceAAX_Processor::addParameters()
{
    for (int i = 0; i < processor->getNumParameters(); ++i)
    {
        const auto steps = processor->getParameterNumSteps (i);
        // Every host parameter is a float on a linear 0 to 1 taper, matching the processor's
        // normalised values, and its ID is the index text.
        auto parameter = std::make_unique<AAX_CParameter<float>> (identifierFor (i).toRawUTF8(),
                                                                  processor->getParameterName (i).toRawUTF8(),
                                                                  processor->getParameterDefaultValue (i),
                                                                  AAX_CLinearTaperDelegate<float, 0> (0.0f, 1.0f),
                                                                  AAX_CNumberDisplayDelegate<float, 3, 0>(),
                                                                  processor->isParameterAutomatable (i));
        parameter->AddShortName (processor->getParameterName (i, shortNameLength).toRawUTF8());
        parameter->AssignStepCount (steps);
        // A parameter with 1000 steps is discrete to the host, while one with 1001 is continuous.
        parameter->AssignKind (steps > continuousStepCount ? kindContinuous : kindDiscrete);
        parameter->AssignOrientation (processor->isParameterOrientationInverted (i) ? orientationInverted
                                                                                    : orientationDefault);
        // The registry keeps the parameter only when the add succeeds; otherwise the unique_ptr
        // deletes it.
        if (parameterRegistry.AddParameter (parameter.get()))
            parameter.release();
    }

    auto bypass = std::make_unique<AAX_CParameter<bool>> (kMasterBypassID, "Master Bypass", false,
                                                          AAX_CBinaryTaperDelegate<bool>(),
                                                          AAX_CBinaryDisplayDelegate<bool> ("bypass", "on"), true);
    bypass->AssignStepCount (2);
    bypass->AssignKind (kindDiscrete);
    if (parameterRegistry.AddParameter (bypass.get()))
        bypass.release();

    // Bypass values reach the algorithm's bypassPort as single-value packets keyed by the master
    // bypass ID.
    packetDispatcher.RegisterPacket (kMasterBypassID, bypassPort,
                                     AAX_CPacketHandler<AAX_CPacketDispatcher> (&packetDispatcher,
                                                                                &AAX_CPacketDispatcher::GenerateSingleValuePacket));
}

//==============================================================================
void JuceAAX_Processor::process (float* const* inputs, float* const* outputs, int32_t frames, bool bypass) noexcept
{
    // Not started up: nothing to run the processor with.
    if (! prepared)
        wrapper::HostBlockRunner::clearOutputs (outputs, numOutputs, frames);
    else
        blocks.run (*processor, inputs, outputs, frames, bypass);
}

//==============================================================================
AAX_Result JuceAAX_Processor::ReceiveNotification (uint32_t type, const void* data, uint32_t size)
{
    // The processor takes none of the host's notifications; the base keeps preview.
    return AAX_CEffectParameters::ReceiveNotification (type, data, size);
}

// IDs that are not processor indices, such as the master bypass, and null outputs are answered by
// the base.
AAX_Result JuceAAX_Processor::QueryParameterName (AAX_CParamID id, AAX_IString* outName)
{
    const int index = processorIndexOf (id);
    if (index < 0 || outName == nullptr)
        return AAX_CEffectParameters::QueryParameterName (id, outName);

    // Names are cut to 31 characters.
    outName->AssignText (processor->getParameterName (index, parameterNameLength).toRawUTF8());
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::QueryParameterNameFitting (AAX_CParamID id, AAX_IString* outName, int32_t maxLength)
{
    const int index = processorIndexOf (id);
    if (index < 0 || outName == nullptr)
        return AAX_CEffectParameters::QueryParameterNameFitting (id, outName, maxLength);

    // A negative maxLength is treated as 0.
    outName->AssignText (processor->getParameterName (index, std::max (0, int (maxLength))).toRawUTF8());
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::QueryParameterDefault (AAX_CParamID id, double* outValue)
{
    const int index = processorIndexOf (id);
    if (index < 0 || outValue == nullptr)
        return AAX_CEffectParameters::QueryParameterDefault (id, outValue);

    *outValue = processor->getParameterDefaultValue (index);
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::FormatParameterNormalized (AAX_CParamID id, double value, AAX_IString* outText,
                                                         int32_t maxLength)
{
    // The processor can only describe its current value, and says nothing
    // where it has no text; the number display formats the value then.
    const int index = processorIndexOf (id);
    // The processor supplies text only when the queried value equals its current value as a float;
    // for any other value, or for empty text, the base formats the number.
    if (index >= 0 && outText != nullptr && float (value) == processor->getParameter (index))
    {
        const auto text = processor->getParameterText (index, std::max (0, int (maxLength)));
        if (text.isNotEmpty())
        {
            outText->AssignText (text.toRawUTF8());
            return AAX_SUCCESS;
        }
    }
    return AAX_CEffectParameters::FormatParameterNormalized (id, value, outText, maxLength);
}

AAX_Result JuceAAX_Processor::QueryParameterNormalized (AAX_CParamID id, double* outValue)
{
    const int index = processorIndexOf (id);
    if (index < 0 || outValue == nullptr)
        return AAX_CEffectParameters::QueryParameterNormalized (id, outValue);

    *outValue = processor->getParameter (index);
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::AssignParameterNormalized (AAX_CParamID id, double value)
{
    // The processor takes the value at once; the host is asked to take it
    // over, and hands it back through ApplyParameterNormalized.
    if (const int index = processorIndexOf (id); index >= 0)
        processor->setParameter (index, float (value));

    // The base receives every assignment, including those for bypass and for unknown IDs.
    return AAX_CEffectParameters::AssignParameterNormalized (id, value);
}

AAX_Result JuceAAX_Processor::OffsetParameterNormalized (AAX_CParamID id, double delta)
{
    const int index = processorIndexOf (id);
    if (index < 0)
        return AAX_CEffectParameters::OffsetParameterNormalized (id, delta);

    // Offsets from the processor's current value and clamps to 0..1, so 0.9 plus 0.2 assigns 1.0.
    return AssignParameterNormalized (id, AAX_Clamp (double (processor->getParameter (index)) + delta, 0.0, 1.0));
}

AAX_Result JuceAAX_Processor::ApplyParameterNormalized (AAX_CParamID id, double value)
{
    // The base applies the value first, and the processor is touched only when that succeeds.
    const auto result = AAX_CEffectParameters::ApplyParameterNormalized (id, value);

    // The value the processor already holds is not set again (a stored
    // value would otherwise be converted once more).
    if (const int index = processorIndexOf (id); result == AAX_SUCCESS && index >= 0)
        if (const float newValue = float (value); ! (newValue == processor->getParameter (index)))
            processor->setParameter (index, newValue);

    return result;
}

AAX_Result JuceAAX_Processor::FillFieldDefaults (AAX_CFieldIndex field, void* data, uint32_t size)
{
    const auto cleared = AAX_CEffectParameters::FillFieldDefaults (field, data, size);
    // Only the private-data field gets this object's pointer; other fields keep the base's
    // defaults.
    if (field != instanceField || cleared != AAX_SUCCESS)
        return cleared;

    // Too small to name this effect: the processing callback then skips the context.
    if (data == nullptr || size < sizeof (AlgorithmInstance))
        return kAAXErrNullObject;

    // The record carries this pointer so the processing callback can find the effect.
    const AlgorithmInstance instance { this };
    std::memcpy (data, &instance, sizeof (instance));
    return AAX_SUCCESS;
}

//==============================================================================
AAX_Result JuceAAX_Processor::GetChunkCount (int32_t* outCount)
{
    // One chunk is added after the base's chunks: if the base reports 1, the count becomes 2, and
    // index 1 is the processor state.
    const auto result = AAX_CEffectParameters::GetChunkCount (outCount);
    if (result == AAX_SUCCESS)
        ++*outCount;
    return result;
}

AAX_Result JuceAAX_Processor::GetChunkIdentifier (int32_t index, AAX_CTypeID* outChunkId)
{
    int32_t baseCount = 0;
    // The extra chunk sits at index baseCount, just after the base's own chunks.
    if (outChunkId != nullptr && AAX_CEffectParameters::GetChunkCount (&baseCount) == AAX_SUCCESS && index == baseCount)
    {
        *outChunkId = processorStateChunkID;
        return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::GetChunkIdentifier (index, outChunkId);
}

AAX_Result JuceAAX_Processor::MeasureChunk (AAX_CTypeID chunkId, int32_t* outSize)
{
    if (outSize == nullptr)
        return kAAXErrNullObject;

    if (chunkId == kControlsStateChunkID)
    {
        // The controls-state chunk is rebuilt, and its size is kept in chunkSize.
        BuildControlsChunk();
        chunkSize = chunkParser.GetChunkDataSize();
        *outSize = chunkSize;
        return AAX_SUCCESS;
    }

    if (chunkId != processorStateChunkID)
        return AAX_CEffectParameters::MeasureChunk (chunkId, outSize);

    // The state is cached here so that FillChunk copies exactly the bytes the host sized.
    // stateMeasured records whether those bytes fit.
    measuredState.reset();
    processor->getStateInformation (measuredState);

    // The host's record holds a 32-bit size after its header.
    stateMeasured = measuredState.getSize() <= size_t (std::numeric_limits<int32_t>::max() - kAAXChunkHeaderSize);
    *outSize = stateMeasured ? int32_t (measuredState.getSize()) : 0;
    return stateMeasured ? AAX_SUCCESS : kAAXErrChunkSize;
}

AAX_Result JuceAAX_Processor::FillChunk (AAX_CTypeID chunkId, AAX_SChunkBuffer* chunk)
{
    if (chunkId != processorStateChunkID)
        return AAX_CEffectParameters::FillChunk (chunkId, chunk);

    if (chunk == nullptr)
        return kAAXErrNullObject;

    // The host's record was sized by the measurement; nothing else fits it.
    if (! stateMeasured)
        return kAAXErrChunkSize;

    // Copies the cached bytes. Clearing stateMeasured makes a second fill without a new
    // measurement fail.
    chunk->fSize = int32_t (measuredState.getSize());
    if (! measuredState.isEmpty())
        std::memcpy (AAX_ChunkData (chunk), measuredState.getData(), measuredState.getSize());
    stateMeasured = false;
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::ApplyChunk (AAX_CTypeID chunkId, const AAX_SChunkBuffer* chunk)
{
    if (chunkId != processorStateChunkID)
        return AAX_CEffectParameters::ApplyChunk (chunkId, chunk);

    if (chunk == nullptr)
        return kAAXErrNullObject;
    // A state the processor refuses changes nothing and is reported as such.
    if (chunk->fSize <= 0
        || ! orq::wrapper::restoreProcessorState (*processor, AAX_ChunkData (chunk), chunk->fSize, false))
        return kAAXErrChunkSize;

    // Otherwise the host's parameters, and the controls-state chunk saved
    // from them, would keep the values from before.
    publishProcessorValues();
    return AAX_SUCCESS;
}

void JuceAAX_Processor::publishProcessorValues()
{
    // Each processor value that differs from its host parameter is pushed through the base's
    // assignment. This bypasses this class's override, so the processor is not set again.
    for (int i = 0; i < processor->getNumParameters(); ++i)
    {
        const auto id = identifierFor (i);
        auto* parameter = parameterRegistry.FindParameter (id.toRawUTF8());
        const double value = processor->getParameter (i);
        if (parameter != nullptr && ! (parameter->GetNormalized() == value))
            AAX_CEffectParameters::AssignParameterNormalized (id.toRawUTF8(), value);
    }
}

//==============================================================================
// Changes made in the processor's own editor go to the host as automation.
void JuceAAX_Processor::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    // Goes straight to the base, so the processor, which already holds newValue, is not set again.
    AAX_CEffectParameters::AssignParameterNormalized (identifierFor (index).toRawUTF8(), newValue);
}

void JuceAAX_Processor::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    // Editor gestures open and close the matching host gesture, so the host can group the changes
    // between them.
    OpenParameterGesture (identifierFor (index).toRawUTF8());
}

void JuceAAX_Processor::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    CloseParameterGesture (identifierFor (index).toRawUTF8());
}

void JuceAAX_Processor::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    // The host reads the state again when the change count moves.
    ++changeCount;

    // Latency updates reach the host whenever the processor reports a change, as they do at
    // preparation.
    if (details.latencyChanged && controller != nullptr)
        controller->SetSignalLatency (processor->getLatencySamples());
}
} // namespace orq::aaxwrap

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
