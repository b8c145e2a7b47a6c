// The dispatcher's owner mutex across threads, raced on purpose: marking and
// dispatching exclude each other, a thread that holds the mutex passes
// through, and any thread may read the owner.
#include "formats/aax/AAX_CPacketDispatcher.h"
#include "formats/aax/AAX_CPacketHandler.h"
#include "formats/aax/AAX_VController.h"
#include "hosts/aax/AaxHost.h"
#include "platform/Mutex.h"
#include "platform/ThreadId.h"
#include "tests/support/ThreadDeadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
// How many threads are inside lock() right now, waiting or about to own it.
std::atomic<int> threadsInLock { 0 };

class ObservedMutex final : public orq::platform::Mutex
{
public:
    void lock() override
    {
        ++threadsInLock;
        mutex.lock();
        --threadsInLock;
    }
    void unlock() override { mutex.unlock(); }

private:
    std::recursive_mutex mutex;
};

class ObservedMutexes
{
public:
    ObservedMutexes() : previous (orq::platform::setMutexFactory ([] {
        return std::unique_ptr<orq::platform::Mutex> (new ObservedMutex());
    })) {}
    ~ObservedMutexes() { orq::platform::setMutexFactory (previous); }

private:
    orq::platform::MutexFactory previous;
};

struct Worker
{
    // Holds the mutex until another thread is seen waiting for it (or the
    // deadline passes: then nothing waited).
    AAX_Result holdUntilSomeoneWaits (AAX_CParamID, AAX_CPortPacket& packet)
    {
        inside = true;
        sawWaiter = orq::test::waitUntil ([] { return threadsInLock.load() > 0; });
        markedWhileHeld = marked.load();
        packet.SetData ("x", 1);
        return AAX_SUCCESS;
    }

    // Counts how many handlers run at once, and marks its own packet again.
    AAX_Result countOverlap (AAX_CParamID id, AAX_CPortPacket& packet)
    {
        if (++running != 1)
            overlapped = true;
        dispatcher->MarkDirty (id);
        owners.push_back (dispatcher->GetOwnerMutex()->OwnerThread());
        --running;
        packet.SetData ("y", 1);
        return AAX_SUCCESS;
    }

    AAX_CPacketDispatcher* dispatcher = nullptr;
    std::atomic<bool> inside { false };
    std::atomic<bool> marked { false };
    bool sawWaiter = false;
    bool markedWhileHeld = true;
    std::atomic<int> running { 0 };
    std::atomic<bool> overlapped { false };
    std::vector<uint32_t> owners;   // only touched under the mutex
};
} // namespace

TEST (AaxPacketDispatcherThreads, AMarkWaitsForARunningDispatch)
{
    ObservedMutexes observed;
    orq::aaxhost::AaxHost host;
    AAX_VController controller (host.root());
    AAX_CPacketDispatcher dispatcher;
    dispatcher.Initialize (&controller, nullptr);
    Worker worker;
    dispatcher.RegisterPacket ("x", 1, AAX_CPacketHandler<Worker> (&worker, &Worker::holdUntilSomeoneWaits));

    bool dispatchStarted = false;
    {
        orq::test::WatchedThread dispatching ("the dispatch of a marked packet", [&] { dispatcher.DispatchDirty(); });
        orq::test::WatchedThread marking ("a mark made while the dispatch runs", [&] {
            dispatchStarted = orq::test::waitUntil ([&] { return worker.inside.load(); });
            dispatcher.MarkDirty ("x");
            worker.marked = true;
        });
    }

    ASSERT_TRUE (dispatchStarted) << "gave up waiting for the dispatch to run the packet's handler";
    EXPECT_TRUE (worker.sawWaiter) << "gave up waiting for the mark to wait on the dispatch's lock";
    EXPECT_FALSE (worker.markedWhileHeld);   // the mark came only after the dispatch let go
    EXPECT_TRUE (worker.marked.load());
    EXPECT_EQ (dispatcher.GetOwnerMutex()->OwnerThread(), 0u);
}

TEST (AaxPacketDispatcherThreads, MarkingAndDispatchingNeverOverlap)
{
    orq::aaxhost::AaxHost host;
    host.setRecording (false);
    AAX_VController controller (host.root());
    AAX_CPacketDispatcher dispatcher;
    dispatcher.Initialize (&controller, nullptr);
    Worker worker;
    worker.dispatcher = &dispatcher;
    for (const char* id : { "a", "b", "c" })
        dispatcher.RegisterPacket (id, 3, AAX_CPacketHandler<Worker> (&worker, &Worker::countOverlap));

    std::atomic<bool> stop { false };
    {
        std::deque<orq::test::WatchedThread> threads;
        for (int t = 0; t < 2; ++t)
            threads.emplace_back ("a thread dispatching", [&] {
                for (int i = 0; i < 2000; ++i)
                    dispatcher.DispatchDirty();
            });
        for (int t = 0; t < 2; ++t)
            threads.emplace_back ("a thread marking", [&, t] {
                for (int i = 0; i < 2000; ++i)
                    dispatcher.MarkDirty (t == 0 ? "a" : "c");
            });
        orq::test::WatchedThread reader ("the thread reading the owner", [&] {
            // Another thread reads the owner while it changes hands.
            while (! stop.load())
                (void) dispatcher.GetOwnerMutex()->OwnerThread();
        });
        for (auto& thread : threads)
            thread.join();
        stop = true;
    }

    EXPECT_FALSE (worker.overlapped.load());
    for (auto owner : worker.owners)
        ASSERT_NE (owner, 0u);   // a handler always runs with its thread as the owner
}

TEST (AaxPacketDispatcherThreads, TheOwnerPassesThroughWhileOthersWait)
{
    auto mutex = AAX_COwnerMutex::Create();
    ASSERT_NE (mutex, nullptr);
    EXPECT_TRUE (mutex->Lock());
    EXPECT_FALSE (mutex->Lock());   // nested: not locked again
    EXPECT_EQ (mutex->OwnerThread(), orq::platform::currentThreadId());

    std::atomic<bool> acquired { false };
    orq::test::WatchedThread other ("another thread to take the mutex once the owner let go", [&] {
        EXPECT_TRUE (mutex->Lock());
        acquired = true;
        mutex->Unlock();
    });
    EXPECT_FALSE (acquired.load());
    mutex->Unlock();   // other thread may now take it; an Unlock from a non-owner does nothing
    other.join();
    EXPECT_TRUE (acquired.load());
    EXPECT_EQ (mutex->OwnerThread(), 0u);
    mutex->Unlock();
    EXPECT_EQ (mutex->OwnerThread(), 0u);
}
