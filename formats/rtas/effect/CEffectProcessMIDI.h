#pragma once

#include "formats/rtas/effect/CEffectProcess.h"
#include "formats/rtas/effect/DirectMIDIConnection.h"

#include <cstdint>

namespace rtas
{
class CEffectGroupMIDI;

// The part of an effect instance that holds a direct-MIDI connection to the
// host: a MIDI node number reserved in the plug-in's group, the client
// registration with the host's engine, and the chunk 'midi' ("MIDI
// Connection Data") that keeps the node number with the host's session.
class CEffectProcessMIDI : public virtual CEffectProcess
{
public:
    static constexpr const char* kMIDIChunkName = "MIDI Connection Data";
    static constexpr int32_t kChannels = DirectMIDIConnection::kChannels;

    CEffectProcessMIDI();
    ~CEffectProcessMIDI() override;

    // Own operations.
    virtual int32_t OpenMIDI();
    virtual int32_t CloseMIDI();
    // Fills the MIDI chunk parser; answers the chunk's size with its header.
    virtual int32_t BuildMIDIChunk();

    // 'midi' is answered here, every other chunk by the effect process.
    int32_t MeasureChunk (uint32_t chunkId, int32_t* size) override;
    int32_t FillChunk (uint32_t chunkId, SFicPlugInChunk* chunk) override;
    int32_t ApplyChunk (uint32_t chunkId, SFicPlugInChunk* chunk) override;
    int32_t CloseInstance() override;

    bool IsMIDIOn() const noexcept { return midiOn != 0; }
    int32_t GetMIDINodeNumber() const noexcept { return midiNodeNumber; }
    intptr_t GetMIDIClient() const noexcept { return connection.client; }
    const ChunkDataParser& GetMIDIChunkParser() const noexcept { return midiChunk; }

    // The record the instance's MIDI nodes belong to.
    DirectMIDIConnection& GetMIDIConnection() noexcept { return connection; }

protected:
    ChunkDataParser midiChunk;
    int32_t registrationCount = 7;
    uint8_t midiOn = 0;
    int32_t midiNodeNumber = 0;
    DirectMIDIConnection connection {};
    int32_t midiChunkSize = 0;

private:
    CEffectGroupMIDI* MIDIGroup() const;
    void TakeNode (int32_t node);
    void ReleaseNode();
    void RenameNodes();

    // Whether the group holds midiNodeNumber for this instance.
    bool holdsNode = false;
};
} // namespace rtas
