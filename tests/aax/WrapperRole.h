#pragma once

// Test classes in the plug-in wrapper's role: they derive from the
// library's effect-parameters and effect-GUI bases and override the slots a
// wrapper overrides, driving a stand-in processor.
#include "formats/aax/AAX_CEffectGUI.h"
#include "formats/aax/AAX_CEffectParameters.h"
#include "formats/aax/AAX_CPacketHandler.h"

#include <string>
#include <vector>

// What the wrapper makes of one processor parameter.
struct ProcessorParameter
{
    std::string name;
    float defaultValue = 0.0f;
    int32_t steps = 0x7fffffff;   // continuous
    bool automatable = true;
    bool vertical = false;
};

// N equaliser-like parameters "Parameter 0" ... with defaults 0.5.
std::vector<ProcessorParameter> makeProcessorParameters (int count);

class WrapperEffect : public AAX_CEffectParameters
{
public:
    static constexpr AAX_CTypeID kProcessorStateChunkID = orq::fourCC ("juce");
    static constexpr int32_t kBypassPort = 3;

    explicit WrapperEffect (std::vector<ProcessorParameter> parameters, bool withPreview = false);
    ~WrapperEffect() override;

    // The host's view of this object.
    IACFUnknown* unknown() { return static_cast<AAX_IACFEffectParameters_V2*> (this); }

    AAX_Result ReceiveNotification (uint32_t type, const void* data, uint32_t size) override;
    AAX_Result QueryParameterName (AAX_CParamID id, AAX_IString* outName) override;
    AAX_Result QueryParameterNameFitting (AAX_CParamID id, AAX_IString* outName, int32_t maxLength) override;
    AAX_Result QueryParameterDefault (AAX_CParamID id, double* outValue) override;
    AAX_Result FormatParameterNormalized (AAX_CParamID id, double value, AAX_IString* outText, int32_t maxLength) override;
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

    // The stand-in processor: its parameter values as the wrapper set them.
    std::vector<float> processorValues;

    // What a test may look into.
    using AAX_CEffectParameters::changeCount;
    using AAX_CEffectParameters::chunkParser;
    using AAX_CEffectParameters::chunkSize;
    using AAX_CEffectParameters::controller;
    using AAX_CEffectParameters::excludedIdentifiers;
    using AAX_CEffectParameters::packetDispatcher;
    using AAX_CEffectParameters::parameterRegistry;
    using AAX_CEffectParameters::transport;
    using AAX_CEffectParameters::automationDelegate;

    // Normalised value of a parameter, or NaN when it is absent.
    double normalized (const char* id);
    AAX_IParameter* parameter (const char* id) { return parameterRegistry.FindParameter (id); }

private:
    std::vector<ProcessorParameter> processorParameters;
    bool withPreview;
};

class WrapperGUI : public AAX_CEffectGUI
{
public:
    IACFUnknown* unknown() { return static_cast<AAX_IACFEffectGUI*> (this); }

    AAX_Result QueryViewSize (AAX_Point* outSize) override;
    AAX_Result ParameterChanged (AAX_CParamID id) override;
    void BuildViewContents() override;
    void OpenViewContainer() override;
    void CloseViewContainer() override;

    // "build", "open", "close", "changed <id>" in the order they came.
    std::vector<std::string> events;
    WrapperEffect* processor = nullptr;   // found through the host's effect interface
    void* nativeView = nullptr;
    int32_t nativeViewKind = 0;

    using AAX_CEffectGUI::GetController;
    using AAX_CEffectGUI::GetEffectParameters;
    using AAX_CEffectGUI::GetTransport;
    using AAX_CEffectGUI::GetViewContainer;
};
