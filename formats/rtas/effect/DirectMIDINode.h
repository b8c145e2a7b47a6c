#pragma once

#include "formats/rtas/effect/DirectMIDIConnection.h"
#include "formats/rtas/host/DirectMIDIInterface.h"
#include "platform/Export.h"

#include <cstdint>
#include <string>

namespace rtas
{
// One MIDI node an instance offers the host through its direct-MIDI
// connection: a channel's entry (mode 0) or the all-channels entry (mode 1)
// of one of the connection's tables.  The table decides what the host must
// support for the node (see the table traits in the source); every refusal
// answers kErrNotAvailable.
class DirectMIDINode
{
public:
    static constexpr int32_t kChannelMode = 0;
    static constexpr int32_t kAllChannelsMode = 1;
    static constexpr int32_t kAllChannels = 255;   // the event channel of the all-channels node

    // What a node's owner is called with for each event the host sends it.
    using Callback = int32_t (*) (int32_t kind, const void* event, intptr_t userValue);

    DirectMIDINode (DirectMIDIConnection& connection, DirectMIDINodeTable table, int32_t mode, const char* name);

    // Mode 0 takes the first free channel entry of the table, mode 1 the
    // all-channels entry (table C has channel entries only).
    int32_t Register();
    int32_t Unregister();

    // Offers the node to the host with `value`; with `receiveEvents` the host
    // sends its events to DispatchEvent with the connection record.
    int32_t CreateAtHost (int32_t value, bool receiveEvents);
    int32_t SetState (uint8_t newState);

    // Stores the name and shows it at the host followed by the connection's
    // node number, so the host can tell the instances' nodes apart.
    int32_t Rename (const char* newName);

#define ORQ_RTAS_DIRECT_MIDI_NODE_CALL_MEMBER(name, aboveVersion) int32_t name();
    ORQ_RTAS_DIRECT_MIDI_NODE_CALLS (ORQ_RTAS_DIRECT_MIDI_NODE_CALL_MEMBER)
#undef ORQ_RTAS_DIRECT_MIDI_NODE_CALL_MEMBER

    void SetCallback (Callback newCallback, intptr_t newUserValue) noexcept;

    const char* GetName() const noexcept { return name.c_str(); }
    DirectMIDINodeTable GetTable() const noexcept { return table; }
    int32_t GetIndex() const noexcept { return index; }
    int32_t GetMode() const noexcept { return mode; }
    uint8_t GetState() const noexcept { return state; }
    int32_t GetInUse() const noexcept { return inUse; }

    // The host's event entry: kind 0 goes to table B's node of the channel
    // (255: its all-channels node); kind 1 goes to every channel's node of
    // table B and then to its all-channels node.  Answers 0.
    static int32_t ORQ_CDECL DispatchEvent (int32_t kind, const void* event, void* record, int32_t channel);

private:
    int32_t CallHost (int32_t (IHostDirectMIDI::*operation) (DirectMIDINodeTable, int32_t), int32_t aboveVersion);
    void Deliver (int32_t kind, const void* event) const;
    bool HasChannelEntry() const noexcept;

    DirectMIDIConnection& connection;
    DirectMIDINodeTable table;
    std::string name;
    int32_t index = -1;
    int32_t mode;
    uint8_t state = 0;
    int32_t inUse = 0;
    Callback callback = nullptr;
    intptr_t userValue = 0;
};
} // namespace rtas
