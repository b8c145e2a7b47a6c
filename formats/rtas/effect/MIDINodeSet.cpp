/*
 * Hands out distinct node numbers from a sorted set, stepping upward past any run of taken
 * numbers.
 */
#include "formats/rtas/effect/MIDINodeSet.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"

namespace rtas
{
void MIDINodeSet::Allocate (int32_t& node)
{
    int64_t candidate = node == 0 ? 1 : node;
    // With 1, 2 and 3 taken and a request of 0, the walk ends at 4; the 64-bit candidate can pass
    // INT32_MAX without overflowing.
    for (auto taken = nodes.lower_bound (int32_t (candidate)); taken != nodes.end() && *taken == candidate; ++taken)
        ++candidate;

    if (candidate > INT32_MAX)
        throw CDAEError (kErrNotAvailable);
    nodes.insert (int32_t (candidate));
    node = int32_t (candidate);
}

void MIDINodeSet::Release (int32_t node)
{
    nodes.erase (node);
}
} // namespace rtas
