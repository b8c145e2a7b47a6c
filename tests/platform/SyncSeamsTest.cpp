/*
 * Checks the platform synchronisation calls. Atomic counters return the updated value, and the
 * mutex can be relocked by its owner while it keeps other threads out. Mutex creation and the
 * thread-id source can be swapped by tests and restored. runOnThreadWithStack runs a body on a new
 * thread with the stack size asked for. The thread tests keep WatchedThread objects in a deque
 * inside an inner block and read the result only after that block has destroyed them.
 */
#include "platform/Atomics.h"
#include "platform/Mutex.h"
#include "platform/ThreadId.h"
#include "platform/ThreadWithStack.h"
#include "tests/support/ThreadDeadline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

using namespace orq::platform;

TEST (Atomics, ReturnTheValueTheOperationProduced)
{
    AtomicCount count { 0 };
    EXPECT_EQ (atomicIncrement (count), 1);
    EXPECT_EQ (atomicIncrement (count), 2);
    EXPECT_EQ (atomicDecrement (count), 1);
    EXPECT_EQ (atomicDecrement (count), 0);
    // The count goes below zero, so it is signed.
    EXPECT_EQ (atomicDecrement (count), -1);
}

TEST (Atomics, ConcurrentChangesAreNotLost)
{
    AtomicCount count { 0 };
    {
        // A deque keeps each emplaced thread at a fixed address while more are added.
        std::deque<orq::test::WatchedThread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back ("a thread counting", [&count, t] {
                for (int i = 0; i < 10000; ++i)
                    t < 3 ? atomicIncrement (count) : atomicDecrement (count);
            });
    }
    EXPECT_EQ (count.load(), 2 * 10000);
}

TEST (Mutex, OwningThreadMayLockAgain)
{
    auto mutex = createMutex();
    ASSERT_NE (mutex, nullptr);
    mutex->lock();
    // A second lock by the same thread must return at once. A non-recursive mutex would hang here.
    mutex->lock();
    mutex->unlock();
    mutex->unlock();
}

TEST (Mutex, ExcludesOtherThreads)
{
    auto mutex = createMutex();
    ASSERT_NE (mutex, nullptr);
    int unguarded = 0;   // a plain int: only the mutex keeps the threads apart
    {
        std::deque<orq::test::WatchedThread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back ("a thread taking the mutex", [&] {
                for (int i = 0; i < 5000; ++i)
                {
                    mutex->lock();
                    // The lock is taken twice inside other threads too, so relocking is checked
                    // under contention.
                    mutex->lock();
                    ++unguarded;
                    mutex->unlock();
                    mutex->unlock();
                }
            });
    }
    EXPECT_EQ (unguarded, 4 * 5000);
}

TEST (Mutex, TestsCanMakeCreationFail)
{
    auto previous = setMutexFactory ([]() -> std::unique_ptr<Mutex> { return nullptr; });
    EXPECT_EQ (createMutex(), nullptr);
    // setMutexFactory returns the factory it replaced, and passing that back restores the earlier
    // behaviour.
    setMutexFactory (previous);
    EXPECT_NE (createMutex(), nullptr);

    setMutexFactory ([]() -> std::unique_ptr<Mutex> { return nullptr; });
    setMutexFactory (nullptr);   // null restores the system's
    EXPECT_NE (createMutex(), nullptr);
}

TEST (ThreadId, IsNonZeroStableAndDiffersBetweenLiveThreads)
{
    const auto mine = currentThreadId();
    EXPECT_NE (mine, 0u);
    EXPECT_EQ (currentThreadId(), mine);

    uint32_t other = 0;
    // The id is read while the second thread is alive and compared only after join.
    std::thread thread ([&other] { other = currentThreadId(); });
    thread.join();
    EXPECT_NE (other, 0u);
    EXPECT_NE (other, mine);
}

TEST (ThreadId, TestsCanReplaceTheSource)
{
    const auto system = currentThreadId();
    // The previous source is returned so it can be put back, after which the real id returns.
    auto previous = setThreadIdSource ([] { return uint32_t (4711); });
    EXPECT_EQ (currentThreadId(), 4711u);
    setThreadIdSource (previous);
    EXPECT_EQ (currentThreadId(), system);
}

TEST (ThreadWithStack, RunsTheBodyOnAThreadOfItsOwnToItsEnd)
{
    struct Seen
    {
        uint32_t threadId = 0;
        bool finished = false;
    } seen;

    // The body is a captureless lambda taking a void* context, so results travel through seen.
    // They are read straight after the call, so the call returns only once the body has ended.
    ASSERT_TRUE (runOnThreadWithStack (256 * 1024, [] (void* context) {
        auto& s = *static_cast<Seen*> (context);
        s.threadId = currentThreadId();
        s.finished = true;
    }, &seen));

    EXPECT_TRUE (seen.finished);
    EXPECT_NE (seen.threadId, 0u);
    EXPECT_NE (seen.threadId, currentThreadId());
}

#if defined(__has_feature)
 #define ORQ_HAS_THREAD_SANITIZER __has_feature (thread_sanitizer)
#else
 #define ORQ_HAS_THREAD_SANITIZER 0
#endif

// The stack is the size asked for, read inside the body from the system
// (a size below and one above the system's default for a new thread: 8 MB
// on Linux, the program's 2 MB on Windows), so a small-stack test really
// runs on a small stack.
TEST (ThreadWithStack, TheBodyRunsOnAStackOfTheSizeAskedFor)
{
   #if defined(_WIN32)
    constexpr std::size_t leastReservation = 1024 * 1024;   // Windows reserves no less for a thread's stack
   #elif defined(__SANITIZE_THREAD__) || ORQ_HAS_THREAD_SANITIZER
    constexpr std::size_t leastReservation = 2 * 1024 * 1024;   // ThreadSanitizer raises a small stack to hold its own state
   #else
    constexpr std::size_t leastReservation = 0;
   #endif

    for (const std::size_t asked : { std::size_t (256 * 1024), std::size_t (16 * 1024 * 1024) })
    {
        std::size_t seen = 0;
        ASSERT_TRUE (runOnThreadWithStack (asked, [] (void* context) {
            *static_cast<std::size_t*> (context) = currentThreadStackBytes();
        }, &seen));

        EXPECT_GE (seen, asked);
        // The upper bound is 1.5 times the request, or the least reservation when that is larger.
        // On Windows a 256 KB request may read back up to 1 MB, and 16 MB must stay under 24 MB.
        EXPECT_LT (seen, std::max (asked + asked / 2, leastReservation + 1)) << "asked for " << asked;
    }
    // The calling thread also reports a positive stack size.
    EXPECT_GT (currentThreadStackBytes(), 0u);
}
