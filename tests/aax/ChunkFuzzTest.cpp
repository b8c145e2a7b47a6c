// Mutated controls-state chunks fed to an effect's apply and compare, and to
// both readers of the layout: a seeded random mutator, run under the address
// sanitizer in the sanitizer build.  Every record is a heap block of exactly
// its size, so a read past the chunk's end is caught.
#include "tests/aax/ChunkRecords.h"
#include "tests/aax/EffectTestSupport.h"

#include <cmath>
#include <memory>
#include <random>

namespace cs = orq::controlsstate;

namespace
{
constexpr int kCases = 100000;
constexpr uint32_t kSeed = 0x0E1C0310u;
constexpr AAX_CTypeID kElck = orq::fourCC ("elck");

// One record on the heap with nothing after it.
class ExactRecord
{
public:
    ExactRecord (const std::vector<uint8_t>& data, int32_t sizeField)
        : size (kAAXChunkHeaderSize + data.size()), bytes (new uint8_t[size])
    {
        std::fill (bytes.get(), bytes.get() + kAAXChunkHeaderSize, 0);
        std::copy (data.begin(), data.end(), bytes.get() + kAAXChunkHeaderSize);
        chunk()->fSize = sizeField;
        chunk()->fVersion = -1;
        chunk()->fChunkID = kElck;
    }

    AAX_SChunkBuffer* chunk() { return reinterpret_cast<AAX_SChunkBuffer*> (bytes.get()); }

private:
    size_t size;
    std::unique_ptr<uint8_t[]> bytes;
};

class Mutator
{
public:
    explicit Mutator (uint32_t seed) : random (seed) {}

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

// Every entry type, named after parameters of the effect where it can be.
std::vector<uint8_t> everyTypeSeed()
{
    auto f = cs::Entry::Float64 ("0", 0.0);
    f.type = cs::EntryType::float32;
    f.value = 0x3F000000u;
    cs::Entry s;
    s.type = cs::EntryType::int16;
    s.name = "2";
    s.value = 7;
    const std::vector<cs::Entry> entries { f, cs::Entry::Int32 ("1", 1), s, cs::Entry::Text ("3", "text"),
                                           cs::Entry::Float64 ("4", 0.25), cs::Entry::Int32 ("MasterBypassID", 1),
                                           cs::Entry::Float64 ("29", 0.75) };
    std::vector<uint8_t> data (cs::DataSize (entries));
    cs::Write (entries, data.data());
    return data;
}
} // namespace

class AaxChunkFuzz : public HostedEffectTest
{
protected:
    AaxChunkFuzz() { withPreview = false; }
};

TEST_F (AaxChunkFuzz, MutatedChunksNeverReadPastTheirEndOrLeaveBadValues)
{
    host.setRecording (false);
    std::vector<uint8_t> saved;
    ASSERT_EQ (host.saveChunk (kElck, saved), AAX_SUCCESS);
    const std::vector<std::vector<uint8_t>> seeds { dataOf (saved), everyTypeSeed() };

    Mutator mutator (kSeed);
    int applied = 0, refused = 0;
    for (int round = 0; round < kCases; ++round)
    {
        auto data = seeds[mutator.below (seeds.size())];
        mutator.mutate (data);
        ExactRecord record (data, mutator.sizeFieldFor (data.size()));
        const auto before = parameterValues();

        const auto applyResult = effect->ApplyChunk (kElck, record.chunk());
        ASSERT_TRUE (applyResult == AAX_SUCCESS || applyResult == kAAXErrChunkSize) << "case " << round;
        const auto after = parameterValues();
        if (applyResult != AAX_SUCCESS)
        {
            ASSERT_EQ (after, before) << "case " << round;
            ++refused;
        }
        else
            ++applied;
        for (auto value : after)
            ASSERT_TRUE (value >= 0.0 && value <= 1.0) << "case " << round << ": " << value;

        bool equal = true;
        const auto compareResult = effect->CompareChunk (record.chunk(), &equal);
        ASSERT_EQ (compareResult, applyResult) << "case " << round;
        if (compareResult != AAX_SUCCESS)
        {
            ASSERT_FALSE (equal);
        }

        const auto size = record.chunk()->fSize;
        if (size >= 0)
            cs::Read (AAX_ChunkData (record.chunk()), size_t (size), cs::Dialect::rtas);
    }
    // The mutator reaches both sides.
    EXPECT_GT (applied, kCases / 20);
    EXPECT_GT (refused, kCases / 20);
}
