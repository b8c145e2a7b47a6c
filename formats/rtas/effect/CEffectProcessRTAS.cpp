/*
 * Implements the real-time effect instance. SetChannelCapacity, which has effect only before
 * Initialise succeeds, sizes four arrays that Initialise allocates: input and output connection
 * tables and input and output buffer-pointer arrays. Connection calls for indices the stem list
 * marks as stem channels are read and stored at their slot. Every other index goes through the
 * EffectConnections view. CreateAdaptor publishes the tables with EffectRenderCallback, which
 * finds the instance through the port table's data block and runs RenderCall. RenderCall gathers
 * the host's buffers, calls Render, and otherwise points the outputs at the host's failure buffer.
 */
#include "formats/rtas/effect/CEffectProcessRTAS.h"

#include "formats/rtas/pluginapi/CAdaptorPlugIn.h"
#include "formats/rtas/host/HostToolbox.h"

#include <new>

namespace rtas
{
CEffectProcessRTAS::CEffectProcessRTAS() = default;

CEffectProcessRTAS::~CEffectProcessRTAS()
{
    // Teardown sets the pointer to null after deleting, so this delete does nothing after a
    // teardown.
    delete adaptor;
}

void CEffectProcessRTAS::SetChannelCapacity (int32_t count)
{
    // Once initialised, the size is fixed, and negative counts are ignored, leaving the previous
    // capacity.
    if (initialised == 0 && count >= 0)
        channelCapacity = count;
}

int32_t CEffectProcessRTAS::Initialise()
{
    const int32_t result = CEffectProcess::Initialise();

    // The old arrays go first, so if the limit check throws, the instance holds no arrays rather
    // than old ones.
    FreeArrays();
    // A capacity at or above the limit throws. A capacity of 0 gives empty arrays.
    if (channelCapacity >= kChannelCapacityLimit)
        throw std::bad_alloc();
    const auto capacity = size_t (channelCapacity);
    // The buffer-pointer arrays start as null pointers, and the connection tables are cleared by
    // ClearConnectionArrays.
    inputBuffers.reset (new float*[capacity]());
    outputBuffers.reset (new float*[capacity]());
    inputConnections.reset (new ConnectionEntry[capacity]);
    outputConnections.reset (new ConnectionEntry[capacity]);
    ClearConnectionArrays (inputConnections.get(), outputConnections.get(), channelCapacity, channelCapacity);
    // This is set only after every array exists. RenderCall refuses to render until then.
    initialised = 1;
    return result;
}

int32_t CEffectProcessRTAS::Teardown()
{
    // Arrays and adaptor are released before the base teardown.
    FreeArrays();
    delete adaptor;
    adaptor = nullptr;
    return CProcess::Teardown();
}

void CEffectProcessRTAS::FreeArrays() noexcept
{
    inputConnections.reset();
    outputConnections.reset();
    inputBuffers.reset();
    outputBuffers.reset();
}

int32_t CEffectProcessRTAS::CreateAdaptor (const SPlugInSpecifier& specifier)
{
    // Any earlier adaptor is deleted first. The published addresses are those of the tables
    // current at this call, and a later Initialise replaces those tables.
    delete adaptor;
    return CAdaptorPlugIn::CreateAndPublish (adaptor, specifier, this, reinterpret_cast<uintptr_t> (inputConnections.get()),
                                             reinterpret_cast<uintptr_t> (outputConnections.get()),
                                             &EffectRenderCallback);
}

// The default ignores the text.
void CEffectProcessRTAS::SetKeyFiveText (char*) {}

//==============================================================================
bool CEffectProcessRTAS::IsStemConnection (int32_t index) const
{
    // Indices are 1-based. For example, with a capacity of 8, index 9 is never a stem connection
    // and goes through the view's checks.
    return index >= 1 && index <= channelCapacity && stemList.IsStemChannel (index);
}

// Connection indices of an auxiliary output stem's channels are read and
// written at their place without the table's checks.
int32_t CEffectProcessRTAS::IsInputConnected (int32_t input, uint8_t* connected)
{
    // Slot index-1 is read directly, and any nonzero entry counts as connected.
    if (IsStemConnection (input))
        return AnswerOut (connected, uint8_t (inputConnections[size_t (input - 1)] != 0 ? 1 : 0));
    return Connections().IsInputConnected (input, connected);
}

int32_t CEffectProcessRTAS::IsOutputFree (int32_t output, uint8_t* free)
{
    // Stem outputs are always reported free.
    if (IsStemConnection (output))
        return AnswerOut (free, uint8_t (1));
    return Connections().IsOutputFree (output, free);
}

int32_t CEffectProcessRTAS::IsOutputConnected (int32_t output, uint8_t* connected)
{
    if (IsStemConnection (output))
        return AnswerOut (connected, uint8_t (outputConnections[size_t (output - 1)] != 0 ? 1 : 0));
    return Connections().IsOutputConnected (output, connected);
}

int32_t CEffectProcessRTAS::ConnectInput (int32_t input, int32_t connection)
{
    // The side-chain flag follows the host's request even when the store
    // then fails; an instance without a side chain has no such index.
    if (GetSideChainInputIndex() != 0 && input == GetSideChainInputIndex())
        SetSideChainConnected();

    // Partner of the host's connection is written straight into the slot with StoreDirectly.
    if (IsStemConnection (input))
        return StoreDirectly (inputConnections[size_t (input - 1)], EffectConnections::Partner (connection));
    return Connections().ConnectInput (input, connection);
}

int32_t CEffectProcessRTAS::ConnectOutput (int32_t output, int32_t connection)
{
    if (IsStemConnection (output))
        return StoreDirectly (outputConnections[size_t (output - 1)], EffectConnections::Partner (connection));
    return Connections().ConnectOutput (output, connection);
}

int32_t CEffectProcessRTAS::DisconnectInput (int32_t input)
{
    // This clears the flag before the disconnect, so it is cleared even if the disconnect then
    // fails.
    if (GetSideChainInputIndex() != 0 && input == GetSideChainInputIndex())
        ClearSideChainConnected();

    // Storing 0 makes IsInputConnected answer 0 for this slot.
    if (IsStemConnection (input))
        return StoreDirectly (inputConnections[size_t (input - 1)], 0);
    return Connections().DisconnectInput (input);
}

int32_t CEffectProcessRTAS::DisconnectOutput (int32_t output)
{
    if (IsStemConnection (output))
        return StoreDirectly (outputConnections[size_t (output - 1)], 0);
    return Connections().DisconnectOutput (output);
}

EffectConnections CEffectProcessRTAS::Connections() const noexcept
{
    return { inputConnections.get(), outputConnections.get(), channelCapacity };
}

int32_t CEffectProcessRTAS::GetShortLatency (int16_t* latency)
{
    return AnswerOut (latency, int16_t (0));
}

int32_t CEffectProcessRTAS::GetDefaultAudioFormat (int16_t a, int16_t b, uint8_t* format)
{
    return FillDefaultAudioFormat (a, b, reinterpret_cast<OfflineAudioFormat*> (format));
}

int32_t CEffectProcessRTAS::VerifyAudioFormat (int16_t a, int16_t b, uint8_t* format)
{
    return CheckAudioFormat (a, b, reinterpret_cast<const OfflineAudioFormat*> (format));
}

int32_t CEffectProcessRTAS::SetControlValueInternal (int32_t control, int32_t value)
{
    // The bypass state is mirrored the same way as in the offline instance, before the value is
    // stored.
    if (IsMasterBypassControl (control))
        bypassState = value > 0 ? 1 : 0;
    return CProcess::SetControlValueInternal (control, value);
}

int32_t CEffectProcessRTAS::GetStringForKey (int32_t key, uint8_t* text)
{
    if (key != kKeyFiveText)
        return CEffectProcess::GetStringForKey (key, text);
    // A null text answers kErrNullArgument.
    if (text == nullptr)
        return kErrNullArgument;

    // The text arrives length-prefixed. If the conversion to C text gives null, the hook receives
    // the raw bytes. The buffer is then converted back to the length-prefixed form.
    char* characters = toolbox::LengthPrefixedToCText (text);
    SetKeyFiveText (characters != nullptr ? characters : reinterpret_cast<char*> (text));
    toolbox::CTextToLengthPrefixed (reinterpret_cast<char*> (text));
    return 0;
}

//==============================================================================
void ORQ_STDCALL CEffectProcessRTAS::EffectRenderCallback (RenderPortTable* ports, RenderCallRecord* call)
{
    // Without ports, a call record or a data block, nothing is written, not even the failure
    // buffer.
    if (ports == nullptr || call == nullptr || ports->dataBlock == nullptr)
        return;

    const auto& data = *static_cast<const SCustomDataBlock*> (ports->dataBlock);
    // The data block carries the instance. A process of another class is skipped silently.
    auto* process = dynamic_cast<CEffectProcessRTAS*> (static_cast<CProcess*> (data.effectProcess));
    if (process == nullptr)
        return;
    process->RenderCall (ports, call, data);
}

void CEffectProcessRTAS::RenderCall (RenderPortTable* ports, RenderCallRecord* call, const SCustomDataBlock& data)
{
    // These are kept for use during Render.
    renderCall = call;
    renderData = &data;

    // A side chain adds one input port after the regular ones. For example, 2 inputs with a side
    // chain give 3, so the outputs start at port 3.
    const int64_t inputs = int64_t (data.numInputs) + (data.sideChainInput != 0 ? 1 : 0);
    const int64_t outputs = data.numOutputs;
    // A zero hostFrameCount means the call's frame count is not used, and kDefaultRenderFrames is
    // rendered instead.
    const int32_t frames = data.hostFrameCount != 0 ? call->frameCount : kDefaultRenderFrames;

    // Counts beyond the arrays, or a table without an entry, play the
    // host's failure buffer: nothing stale or partly rendered is heard.
    const bool countsFit = initialised != 0 && inputs >= 0 && outputs >= 0 && inputs <= channelCapacity
                        && outputs <= channelCapacity && inputs + outputs <= kMaxRenderPorts;
    // The failure loop only touches outputs when the counts fit the arrays.
    const int32_t reachable = countsFit ? int32_t (outputs) : 0;
    // Negative frames are never rendered, but the outputs still get the failure buffer.
    bool ready = countsFit && frames >= 0;

    // Gathering stops at the first missing port, and Render is then skipped.
    for (int32_t k = 0; ready && k < inputs; ++k)
    {
        void** port = ports->Port (k);
        ready = port != nullptr;
        inputBuffers[size_t (k)] = ready ? static_cast<float*> (*port) : nullptr;
    }
    for (int32_t j = 0; ready && j < outputs; ++j)
    {
        void** port = ports->Port (int32_t (inputs + j));
        ready = port != nullptr;
        outputBuffers[size_t (j)] = ready ? static_cast<float*> (*port) : nullptr;
    }

    if (ready)
    {
        try
        {
            // Meters are marked new only after a render that returns normally. An exception falls
            // through to the failure path.
            Render (inputBuffers.get(), outputBuffers.get(), frames);
            MarkNewMeterValues();
            return;
        }
        catch (...)
        {
        }
    }

    // Every reachable output, including ones already gathered, gets the failure buffer. A null
    // port is skipped.
    for (int32_t j = 0; j < reachable; ++j)
    {
        outputBuffers[size_t (j)] = static_cast<float*> (call->failureBuffer);
        if (void** port = ports->Port (int32_t (inputs + j)))
            *port = call->failureBuffer;
    }
}
} // namespace rtas
