// Mutated controls-state chunks fed to an effect's apply and compare, and to
// both readers of the layout: a seeded random mutator, run under the address
// sanitizer in the sanitizer build.  Every record is a heap block of exactly
// its size, so a read past the chunk's end is caught.
#include "tests/aax/ChunkRecords.h"
#include "tests/aax/EffectTestSupport.h"
#include "tests/support/ChunkMutator.h"

#include <cmath>
#include <memory>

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

    orq_test::ChunkMutator mutator (kSeed);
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
