#pragma once

// The host's direct-MIDI client: the reference FicRegisterDirectMIDIClient
// hands back is this interface, through which a plug-in offers the host its
// MIDI nodes.  Each operation is gated by the interface's version; the
// callers check the version before they call.

#include "platform/Export.h"

#include <cstdint>

namespace rtas
{
// The three tables of MIDI nodes a direct-MIDI connection keeps: A and B
// with a node per channel and one for all channels, C with a node per
// channel only.  Table B's nodes receive the host's events.
enum class DirectMIDINodeTable : int32_t
{
    a = 0,
    b = 1,
    c = 2,
};

// What the host calls with each MIDI event for a node made with it: the
// event's kind, the event, the connection record handed over at creation
// and the event's channel (0 to 15, 255 for all channels).
using DirectMIDIEventProc = int32_t (ORQ_CDECL*) (int32_t kind, const void* event, void* record, int32_t channel);

// The six single-node operations with the version they need the host's
// interface to be above: X (name, above version).
#define ORQ_RTAS_DIRECT_MIDI_NODE_CALLS(X) \
    X (ActivateNode, 1)                    \
    X (DeactivateNode, 1)                  \
    X (ResetNode, 1)                       \
    X (FlushNode, 6)                       \
    X (SuspendNode, 6)                     \
    X (ResumeNode, 6)

// Operations in the host's slot order.  `index` is the node's entry in its
// table; all-channels nodes are made by their own operation.
class IHostDirectMIDI
{
public:
    virtual int32_t GetVersion() = 0;
    virtual int32_t RemoveNode (DirectMIDINodeTable table, int32_t index) = 0;
    virtual int32_t SetNodeState (DirectMIDINodeTable table, int32_t index, uint8_t state) = 0;   // from version 3
    virtual int32_t CreateNode (DirectMIDINodeTable table, int32_t index, const char* name, int32_t value,
                                uint8_t state, DirectMIDIEventProc events, void* record) = 0;
    virtual int32_t CreateAllChannelsNode (DirectMIDINodeTable table, const char* name, int32_t value,
                                           uint8_t state, DirectMIDIEventProc events, void* record) = 0;
    virtual int32_t RenameNode (DirectMIDINodeTable table, int32_t index, const char* name) = 0;
#define ORQ_RTAS_DIRECT_MIDI_NODE_CALL_SLOT(name, aboveVersion) \
    virtual int32_t name (DirectMIDINodeTable table, int32_t index) = 0;
    ORQ_RTAS_DIRECT_MIDI_NODE_CALLS (ORQ_RTAS_DIRECT_MIDI_NODE_CALL_SLOT)
#undef ORQ_RTAS_DIRECT_MIDI_NODE_CALL_SLOT

protected:
    ~IHostDirectMIDI() = default;
};
} // namespace rtas
