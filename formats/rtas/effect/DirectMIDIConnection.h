#pragma once

#include "formats/rtas/host/DirectMIDIInterface.h"

#include <cstdint>

namespace rtas
{
class DirectMIDINode;

// An instance's direct-MIDI connection with the host and the node objects
// of its channels.  The client reference is the host's direct-MIDI
// interface; without a client the interface counts as version 0.
struct DirectMIDIConnection
{
    static constexpr int32_t kChannels = 16;

    intptr_t client;                       // widened: the host's IHostDirectMIDI, 0 for none
    int32_t registrationCount;             // the registration that succeeded
    int32_t nodeNumber;
    DirectMIDINode* tableA[kChannels];
    DirectMIDINode* tableB[kChannels];
    DirectMIDINode* allChannelsA;
    DirectMIDINode* allChannelsB;
    DirectMIDINode* tableC[kChannels];

    IHostDirectMIDI* Host() const noexcept { return reinterpret_cast<IHostDirectMIDI*> (client); }
    int32_t HostVersion() const { return client != 0 ? Host()->GetVersion() : 0; }

    // The 16 entries of a table, and its all-channels entry (null for C).
    DirectMIDINode** Entries (DirectMIDINodeTable table) noexcept;
    DirectMIDINode** AllChannelsEntry (DirectMIDINodeTable table) noexcept;
};
} // namespace rtas
