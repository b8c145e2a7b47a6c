/*
 * Reproduces for tests what a wrapper's effect and view do. WrapperEffect registers one float
 * parameter per ProcessorParameter, plus a master bypass and an optional preview. It keeps a float
 * per processor parameter that follows applied changes, and saves those floats as a second chunk
 * beside the base's controls chunk. WrapperGUI records each view event as text in events, and when
 * built it keeps the effect as a WrapperEffect. Most overrides pass straight to the AAX base
 * classes, so calls can be observed at this level.
 */
#include "tests/aax/WrapperRole.h"

#include "formats/aax/AAX_CBinaryDisplayDelegate.h"
#include "formats/aax/AAX_CBinaryTaperDelegate.h"
#include "formats/aax/AAX_CLinearTaperDelegate.h"
#include "formats/aax/AAX_CNumberDisplayDelegate.h"
#include "formats/aax/AAX_CParameter.h"

#include <cmath>
#include <cstring>
#include <limits>

// Parameter i gets 3 steps when i is a multiple of three and 0x7fffffff otherwise; all are
// automatable and odd indices are vertical. With a count of 4, parameters 0 and 3 have 3 steps,
// and 1 and 3 are vertical.
std::vector<ProcessorParameter> makeProcessorParameters (int count)
{
    std::vector<ProcessorParameter> parameters;
    for (int i = 0; i < count; ++i)
        parameters.push_back ({ "Parameter " + std::to_string (i), 0.5f, i % 3 == 0 ? 3 : 0x7fffffff, true, i % 2 == 1 });
    return parameters;
}

// The size is read from parameters before it is moved from, which holds only while processorValues
// is declared before processorParameters.
WrapperEffect::WrapperEffect (std::vector<ProcessorParameter> parameters, bool withPreview)
    : processorValues (parameters.size(), 0.0f), processorParameters (std::move (parameters)), withPreview (withPreview)
{
}

WrapperEffect::~WrapperEffect() = default;

// An unknown id gives NaN, so callers have to test the result with isnan rather than compare it.
double WrapperEffect::normalized (const char* id)
{
    auto* found = parameter (id);
    return found != nullptr ? found->GetNormalized() : std::numeric_limits<double>::quiet_NaN();
}

AAX_Result WrapperEffect::OnEffectStartUp()
{
    // As the wrapper does: one float parameter per processor parameter,
    // then the master bypass with its packet.
    for (size_t i = 0; i < processorParameters.size(); ++i)
    {
        const auto& spec = processorParameters[i];
        // Identifiers are the decimal index ("0", "1", ...), which ApplyParameterNormalized parses
        // back to find the value slot.
        auto* parameter = new AAX_CParameter<float> (std::to_string (i).c_str(), spec.name.c_str(), spec.defaultValue,
                                                     AAX_CLinearTaperDelegate<float, 0> (0.0f, 1.0f),
                                                     AAX_CNumberDisplayDelegate<float, 3, 0>(), spec.automatable);
        parameter->AddShortName (spec.name.substr (0, 4).c_str());
        parameter->AssignStepCount (spec.steps);
        // Step counts above 1000 get kind 1 and others kind 0: 3 steps gives 0, and 0x7fffffff
        // gives 1.
        parameter->AssignKind (spec.steps > 1000 ? 1 : 0);
        // Vertical parameters get orientation 19; all others get 0.
        parameter->AssignOrientation (spec.vertical ? 19 : 0);
        // A parameter the registry refuses is deleted here; an accepted one is not deleted here.
        if (! parameterRegistry.AddParameter (parameter))
            delete parameter;
    }

    auto* bypass = new AAX_CParameter<bool> (kMasterBypassID, "Master Bypass", false, AAX_CBinaryTaperDelegate<bool>(),
                                             AAX_CBinaryDisplayDelegate<bool> ("bypass", "on"), true);
    bypass->AssignStepCount (2);
    bypass->AssignKind (0);
    parameterRegistry.AddParameter (bypass);

    if (withPreview)
        parameterRegistry.AddParameter (new AAX_CParameter<bool> (kPreviewID, "Preview", false, AAX_CBinaryTaperDelegate<bool>(),
                                                                  AAX_CBinaryDisplayDelegate<bool> ("off", "on"), false));

    // Ties the bypass parameter to kBypassPort, so its changes go out as a single-value packet.
    packetDispatcher.RegisterPacket (kMasterBypassID, kBypassPort,
                                     AAX_CPacketHandler<AAX_CPacketDispatcher> (&packetDispatcher,
                                                                                &AAX_CPacketDispatcher::GenerateSingleValuePacket));
    return AAX_SUCCESS;
}

AAX_Result WrapperEffect::ReceiveNotification (uint32_t type, const void* data, uint32_t size)
{
    return AAX_CEffectParameters::ReceiveNotification (type, data, size);
}

AAX_Result WrapperEffect::QueryParameterName (AAX_CParamID id, AAX_IString* outName)
{
    return AAX_CEffectParameters::QueryParameterName (id, outName);
}

AAX_Result WrapperEffect::QueryParameterNameFitting (AAX_CParamID id, AAX_IString* outName, int32_t maxLength)
{
    return AAX_CEffectParameters::QueryParameterNameFitting (id, outName, maxLength);
}

AAX_Result WrapperEffect::QueryParameterDefault (AAX_CParamID id, double* outValue)
{
    return AAX_CEffectParameters::QueryParameterDefault (id, outValue);
}

AAX_Result WrapperEffect::FormatParameterNormalized (AAX_CParamID id, double value, AAX_IString* outText, int32_t maxLength)
{
    return AAX_CEffectParameters::FormatParameterNormalized (id, value, outText, maxLength);
}

AAX_Result WrapperEffect::QueryParameterNormalized (AAX_CParamID id, double* outValue)
{
    return AAX_CEffectParameters::QueryParameterNormalized (id, outValue);
}

AAX_Result WrapperEffect::AssignParameterNormalized (AAX_CParamID id, double value)
{
    return AAX_CEffectParameters::AssignParameterNormalized (id, value);
}

AAX_Result WrapperEffect::OffsetParameterNormalized (AAX_CParamID id, double delta)
{
    return AAX_CEffectParameters::OffsetParameterNormalized (id, delta);
}

AAX_Result WrapperEffect::ApplyParameterNormalized (AAX_CParamID id, double value)
{
    // The base applies the value first; the processor value is mirrored only on success and only
    // for ids other than the master bypass.
    const auto result = AAX_CEffectParameters::ApplyParameterNormalized (id, value);
    if (result == AAX_SUCCESS && std::strcmp (id, kMasterBypassID) != 0)
    {
        char* end = nullptr;
        // Only an id that is a whole decimal index inside processorValues maps to a slot: "2" maps
        // to slot 2, while "2x", "" or "-1" leave the values unchanged.
        const long index = std::strtol (id, &end, 10);
        if (end != id && *end == 0 && index >= 0 && size_t (index) < processorValues.size())
            processorValues[size_t (index)] = static_cast<float> (parameter (id)->GetNormalized());
    }
    return result;
}

AAX_Result WrapperEffect::FillFieldDefaults (AAX_CFieldIndex field, void* data, uint32_t size)
{
    return AAX_CEffectParameters::FillFieldDefaults (field, data, size);
}

// A second chunk of the wrapper's own: the processor's values as raw floats.
AAX_Result WrapperEffect::GetChunkCount (int32_t* outCount)
{
    *outCount = 2;
    return AAX_SUCCESS;
}

AAX_Result WrapperEffect::GetChunkIdentifier (int32_t index, AAX_CTypeID* outChunkId)
{
    // Index 1 is this wrapper's chunk; any other index, including 0, goes to the base.
    if (index == 1)
    {
        *outChunkId = kProcessorStateChunkID;
        return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::GetChunkIdentifier (index, outChunkId);
}

AAX_Result WrapperEffect::MeasureChunk (AAX_CTypeID chunkId, int32_t* outSize)
{
    // The processor chunk takes sizeof(float) per value, so five parameters make 20 bytes.
    if (chunkId == kProcessorStateChunkID)
    {
        *outSize = static_cast<int32_t> (processorValues.size() * sizeof (float));
        return AAX_SUCCESS;
    }
    // The controls chunk is measured by building it into the base's parser and saving that size in
    // the base's chunkSize member.
    if (chunkId == kControlsStateChunkID)
    {
        // As the wrapper does it, through the base's members.
        BuildControlsChunk();
        chunkSize = chunkParser.GetChunkDataSize();
        *outSize = chunkSize;
        return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::MeasureChunk (chunkId, outSize);
}

AAX_Result WrapperEffect::FillChunk (AAX_CTypeID chunkId, AAX_SChunkBuffer* chunk)
{
    if (chunkId == kProcessorStateChunkID)
    {
        chunk->fSize = static_cast<int32_t> (processorValues.size() * sizeof (float));
        // Copies exactly the size MeasureChunk reported, so the buffer has to hold at least that
        // much.
        std::memcpy (AAX_ChunkData (chunk), processorValues.data(), processorValues.size() * sizeof (float));
        return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::FillChunk (chunkId, chunk);
}

AAX_Result WrapperEffect::ApplyChunk (AAX_CTypeID chunkId, const AAX_SChunkBuffer* chunk)
{
    if (chunkId == kProcessorStateChunkID)
    {
        // A chunk made for a different parameter count is refused whole with kAAXErrChunkSize
        // instead of being partly applied.
        if (chunk->fSize != static_cast<int32_t> (processorValues.size() * sizeof (float)))
            return kAAXErrChunkSize;
        std::memcpy (processorValues.data(), AAX_ChunkData (chunk), processorValues.size() * sizeof (float));
        return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::ApplyChunk (chunkId, chunk);
}

AAX_Result WrapperGUI::QueryViewSize (AAX_Point* outSize)
{
    *outSize = { 525.0f, 300.0f };
    return AAX_SUCCESS;
}

AAX_Result WrapperGUI::ParameterChanged (AAX_CParamID id)
{
    // Recorded before the base handles the change, so the event appears whatever the base answers.
    events.push_back (std::string ("changed ") + id);
    return AAX_CEffectGUI::ParameterChanged (id);
}

void WrapperGUI::BuildViewContents()
{
    events.push_back ("build");
    // dynamic_cast leaves processor null when the effect parameters are not a WrapperEffect.
    processor = dynamic_cast<WrapperEffect*> (GetEffectParameters());
}

void WrapperGUI::OpenViewContainer()
{
    events.push_back ("open");
    auto* container = GetViewContainer();
    // Without a container, kind 0 and a null view are recorded.
    nativeViewKind = container != nullptr ? container->GetType() : 0;
    nativeView = container != nullptr ? container->GetPtr() : nullptr;
}

void WrapperGUI::CloseViewContainer()
{
    events.push_back ("close");
    // Closing forgets the view but keeps its kind.
    nativeView = nullptr;
}
