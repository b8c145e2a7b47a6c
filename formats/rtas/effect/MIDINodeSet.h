#pragma once

#include <cstdint>
#include <cstddef>
#include <set>

namespace rtas
{
// The MIDI node numbers in use by the instances of one plug-in, so that no
// two instances offer the host the same node.
class MIDINodeSet
{
public:
    // Takes the lowest free number at or above `node` (at or above 1 when it
    // is 0) and writes it back.  Throws kErrNotAvailable when every number
    // from there up is taken.
    void Allocate (int32_t& node);

    // Frees the number; nothing when it is not taken.
    void Release (int32_t node);

    bool Contains (int32_t node) const { return nodes.count (node) != 0; }
    size_t Count() const noexcept { return nodes.size(); }

private:
    std::set<int32_t> nodes;
};
} // namespace rtas
