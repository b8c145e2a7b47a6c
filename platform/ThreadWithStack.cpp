/*
 * Runs a function on a new thread whose stack size the caller chooses and blocks until that thread
 * ends, and reports the calling thread's stack size. On Windows both calls go straight to the
 * Win32 helpers. Elsewhere they use POSIX threads, with the body and its context packed into a
 * Start record on the caller's stack.
 */
#include "platform/ThreadWithStack.h"

#if defined(_WIN32)
 #include "platform/win32/Win32Sync.h"
#else
 #include <climits>
 #include <pthread.h>
#endif

namespace orq::platform
{
#if defined(_WIN32)
bool runOnThreadWithStack (std::size_t stackBytes, ThreadBody body, void* context) noexcept
{
    return win32::runOnWin32Thread (stackBytes, body, context);
}

std::size_t currentThreadStackBytes() noexcept
{
    return win32::win32ThreadStackReservation();
}
#else
namespace
{
struct Start
{
    ThreadBody body;
    void* context;
};

// Thread entry for pthread_create: it unpacks the Start record and runs the body. The record stays
// valid because runOnThreadWithStack joins before its frame ends.
void* startThread (void* start)
{
    const auto* s = static_cast<const Start*> (start);
    s->body (s->context);
    return nullptr;
}
} // namespace

bool runOnThreadWithStack (std::size_t stackBytes, ThreadBody body, void* context) noexcept
{
    pthread_attr_t attributes;
    if (body == nullptr || pthread_attr_init (&attributes) != 0)
        return false;

    // Requests below PTHREAD_STACK_MIN are raised to it, since pthread_attr_setstacksize refuses
    // smaller sizes.
    const auto least = static_cast<std::size_t> (PTHREAD_STACK_MIN);
    Start start { body, context };
    pthread_t thread;
    const bool started = pthread_attr_setstacksize (&attributes, stackBytes < least ? least : stackBytes) == 0
                      && pthread_create (&thread, &attributes, &startThread, &start) == 0;
    pthread_attr_destroy (&attributes);
    if (started)
        pthread_join (thread, nullptr);
    return started;
}

std::size_t currentThreadStackBytes() noexcept
{
    pthread_attr_t attributes;
    // pthread_getattr_np reads the live thread's actual stack; any failure reports 0.
    if (pthread_getattr_np (pthread_self(), &attributes) != 0)
        return 0;

    void* bottom = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack (&attributes, &bottom, &size) != 0)
        size = 0;
    pthread_attr_destroy (&attributes);
    return size;
}
#endif
} // namespace orq::platform
