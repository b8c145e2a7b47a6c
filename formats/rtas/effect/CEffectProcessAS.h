#pragma once

#include "formats/rtas/effect/CEffectProcess.h"
#include "formats/rtas/process/ConnectionTables.h"
#include "formats/rtas/effect/EffectConnections.h"
#include "formats/rtas/pluginapi/WordStream.h"

#include <cstdint>

namespace rtas
{
class CAdaptorPlugIn;

// The offline part of an effect instance: the host hands it offline buffer
// records through its connections and asks it to prepare and render in
// steps.  The library offers it; this plug-in makes no offline instances.
class CEffectProcessAS : public virtual CEffectProcess
{
public:
    static constexpr int32_t kConnections = 48;
    static constexpr int32_t kKeyFiveText = 5;

    CEffectProcessAS();
    ~CEffectProcessAS() override;

    // Own operations.
    virtual void AfterInitialise();
    // The frames rendered in one step, given the bypass state.
    virtual int32_t OfflineRenderStep (uint8_t bypassed) = 0;
    virtual int32_t OfflinePrepareStep (uint8_t bypassed);
    virtual int32_t KeyFiveText (char* text);
    // Describes the instance through an adaptor with the library's own
    // render callbacks; kErrOutOfMemory without one.
    virtual int32_t CreateAdaptor (const SPlugInSpecifier& specifier);

    int32_t Initialise() override;
    int32_t IsInputConnected (int32_t input, uint8_t* connected) override;
    int32_t IsOutputFree (int32_t output, uint8_t* free) override;
    int32_t IsOutputConnected (int32_t output, uint8_t* connected) override;
    int32_t ConnectInput (int32_t input, int32_t connection) override;
    int32_t ConnectOutput (int32_t output, int32_t connection) override;
    int32_t DisconnectInput (int32_t input) override;
    int32_t DisconnectOutput (int32_t output) override;
    int32_t GetShortLatency (int16_t* latency) override;
    int32_t GetDefaultAudioFormat (int16_t a, int16_t b, uint8_t* format) override;
    int32_t VerifyAudioFormat (int16_t a, int16_t b, uint8_t* format) override;
    int32_t Routine101() override;
    int32_t Routine104 (int32_t* total) override;
    int32_t Routine105 (int32_t* total) override;
    int32_t SetControlValueInternal (int32_t control, int32_t value) override;
    int32_t GetStringForKey (int32_t key, uint8_t* text) override;

    CAdaptorPlugIn* GetAdaptor() const noexcept { return adaptor; }

private:
    EffectConnections Connections() noexcept { return { inputConnections, outputConnections, kConnections }; }
    OfflineBufferRecord* const* Records (ConnectionEntry* connections) const noexcept
    {
        return reinterpret_cast<OfflineBufferRecord* const*> (connections);
    }

    uint8_t bypassState = 0;
    // Each connection is the host's offline buffer record.
    ConnectionEntry inputConnections[kConnections] {};
    ConnectionEntry outputConnections[kConnections] {};
    CAdaptorPlugIn* adaptor = nullptr;
};
} // namespace rtas
