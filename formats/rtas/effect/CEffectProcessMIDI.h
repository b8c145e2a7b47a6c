#pragma once

#include "formats/rtas/effect/CEffectProcess.h"

#include <cstdint>

namespace rtas
{
class CEffectGroupMIDI;

// A node of a direct-MIDI connection, one per MIDI channel or for all of
// them; the host shows it by its name and the instance's node number.
class IDirectMIDINode
{
public:
    virtual ~IDirectMIDINode() = default;
    virtual const char* GetName() const = 0;
    virtual int32_t Rename (const char* name) = 0;
};

// The part of an effect instance that holds a direct-MIDI connection to the
// host: a MIDI node number reserved in the plug-in's group, the client
// registration with the host's engine, and the chunk 'midi' ("MIDI
// Connection Data") that keeps the node number with the host's session.
class CEffectProcessMIDI : public virtual CEffectProcess
{
public:
    static constexpr const char* kMIDIChunkName = "MIDI Connection Data";
    static constexpr int32_t kChannels = 16;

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

protected:
    // The host's direct-MIDI connection and the node objects of its channels.
    struct MIDIConnection
    {
        intptr_t client;                       // widened: the host's reference, 0 for none
        int32_t registrationCount;             // the registration that succeeded
        int32_t nodeNumber;
        IDirectMIDINode* tableA[kChannels];
        IDirectMIDINode* tableB[kChannels];
        IDirectMIDINode* allChannelsA;
        IDirectMIDINode* allChannelsB;
        IDirectMIDINode* tableC[kChannels];
    };

    ChunkDataParser midiChunk;
    int32_t registrationCount = 7;
    uint8_t midiOn = 0;
    int32_t midiNodeNumber = 0;
    MIDIConnection connection {};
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
