#pragma once

// Waiting on another thread with a deadline.  A lock that is lost or never
// released would otherwise leave a test waiting until CTest's time-out, with
// nothing said about what it waited for.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace orq::test
{
// Far beyond what any wait here needs, even under a sanitizer on a busy machine.
inline constexpr std::chrono::seconds threadDeadline { 30 };

// Spins until `done` holds; false when the deadline passes first.
template <typename Condition>
bool waitUntil (Condition&& done, std::chrono::steady_clock::duration limit = threadDeadline)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (! done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A thread is still stuck: it cannot be joined and the objects it uses live
// on this test's stack, so the run ends here, saying what it waited for.
[[noreturn]] inline void stopStuckRun (const std::string& what)
{
    std::fprintf (stderr, "\nFAILED: gave up after %lld s waiting for %s\n",
                  (long long) threadDeadline.count(), what.c_str());
    std::fflush (stderr);
    std::_Exit (EXIT_FAILURE);
}

// A thread that is joined with a deadline.
class WatchedThread
{
public:
    template <typename Body>
    WatchedThread (std::string what, Body&& body)
        : description (std::move (what)),
          thread ([this, body = std::forward<Body> (body)]() mutable {
              body();
              finished = true;
          })
    {
    }

    ~WatchedThread() { join(); }

    void join()
    {
        if (! thread.joinable())
            return;
        if (! waitUntil ([this] { return finished.load(); }))
            stopStuckRun (description);
        thread.join();
    }

    WatchedThread (const WatchedThread&) = delete;
    WatchedThread& operator= (const WatchedThread&) = delete;

private:
    std::string description;
    std::atomic<bool> finished { false };
    std::thread thread;
};
} // namespace orq::test
