#include "EditorTestSupport.h"
#include "LiveAllocations.h"


namespace BrastowORQ::test
{
namespace
{
class EditorLifetimeTest : public EditorTest
{
protected:
    void openAndClose (int times)
    {
        for (int i = 0; i < times; ++i)
        {
            editor.reset (static_cast<BrastowOrqAudioProcessorEditor*> (processor->createEditor()));
            refresh();
            editor.reset();
            deliverPendingMessages();
        }
    }
};

TEST_F (EditorLifetimeTest, OpeningAndClosingAHundredTimesLeaksNothing)
{
    open (2);
    processor->setCurrentProgram (7);   // leaves an echo pending at each close
    editor.reset();

    // The first windows fill the framework's caches (images, fonts).
    openAndClose (5);
    const auto before = liveAllocations();
    openAndClose (100);
    const auto after = liveAllocations();

    // A leak of anything a window makes would grow by at least 100 blocks.
    EXPECT_LT (after - before, 100) << "blocks still allocated after 100 windows: " << (after - before);
}

} // namespace
} // namespace BrastowORQ::test
