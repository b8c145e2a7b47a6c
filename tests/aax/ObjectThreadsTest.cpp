// Reference counts and the live-object count under threads that race on
// purpose: the last release destroys exactly once, whoever makes it.
#include "formats/aax/AAX_ModuleState.h"
#include "formats/aax/CACFUnknown.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
class CountedObject : public CACFObject<IACFUnknown>
{
public:
    explicit CountedObject (std::atomic<int>& destructions) : destructions (destructions) {}
    ~CountedObject() override { ++destructions; }

private:
    std::atomic<int>& destructions;
};

// Starts every thread at once, so they meet on the object.
void raceThreads (int count, const std::function<void (int)>& body)
{
    std::atomic<int> waiting { count };
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t)
        threads.emplace_back ([&, t] {
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            body (t);
        });
    for (auto& thread : threads)
        thread.join();
}
} // namespace

TEST (AaxObjectThreads, ConcurrentLastReleasesDestroyOnce)
{
    ACFResetModuleStateForTesting();
    constexpr int kThreads = 8;
    for (int round = 0; round < 200; ++round)
    {
        std::atomic<int> destructions { 0 };
        IACFUnknown* object = new CountedObject (destructions);
        for (int t = 0; t < kThreads; ++t)
            object->AddRef();

        raceThreads (kThreads, [object] (int) { object->Release(); });

        ASSERT_EQ (destructions.load(), 1) << "round " << round;
        ASSERT_EQ (gACFLiveObjectCount.load(), 0);
    }
}

TEST (AaxObjectThreads, ObjectsMadeAndDroppedOnManyThreadsAllUncount)
{
    ACFResetModuleStateForTesting();
    std::atomic<int> destructions { 0 };
    raceThreads (8, [&destructions] (int) {
        for (int i = 0; i < 500; ++i)
        {
            IACFUnknown* object = new CountedObject (destructions);
            object->AddRef();
            object->AddRef();
            object->Release();
            object->Release();
        }
    });
    EXPECT_EQ (destructions.load(), 8 * 500);
    EXPECT_EQ (gACFLiveObjectCount.load(), 0);
}
