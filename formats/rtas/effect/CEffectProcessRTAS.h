#pragma once

#include "formats/rtas/effect/CEffectProcess.h"
#include "formats/rtas/process/ConnectionTables.h"
#include "formats/rtas/effect/EffectConnections.h"
#include "formats/rtas/host/RenderRecords.h"
#include "formats/rtas/pluginapi/SmartStructure.h"
#include "formats/rtas/pluginapi/WordStream.h"

#include <cstdint>
#include <memory>

namespace rtas
{
class CAdaptorPlugIn;

// The real-time part of an effect instance: its input and output
// connections, and rendering by the host's audio engine through a render
// callback that hands the buffers of each call to Render.  The deriving
// class renders (the wrapper through its audio processor).
class CEffectProcessRTAS : public virtual CEffectProcess
{
public:
    static constexpr int32_t kDefaultChannelCapacity = 48;
    // Arrays of this many channels or more are never made.
    static constexpr int32_t kChannelCapacityLimit = 1 << 30;
    static constexpr int32_t kKeyFiveText = 5;

    CEffectProcessRTAS();
    ~CEffectProcessRTAS() override;

    // Own operations.
    // Only before Initialise; a negative count is refused.
    virtual void SetChannelCapacity (int32_t count);
    // Describes the instance to the host through an adaptor that renders
    // with EffectRenderCallback; kErrOutOfMemory without one.
    virtual int32_t CreateAdaptor (const SPlugInSpecifier& specifier);
    // Runs on the host's audio thread: as many input and output buffers as
    // the instance's ports, `frames` samples each.
    virtual void Render (float** inputs, float** outputs, int32_t frames) = 0;
    virtual void SetKeyFiveText (char* text);

    int32_t Initialise() override;
    int32_t Teardown() override;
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
    int32_t SetControlValueInternal (int32_t control, int32_t value) override;
    int32_t GetStringForKey (int32_t key, uint8_t* text) override;

    // The callback every real-time adaptor renders with.
    static void ORQ_STDCALL EffectRenderCallback (RenderPortTable* ports, RenderCallRecord* call);

    int32_t GetChannelCapacity() const noexcept { return channelCapacity; }
    CAdaptorPlugIn* GetAdaptor() const noexcept { return adaptor; }
    bool IsBypassStateSet() const noexcept { return bypassState != 0; }

private:
    void FreeArrays() noexcept;
    EffectConnections Connections() const noexcept;
    static int32_t StoreDirectly (ConnectionEntry& entry, ConnectionEntry partner) noexcept
    {
        entry = partner;
        return 0;
    }
    // A connection index that belongs to an auxiliary output stem's channels.
    bool IsStemConnection (int32_t index) const;
    void RenderCall (RenderPortTable* ports, RenderCallRecord* call, const SCustomDataBlock& data);

    uint8_t bypassState = 0;
    const SCustomDataBlock* renderData = nullptr;
    RenderCallRecord* renderCall = nullptr;
    uint8_t initialised = 0;
    int32_t channelCapacity = kDefaultChannelCapacity;
    std::unique_ptr<float*[]> inputBuffers;
    std::unique_ptr<float*[]> outputBuffers;
    std::unique_ptr<ConnectionEntry[]> inputConnections;
    std::unique_ptr<ConnectionEntry[]> outputConnections;
    CAdaptorPlugIn* adaptor = nullptr;
};
} // namespace rtas
