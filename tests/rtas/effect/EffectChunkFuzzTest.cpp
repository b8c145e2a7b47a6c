// Mutated settings chunks fed to an effect instance's apply and compare,
// through the group and type as the host hands them over: a seeded random
// mutator, run under the address sanitizer in the sanitizer build.  Every
// record is a heap block of exactly its size, so a read past it is caught.

#include "tests/rtas/effect/EffectTestSupport.h"
#include "tests/support/ChunkMutator.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rtas;
using namespace rtas_test;

namespace
{
constexpr int kCases = 100000;
constexpr uint32_t kSeed = 0x0E1C0311u;

class EffectChunkFuzz : public WithEffectPlugIn
{
protected:
    std::vector<uint8_t> filled (int32_t index, uint32_t chunkId)
    {
        int32_t size = 0;
        EXPECT_EQ (HostCall (65, kStereoEffect, index, chunkId, &size), 0);
        auto chunk = ChunkRecord::OfSize (size_t (size));
        EXPECT_EQ (HostCall (66, kStereoEffect, index, chunkId, chunk.record()), 0);
        return chunk.data();
    }
};

// Entries of every type, named after the instance's controls where they can be.
std::vector<uint8_t> everyTypeSeed()
{
    return withHeaderWord ({ 'f', '_', 'g', 'a', 'i', 'n', 0, 0, 0x3F, 0, 0, 0,
                             's', '_', 'm', 'o', 'd', 'e', 0, 0, 0xFF, 0xFF, 0, 0,
                             'r', '_', 'b', 'y', 'p', 'a', 0, 0, 't', 'e', 'x', 't', 0, 0, 0, 0,
                             'd', '_', 'g', 'a', 'i', 'n', 0, 0, 0x3F, 0xD0, 0, 0, 0, 0, 0, 0,
                             'l', '_', 'O', 'M', 'S', ' ', 'N', 'o', 'd', 'e', ' ', 'I', 'D', 0, 0, 0, 0, 0, 0, 9,
                             'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0x7F, 0xFF, 0xFF, 0xFF });
}
} // namespace

TEST_F (EffectChunkFuzz, MutatedChunksAreReadWithinTheirSizeAndAnswerKnownResults)
{
    const auto index = createEffect();
    ASSERT_EQ (effect (index).OpenMIDI(), 0);
    const std::vector<std::vector<uint8_t>> seeds { filled (index, kElck), filled (index, kMidi), everyTypeSeed() };

    orq_test::ChunkMutator mutator (kSeed);
    int applied = 0, refused = 0;
    for (int round = 0; round < kCases; ++round)
    {
        auto data = seeds[mutator.below (seeds.size())];
        mutator.mutate (data);
        auto sizeField = mutator.sizeFieldFor (data.size());
        if (sizeField >= 0)
            sizeField += int32_t (kChunkHeaderSize);
        const auto chunkId = mutator.below (2) == 0 ? kElck : kMidi;

        ChunkRecord chunk (data, sizeField);
        chunk.record()->manufacturerId = kManufacturer;
        chunk.record()->productId = kProduct;
        chunk.record()->chunkId = chunkId;

        const auto applyResult = HostCall (67, kStereoEffect, index, chunkId, chunk.record());
        ASSERT_TRUE (applyResult == 0 || applyResult == kErrChunkSize || applyResult == kErrNoMIDIInstanceID)
            << "case " << round << ": " << applyResult;
        (applyResult == 0 ? applied : refused) += 1;

        uint8_t same = 0xEE;
        const auto compareResult = HostCall (128, kStereoEffect, index, chunk.record(), &same);
        ASSERT_TRUE (compareResult == 0 || compareResult == kErrChunkSize) << "case " << round;
        ASSERT_TRUE (same == 0 || same == 1) << "case " << round;
        if (compareResult != 0)
        {
            ASSERT_EQ (same, 0) << "case " << round;
        }
    }
    // The mutator reaches both sides.
    EXPECT_GT (applied, kCases / 20);
    EXPECT_GT (refused, kCases / 20);
    EXPECT_TRUE (effect (index).IsMIDIOn());
}
