#pragma once

// Seeded random mutations of settings-chunk data, shared by the chunk fuzz
// tests of the format libraries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace orq_test
{
class ChunkMutator
{
public:
    explicit ChunkMutator (uint32_t seed) : random (seed) {}

    size_t below (size_t limit) { return limit == 0 ? 0 : std::uniform_int_distribution<size_t> (0, limit - 1) (random); }

    void mutate (std::vector<uint8_t>& data)
    {
        static const uint8_t interesting[] { 0, 1, 0xFF, 0x7F, 0x80, '_', 'd', 'f', 'l', 's', 'r', '0', '7' };
        const auto steps = 1 + below (4);
        for (size_t step = 0; step < steps; ++step)
        {
            switch (below (8))
            {
                case 0: if (! data.empty()) data[below (data.size())] ^= uint8_t (1u << below (8)); break;
                case 1: if (! data.empty()) data[below (data.size())] = uint8_t (below (256)); break;
                case 2: if (! data.empty()) data[below (data.size())] = interesting[below (sizeof (interesting))]; break;
                case 3: data.resize (below (data.size() + 1)); break;   // cut short
                case 4: for (auto n = below (12); n > 0; --n) data.push_back (uint8_t (below (256))); break;
                case 5:   // a stretch repeated
                    if (! data.empty())
                    {
                        const auto from = below (data.size());
                        const auto length = 1 + below (std::min<size_t> (24, data.size() - from));
                        data.insert (data.begin() + long (below (data.size())), data.begin() + long (from),
                                     data.begin() + long (from + length));
                    }
                    break;
                case 6:   // a stretch removed
                    if (! data.empty())
                    {
                        const auto from = below (data.size());
                        data.erase (data.begin() + long (from), data.begin() + long (from + below (data.size() - from + 1)));
                    }
                    break;
                default:   // the header word hit
                    if (data.size() >= 4) data[below (4)] = uint8_t (below (3));
                    break;
            }
        }
    }

    // Mostly the data's own size; sometimes less, zero or negative (never more
    // than the host allocated, which the size field is all it has to tell).
    int32_t sizeFieldFor (size_t dataSize)
    {
        switch (below (16))
        {
            case 0: return static_cast<int32_t> (below (dataSize + 1));
            case 1: return -static_cast<int32_t> (1 + below (1000));
            case 2: return std::numeric_limits<int32_t>::min();
            default: return static_cast<int32_t> (dataSize);
        }
    }

private:
    std::mt19937 random;
};
} // namespace orq_test
