#include "formats/rtas/effect/CEffectProcessMIDI.h"

#include "formats/rtas/effect/CEffectGroupMIDI.h"
#include "formats/rtas/effect/CEffectType.h"
#include "formats/rtas/effect/DirectMIDINode.h"
#include "formats/rtas/host/ErrorCodes.h"

namespace rtas
{
namespace
{
// Names under which chunks have kept the node number, newest first.
constexpr const char* kNodeEntryNames[] = { "Instance ID", "Node ID", "OMS Node ID" };
} // namespace

CEffectProcessMIDI::CEffectProcessMIDI()
{
    AddChunk (kMIDIChunkName, kMIDIChunkID);
}

CEffectProcessMIDI::~CEffectProcessMIDI() = default;

CEffectGroupMIDI* CEffectProcessMIDI::MIDIGroup() const
{
    auto* type = dynamic_cast<CEffectType*> (GetProcessType());
    return type != nullptr ? dynamic_cast<CEffectGroupMIDI*> (type->GetGroup()) : nullptr;
}

void CEffectProcessMIDI::TakeNode (int32_t node)
{
    auto* group = MIDIGroup();
    if (group == nullptr)
    {
        midiNodeNumber = node;
        return;
    }
    // The held number goes back first, so a node naming the instance's own
    // number keeps it.  When no number is free, the instance takes its old
    // one back: it stays reserved for this instance and no other gets it.
    const auto held = holdsNode;
    ReleaseNode();
    try
    {
        group->AllocateMIDINode (node);
    }
    catch (...)
    {
        if (held)
        {
            auto previous = midiNodeNumber;
            group->AllocateMIDINode (previous);
            holdsNode = true;
        }
        throw;
    }
    midiNodeNumber = node;
    holdsNode = true;
}

// Only a number this instance holds goes back to the group, so no other
// instance's number is ever freed here.
void CEffectProcessMIDI::ReleaseNode()
{
    if (auto* group = MIDIGroup(); group != nullptr && holdsNode)
        group->ReleaseMIDINode (midiNodeNumber);
    holdsNode = false;
}

int32_t CEffectProcessMIDI::OpenMIDI()
{
    TakeNode (midiNodeNumber);
    connection.nodeNumber = midiNodeNumber;
    midiChunkSize = 0;   // the chunk now holds the node number

    // The host may not know the newest registrations: try them from the newest down.
    int32_t result = 0;
    for (auto count = registrationCount; count > 0; --count)
    {
        result = RegisterDirectMIDIClientForProcess (count, this, &connection.client, &connection.client);
        if (result == 0 && connection.client != 0)
        {
            connection.registrationCount = count;
            midiOn = 1;
            return 0;
        }
    }
    if (result != 0)
        return result;
    midiOn = 1;
    return 0;
}

int32_t CEffectProcessMIDI::CloseMIDI()
{
    const auto result = UnregisterDirectMIDIClientForProcess (connection.client);
    if (result == 0)
    {
        midiOn = 0;
        connection = DirectMIDIConnection {};
        midiChunkSize = 0;
    }
    ReleaseNode();
    return result;
}

int32_t CEffectProcessMIDI::BuildMIDIChunk()
{
    midiChunk.Clear();
    if (midiOn != 0)
        midiChunk.AddLong (kNodeEntryNames[0], midiNodeNumber);
    return midiChunk.GetChunkSizeWithHeader();
}

int32_t CEffectProcessMIDI::MeasureChunk (uint32_t chunkId, int32_t* size)
{
    if (chunkId != kMIDIChunkID)
        return CEffectProcess::MeasureChunk (chunkId, size);
    if (midiChunkSize == 0)
        midiChunkSize = BuildMIDIChunk();
    return AnswerOut (size, midiChunkSize);
}

int32_t CEffectProcessMIDI::FillChunk (uint32_t chunkId, SFicPlugInChunk* chunk)
{
    if (chunkId != kMIDIChunkID)
        return CEffectProcess::FillChunk (chunkId, chunk);
    if (chunk == nullptr)
        return kErrNullArgument;

    // The host made room for what was measured; nothing more is written.
    if (BuildMIDIChunk() != midiChunkSize)
        return kErrChunkSize;
    return midiChunk.WriteChunk (chunk);
}

int32_t CEffectProcessMIDI::ApplyChunk (uint32_t chunkId, SFicPlugInChunk* chunk)
{
    if (chunkId != kMIDIChunkID)
        return CEffectProcess::ApplyChunk (chunkId, chunk);
    if (chunk == nullptr)
        return kErrNullArgument;
    if (! midiChunk.LoadChunk (chunk))
        return kErrChunkSize;

    int32_t stored = 0;
    bool found = false;
    for (auto* name : kNodeEntryNames)
        if ((found = midiChunk.GetLong (name, stored)))
            break;

    // Without a number, or with MIDI off, the instance keeps the number it holds.
    if (! found || midiOn == 0)
        return kErrNoMIDIInstanceID;

    TakeNode (stored);
    connection.nodeNumber = midiNodeNumber;
    midiChunkSize = 0;
    RenameNodes();
    return 0;
}

void CEffectProcessMIDI::RenameNodes()
{
    auto rename = [] (DirectMIDINode* node) {
        if (node != nullptr)
            node->Rename (node->GetName());
    };
    for (int32_t channel = 0; channel < kChannels; ++channel)
    {
        rename (connection.tableA[channel]);
        rename (connection.tableC[channel]);
        rename (connection.tableB[channel]);
    }
}

int32_t CEffectProcessMIDI::CloseInstance()
{
    return midiOn != 0 ? CloseMIDI() : 0;
}
} // namespace rtas
