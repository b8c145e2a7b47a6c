/*
 * Records each direct-MIDI call the plug-in makes and answers it from a small shared state guarded
 * by one mutex. Node operations return 0 from their recorded bodies, with kRefused as the default
 * passed to the recorder. GetVersion reads whatever setVersion last stored. Node creation keeps
 * the plug-in's event entry and record; sendEvent later copies them out and calls the entry, so
 * events reach the plug-in only after some node creation supplied a non-null entry.
 */
#include "hosts/rtas/DirectMIDIClientStandIn.h"

namespace rtas_host
{
void DirectMIDIClientStandIn::setVersion (int32_t newVersion)
{
    std::lock_guard<std::mutex> guard (state);
    version = newVersion;
}

// Copies the entry and record under the lock and calls the entry after releasing it, so an entry
// that calls back into GetVersion or a node creation does not block on the non-recursive mutex.
// Returns 0 without calling anything when no entry was kept.
int32_t DirectMIDIClientStandIn::sendEvent (int32_t kind, const void* event, int32_t channel)
{
    rtas::DirectMIDIEventProc entry;
    void* record;
    {
        std::lock_guard<std::mutex> guard (state);
        entry = eventEntry;
        record = eventRecord;
    }
    return entry != nullptr ? entry (kind, event, record, channel) : 0;
}

// A null entry is ignored, so a later node made without events leaves the earlier entry in place;
// the last non-null entry and its record win together.
void DirectMIDIClientStandIn::keepEventEntry (rtas::DirectMIDIEventProc events, void* record)
{
    if (events == nullptr)
        return;
    std::lock_guard<std::mutex> guard (state);
    eventEntry = events;
    eventRecord = record;
}

int32_t DirectMIDIClientStandIn::GetVersion()
{
    return recorder.call ("GetVersion", {}, int32_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        return version;
    });
}

int32_t DirectMIDIClientStandIn::RemoveNode (rtas::DirectMIDINodeTable table, int32_t index)
{
    return recorder.call ("RemoveNode", {}, kRefused, [] { return 0; }, table, index);
}

int32_t DirectMIDIClientStandIn::SetNodeState (rtas::DirectMIDINodeTable table, int32_t index, uint8_t nodeState)
{
    return recorder.call ("SetNodeState", {}, kRefused, [] { return 0; }, table, index, nodeState);
}

int32_t DirectMIDIClientStandIn::CreateNode (rtas::DirectMIDINodeTable table, int32_t index, const char* name,
                                             int32_t value, uint8_t nodeState, rtas::DirectMIDIEventProc events,
                                             void* record)
{
    return recorder.call ("CreateNode", name != nullptr ? name : "", kRefused, [=] {
        keepEventEntry (events, record);
        return 0;
    }, table, index, value, nodeState, events, record);
}

int32_t DirectMIDIClientStandIn::CreateAllChannelsNode (rtas::DirectMIDINodeTable table, const char* name,
                                                        int32_t value, uint8_t nodeState,
                                                        rtas::DirectMIDIEventProc events, void* record)
{
    return recorder.call ("CreateAllChannelsNode", name != nullptr ? name : "", kRefused, [=] {
        keepEventEntry (events, record);
        return 0;
    }, table, value, nodeState, events, record);
}

int32_t DirectMIDIClientStandIn::RenameNode (rtas::DirectMIDINodeTable table, int32_t index, const char* name)
{
    // The name goes only into the recorded call text; nothing is stored.
    return recorder.call ("RenameNode", name != nullptr ? name : "", kRefused, [] { return 0; }, table, index);
}

#define ORQ_RTAS_DIRECT_MIDI_STAND_IN_CALL(name, aboveVersion)                                  \
    int32_t DirectMIDIClientStandIn::name (rtas::DirectMIDINodeTable table, int32_t index)      \
    {                                                                                           \
        return recorder.call (#name, {}, kRefused, [] { return 0; }, table, index);             \
    }
// Every node call in the ORQ_RTAS_DIRECT_MIDI_NODE_CALLS list gets the same body that answers 0;
// the aboveVersion argument is not used here.
ORQ_RTAS_DIRECT_MIDI_NODE_CALLS (ORQ_RTAS_DIRECT_MIDI_STAND_IN_CALL)
#undef ORQ_RTAS_DIRECT_MIDI_STAND_IN_CALL
} // namespace rtas_host
