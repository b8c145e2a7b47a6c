// A host that sends more frames in a block than it declared: the plug-in
// takes such a block in pieces, within what it prepared, and answers the
// same audio as for the declared size.

#include "Vst3WrapTestSupport.h"

using namespace orq::vst3wrap::test;

namespace
{
std::vector<std::vector<float>> render (int32 blockSize)
{
    HostedPlugin plugin;
    EXPECT_NE (plugin.instance, nullptr);
    if (plugin.instance == nullptr)
        return {};

    // Analog off: no noise, so two instances answer alike.
    EXPECT_TRUE (plugin.set ("Analog", 0.0));
    EXPECT_TRUE (plugin.set ("Hi boost", 0.7));
    return orq::hostprogram::renderTestSignal (*plugin.instance, blockSize);
}
} // namespace

TEST (Vst3BlockSize, BlocksLongerThanDeclaredSoundAsDeclaredBlocks)
{
    constexpr int32 declared = orq::hostprogram::testBlockSize;
    const auto expected = render (declared);
    ASSERT_EQ (expected.size(), 2u);

    for (const int32 blockSize : { 2 * declared, 6 * declared, 3000 })
    {
        SCOPED_TRACE (blockSize);
        const auto output = render (blockSize);
        ASSERT_EQ (output.size(), 2u);
        for (size_t c = 0; c < 2; ++c)
            for (size_t i = 0; i < expected[c].size(); ++i)
                ASSERT_EQ (output[c][i], expected[c][i]) << "channel " << c << ", frame " << i;
    }
}
