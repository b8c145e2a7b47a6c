/*
 * An effect group that sets the routine bracket level to 0 when constructed. MIDI node allocation
 * and release go to its MIDINodeSet.
 */
#include "formats/rtas/effect/CEffectGroupMIDI.h"

namespace rtas
{
CEffectGroupMIDI::CEffectGroupMIDI()
{
    SetRoutineBracketLevel (0);
}

CEffectGroupMIDI::~CEffectGroupMIDI() noexcept (false) = default;

void CEffectGroupMIDI::AllocateMIDINode (int32_t& node)
{
    midiNodes.Allocate (node);
}

void CEffectGroupMIDI::ReleaseMIDINode (int32_t node)
{
    midiNodes.Release (node);
}
} // namespace rtas
