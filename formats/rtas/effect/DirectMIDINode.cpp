/*
 * Manages one direct-MIDI node. Register claims a slot in one of the connection's three tables,
 * either the first free channel slot or the all-channels slot. CreateAtHost, Rename, SetState and
 * the generated host calls then address the host by table and index, each allowed only from a
 * certain host version. Unregister empties the slot again. Host MIDI events reach only table B
 * nodes, through DispatchEvent, which finds them in the shared connection and calls each node's
 * callback. Register must run before CreateAtHost, because it sets the index that CreateAtHost
 * sends.
 */
#include "formats/rtas/effect/DirectMIDINode.h"

#include "formats/rtas/host/ErrorCodes.h"

#include <string>

namespace rtas
{
namespace
{
// What each table's nodes ask of the host.  A node of table C is always a
// channel node: it is created without a mode test and has no all-channels
// entry; it is renamed and removed only by hosts of version 7 and above.
struct TableTraits
{
    int32_t renameFromVersion;
    bool renameNeedsChannelMode;
    bool channelEntriesOnly;
};

// This array is indexed by the table's integer value, so its order must follow the enum: a, b, c.
constexpr TableTraits kTableTraits[] = {
    { 2, true, false },    // A
    { 6, true, false },    // B
    { 7, false, true },    // C
};

const TableTraits& TraitsOf (DirectMIDINodeTable table) { return kTableTraits[int32_t (table)]; }

constexpr int32_t kStateFromVersion = 3;
constexpr int32_t kRemoveChannelNodeAboveVersion = 6;
} // namespace

DirectMIDINode** DirectMIDIConnection::Entries (DirectMIDINodeTable table) noexcept
{
    switch (table)
    {
        case DirectMIDINodeTable::a: return tableA;
        case DirectMIDINodeTable::b: return tableB;
        case DirectMIDINodeTable::c: return tableC;
    }
    // This is reached only for a table value outside the enum.
    return nullptr;
}

DirectMIDINode** DirectMIDIConnection::AllChannelsEntry (DirectMIDINodeTable table) noexcept
{
    switch (table)
    {
        case DirectMIDINodeTable::a: return &allChannelsA;
        case DirectMIDINodeTable::b: return &allChannelsB;
        case DirectMIDINodeTable::c: break;
    }
    return nullptr;
}

DirectMIDINode::DirectMIDINode (DirectMIDIConnection& connectionToUse, DirectMIDINodeTable tableToUse,
                                int32_t modeToUse, const char* nameToUse)
    : connection (connectionToUse), table (tableToUse), name (nameToUse != nullptr ? nameToUse : ""), mode (modeToUse)
{
}

bool DirectMIDINode::HasChannelEntry() const noexcept
{
    return index >= 0 && index < DirectMIDIConnection::kChannels;
}

int32_t DirectMIDINode::Register()
{
    // A channel node takes the lowest free slot. If slots 0 and 1 are taken, it gets index 2; with
    // all 16 taken, it gets kErrNotAvailable.
    const bool channelNode = TraitsOf (table).channelEntriesOnly || mode == kChannelMode;
    if (channelNode)
    {
        auto* entries = connection.Entries (table);
        for (int32_t channel = 0; channel < DirectMIDIConnection::kChannels; ++channel)
            if (entries[channel] == nullptr)
            {
                entries[channel] = this;
                index = channel;
                return kNoErr;
            }
        return kErrNotAvailable;
    }
    // A non-channel node must be in all-channels mode and find that slot empty; any other mode is
    // refused.
    if (mode != kAllChannelsMode || *connection.AllChannelsEntry (table) != nullptr)
        return kErrNotAvailable;
    *connection.AllChannelsEntry (table) = this;
    return kNoErr;
}

int32_t DirectMIDINode::Unregister()
{
    // For table C, the host is told only from version 7, but the slot is cleared and kNoErr
    // returned in every case.
    if (TraitsOf (table).channelEntriesOnly)
    {
        if (HasChannelEntry())
        {
            if (connection.HostVersion() > kRemoveChannelNodeAboveVersion)
                connection.Host()->RemoveNode (table, index);
            connection.Entries (table)[index] = nullptr;
        }
        inUse = 0;
        return kNoErr;
    }
    if (mode == kAllChannelsMode)
    {
        *connection.AllChannelsEntry (table) = nullptr;
        inUse = 0;
        return kNoErr;
    }
    if (mode != kChannelMode || ! HasChannelEntry())
        return kErrNotAvailable;

    // The host's result is returned, but the slot is cleared even when the host call fails.
    const auto result = connection.HostVersion() != 0 ? connection.Host()->RemoveNode (table, index) : kNoErr;
    connection.Entries (table)[index] = nullptr;
    inUse = 0;
    return result;
}

int32_t DirectMIDINode::CreateAtHost (int32_t value, bool receiveEvents)
{
    auto* host = connection.Host();
    if (host == nullptr)
        return kErrNotAvailable;

    // The record passed is the connection itself, which DispatchEvent casts back. Without events,
    // both the callback and the record stay null.
    const auto events = receiveEvents ? &DispatchEvent : nullptr;
    void* record = receiveEvents ? &connection : nullptr;
    int32_t result = kErrNotAvailable;
    if (TraitsOf (table).channelEntriesOnly || mode == kChannelMode)
        result = host->CreateNode (table, index, name.c_str(), value, state, events, record);
    else if (mode == kAllChannelsMode)
        result = host->CreateAllChannelsNode (table, name.c_str(), value, state, events, record);

    // The node counts as in use only after the host has created it; SetState and Rename test this
    // flag.
    if (result == kNoErr)
        inUse = 1;
    return result;
}

int32_t DirectMIDINode::SetState (uint8_t newState)
{
    // An unchanged state succeeds even on a host that could not set it.
    if (newState == state)
        return kNoErr;
    if (connection.HostVersion() < kStateFromVersion || inUse != 1 || mode != kChannelMode)
        return kErrNotAvailable;
    connection.Host()->SetNodeState (table, index, newState);
    state = newState;
    return kNoErr;
}

int32_t DirectMIDINode::Rename (const char* newName)
{
    const auto& traits = TraitsOf (table);
    // Renaming needs version 2 for table A, 6 for table B and 7 for table C. Only tables A and B
    // also require channel mode.
    if (connection.HostVersion() < traits.renameFromVersion || inUse == 0
        || (traits.renameNeedsChannelMode && mode != kChannelMode))
        return kErrNotAvailable;

    // Built before the name changes: the caller may hand over the node's own name.
    std::string stored (newName != nullptr ? newName : "");
    // The host is shown the name with the connection's node number, while the node keeps the bare
    // name. For example, "Keys" with node number 3 is shown as "Keys 3".
    const auto shown = stored + " " + std::to_string (connection.nodeNumber);
    name = std::move (stored);
    return connection.Host()->RenameNode (table, index, shown.c_str());
}

int32_t DirectMIDINode::CallHost (int32_t (IHostDirectMIDI::*operation) (DirectMIDINodeTable, int32_t),
                                  int32_t aboveVersion)
{
    // The host version must be strictly above the given version.
    if (connection.HostVersion() <= aboveVersion)
        return kErrNotAvailable;
    (connection.Host()->*operation) (table, index);
    return kNoErr;
}

// This expands to one method for each operation in the list. Each method forwards to CallHost with
// its version threshold.
#define ORQ_RTAS_DIRECT_MIDI_NODE_CALL_BODY(operation, aboveVersion) \
    int32_t DirectMIDINode::operation() { return CallHost (&IHostDirectMIDI::operation, aboveVersion); }
ORQ_RTAS_DIRECT_MIDI_NODE_CALLS (ORQ_RTAS_DIRECT_MIDI_NODE_CALL_BODY)
#undef ORQ_RTAS_DIRECT_MIDI_NODE_CALL_BODY

void DirectMIDINode::SetCallback (Callback newCallback, intptr_t newUserValue) noexcept
{
    callback = newCallback;
    userValue = newUserValue;
}

void DirectMIDINode::Deliver (int32_t kind, const void* event) const
{
    if (callback != nullptr)
        callback (kind, event, userValue);
}

// Runs on whichever thread the host sends MIDI from: it only reads the
// tables and calls the nodes' owners.
int32_t ORQ_CDECL DirectMIDINode::DispatchEvent (int32_t kind, const void* event, void* record, int32_t channel)
{
    // A node created without events passed a null record.
    auto* connection = static_cast<DirectMIDIConnection*> (record);
    if (connection == nullptr)
        return kNoErr;

    auto deliver = [kind, event] (const DirectMIDINode* node) {
        if (node != nullptr)
            node->Deliver (kind, event);
    };
    // Kind 0 reaches one table B channel node, or the all-channels node for kAllChannels. Other
    // channel values are dropped, and any kind other than 0 or 1 is ignored.
    if (kind == 0)
    {
        if (channel >= 0 && channel < DirectMIDIConnection::kChannels)
            deliver (connection->tableB[channel]);
        else if (channel == kAllChannels)
            deliver (connection->allChannelsB);
    }
    else if (kind == 1)
    {
        // An event for every channel reaches each channel's node once.
        for (auto* node : connection->tableB)
            deliver (node);
        deliver (connection->allChannelsB);
    }
    // The host is always answered kNoErr, whether or not a node was found.
    return kNoErr;
}
} // namespace rtas
