#pragma once

#include "formats/aax/AAX_CChunkDataParser.h"
#include "formats/aax/AAX_CPacketDispatcher.h"
#include "formats/aax/AAX_CParameterRegistry.h"
#include "formats/aax/AAX_IEffectParameters.h"
#include "formats/aax/AAX_VAutomationDelegate.h"
#include "formats/aax/AAX_VController.h"
#include "formats/aax/AAX_VTransport.h"
#include "platform/FourCC.h"

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>

// Base of the host-visible effect-parameters object.  The host addresses
// every parameter operation to it by identifier; it answers through its
// registry, posts parameter packets through its dispatcher and keeps the
// controls-state chunk.
//
// Every slot of AAX_IACFEffectParameters(_V2) is declared here from the
// interface's table, so a derived class may override any of them; a plug-in
// wrapper typically overrides ReceiveNotification, QueryParameterName,
// QueryParameterNameFitting, QueryParameterDefault,
// FormatParameterNormalized, QueryParameterNormalized,
// AssignParameterNormalized, OffsetParameterNormalized,
// ApplyParameterNormalized, FillFieldDefaults, the chunk slots
// GetChunkCount to ApplyChunk, and OnEffectStartUp, and calls the base
// versions where it keeps their behaviour.
class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
    static constexpr AAX_CTypeID kControlsStateChunkID = orq::fourCC ("elck");
    static constexpr const char* kControlsStateChunkName = "Complete Controls State";
    static constexpr const char* kMasterBypassID = "MasterBypassID";
    static constexpr const char* kPreviewID = "PreviewID";
    static constexpr uint32_t kPreviewNotification = orq::fourCC ("ASPv");

    AAX_CEffectParameters();
    // Lets go of the host as DetachHost does, if it is still attached.
    ~AAX_CEffectParameters() override;

    AAX_IACF_EFFECT_PARAMETERS_OPERATIONS (AAX_OVERRIDE_PLUGIN_OPERATION)
    AAX_IACF_EFFECT_PARAMETERS_V2_OPERATIONS (AAX_OVERRIDE_PLUGIN_OPERATION)

    // Run by AttachHost once the host's wrappers exist: the place to add the
    // parameters and register their packets.  A non-zero result ends AttachHost.
    virtual AAX_Result OnEffectStartUp();

protected:
    // Fills the chunk parser with every parameter's value but the excluded ones.
    void BuildControlsChunk();

    // Members a plug-in wrapper reads and writes directly.
    std::atomic<uint32_t> changeCount { 0 };   // wraps round; GetChangeCount hands out its bits
    int32_t chunkSize = 0;              // the controls-state data size MeasureChunk last gave
    AAX_CChunkDataParser chunkParser;
    AAX_CPacketDispatcher packetDispatcher;
    AAX_CParameterRegistry parameterRegistry;
    std::set<std::string> excludedIdentifiers;   // left out of the controls-state chunk
    std::unique_ptr<AAX_VController> controller;
    std::unique_ptr<AAX_VTransport> transport;
    std::unique_ptr<AAX_VAutomationDelegate> automationDelegate;

private:
    // Deletes the parameters, forgets their packets and deletes the host's
    // wrappers, leaving nothing that points at them.
    void ReleaseHost();

    // Calls visit for every parameter the controls-state chunk holds, in
    // registry order, until visit answers false.
    void ForEachStoredParameter (const std::function<bool (AAX_IParameter&)>& visit) const;
};
