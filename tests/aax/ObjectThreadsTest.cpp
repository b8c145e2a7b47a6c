// Reference counts and the live-object count under threads that race on
// purpose: the last release destroys exactly once, whoever makes it.
#include "formats/aax/AAX_ModuleState.h"
#include "formats/aax/CACFUnknown.h"
#include "tests/support/ThreadDeadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>
#include <vector>

namespace
{
// Counts its own destructor runs in a shared counter, so a test can see whether an object was
// destroyed zero times, once or twice.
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
    // Each thread counts itself in and then waits until every thread has started, so the body
    // calls begin as close together as possible. If that wait gives up, stopStuckRun is called
    // with a description of what was awaited.
    std::atomic<int> waiting { count };
    // A deque leaves the threads already added in place as more are emplaced.
    std::deque<orq::test::WatchedThread> threads;
    for (int t = 0; t < count; ++t)
        threads.emplace_back ("a thread releasing the object", [&, t] {
            --waiting;
            if (! orq::test::waitUntil ([&] { return waiting.load() <= 0; }))
                orq::test::stopStuckRun ("every racing thread to start");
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
    // Repeating the race many times makes it more likely that two final releases meet at the same
    // moment.
    for (int round = 0; round < 200; ++round)
    {
        std::atomic<int> destructions { 0 };
        IACFUnknown* object = new CountedObject (destructions);
        // The count starts at zero, so after eight AddRefs the eight racing Releases reach zero
        // exactly once. Only the thread that gets zero should destroy the object.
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
        // Each of the eight threads runs this 500 times. The expected destruction count is
        // therefore 8 * 500 = 4000, with no object left live.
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
