#pragma once

#include "formats/rtas/effect/CEffectGroup.h"
#include "formats/rtas/effect/MIDINodeSet.h"

#include <cstdint>

namespace rtas
{
// An effect group whose instances may hold a direct-MIDI connection: it
// keeps the MIDI node numbers in use so that no two instances share one.
// Routines of this group are never bracketed by the group lock.
class CEffectGroupMIDI : public virtual CEffectGroup
{
public:
    CEffectGroupMIDI();
    ~CEffectGroupMIDI() noexcept (false) override;

    // Takes the lowest free number at or above `node` (from 1 when it is 0)
    // and writes it back.
    virtual void AllocateMIDINode (int32_t& node);
    // Frees the number; nothing when it is not in use.
    virtual void ReleaseMIDINode (int32_t node);

    bool IsMIDINodeInUse (int32_t node) const { return midiNodes.Contains (node); }
    size_t CountMIDINodesInUse() const noexcept { return midiNodes.Count(); }

private:
    MIDINodeSet midiNodes;
};
} // namespace rtas
