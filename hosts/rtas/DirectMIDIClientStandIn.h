#pragma once

#include "formats/rtas/host/DirectMIDIInterface.h"
#include "hosts/rtas/StandInRecorder.h"

#include <mutex>

namespace rtas_host
{
// One direct-MIDI client the engine registered: every operation recorded
// (texts as the call's text), its version set by a test, and the event
// entry of the last node made to receive events kept, so a test can send
// the plug-in events as the host would.
class DirectMIDIClientStandIn final : public rtas::IHostDirectMIDI
{
public:
    explicit DirectMIDIClientStandIn (int32_t registeredNumber) : number (registeredNumber) {}

    StandInRecorder recorder;

    void setVersion (int32_t version);
    int32_t registeredNumber() const noexcept { return number; }

    // Sends an event through the entry the plug-in handed over; 0 when none was.
    int32_t sendEvent (int32_t kind, const void* event, int32_t channel);

    int32_t GetVersion() override;
    int32_t RemoveNode (rtas::DirectMIDINodeTable table, int32_t index) override;
    int32_t SetNodeState (rtas::DirectMIDINodeTable table, int32_t index, uint8_t state) override;
    int32_t CreateNode (rtas::DirectMIDINodeTable table, int32_t index, const char* name, int32_t value,
                        uint8_t state, rtas::DirectMIDIEventProc events, void* record) override;
    int32_t CreateAllChannelsNode (rtas::DirectMIDINodeTable table, const char* name, int32_t value, uint8_t state,
                                   rtas::DirectMIDIEventProc events, void* record) override;
    int32_t RenameNode (rtas::DirectMIDINodeTable table, int32_t index, const char* name) override;
#define ORQ_RTAS_DIRECT_MIDI_STAND_IN_CALL(name, aboveVersion) \
    int32_t name (rtas::DirectMIDINodeTable table, int32_t index) override;
    ORQ_RTAS_DIRECT_MIDI_NODE_CALLS (ORQ_RTAS_DIRECT_MIDI_STAND_IN_CALL)
#undef ORQ_RTAS_DIRECT_MIDI_STAND_IN_CALL

    static constexpr int32_t kRefused = -1;

private:
    void keepEventEntry (rtas::DirectMIDIEventProc events, void* record);

    const int32_t number;
    mutable std::mutex state;
    int32_t version = 7;
    rtas::DirectMIDIEventProc eventEntry = nullptr;
    void* eventRecord = nullptr;
};
} // namespace rtas_host
