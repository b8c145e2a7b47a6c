#pragma once

// The data of the RTAS wrapper's own settings chunk ('juce'), split at the
// processor state it carries, so that another state can be put in its place.
// The data, all words big-endian: format, bypass, control count n, n control
// values, state size s, s bytes of state.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rtas_host
{
class RtasSettingsChunkData
{
public:
    // Data too short for its control values is all head, with no state.
    explicit RtasSettingsChunkData (const std::vector<uint8_t>& data)
    {
        const auto word = [&data] (size_t at)
        {
            return uint32_t (data[at]) << 24 | uint32_t (data[at + 1]) << 16 | uint32_t (data[at + 2]) << 8 | data[at + 3];
        };
        size_t stateAt = 0;
        if (data.size() >= 16 && word (8) <= (data.size() - 16) / 4)
            stateAt = 16 + 4 * size_t (word (8));
        head.assign (data.begin(), data.begin() + long (stateAt == 0 ? data.size() : stateAt - 4));
        if (stateAt != 0)
            state.assign (data.begin() + long (stateAt), data.end());
    }

    // The chunk's data with `other` as its state.
    std::vector<uint8_t> around (const std::vector<uint8_t>& other) const
    {
        auto data = head;
        for (int shift = 24; shift >= 0; shift -= 8)
            data.push_back (uint8_t (other.size() >> shift));
        data.insert (data.end(), other.begin(), other.end());
        return data;
    }

    std::vector<uint8_t> head;    // up to the state size
    std::vector<uint8_t> state;
};
} // namespace rtas_host
