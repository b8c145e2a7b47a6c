/*
 * Answers the calling thread's id through a replaceable source held in an atomic function pointer.
 * The source is the Win32 id, the Linux kernel thread id from gettid, or elsewhere a number handed
 * out per thread.
 */
#include "platform/ThreadId.h"

#include <atomic>

#if defined(_WIN32)
 #include "platform/win32/Win32Sync.h"
#elif defined(__linux__)
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

namespace orq::platform
{
namespace
{
uint32_t systemThreadId()
{
   #if defined(_WIN32)
    return win32::win32ThreadId();
   #elif defined(__linux__)
    return static_cast<uint32_t> (::syscall (SYS_gettid));
   #else
    // Numbers handed out on first use; never 0 and never reused.
    static std::atomic<uint32_t> next { 1 };
    // thread_local initialisation runs once per thread, so each thread draws one number; fetch_add
    // returns the value before adding, so the first thread gets 1.
    thread_local const uint32_t id = next.fetch_add (1);
    return id;
   #endif
}

std::atomic<ThreadIdSource> threadIdSource { &systemThreadId };
} // namespace

uint32_t currentThreadId() noexcept
{
    return threadIdSource.load() ();
}

ThreadIdSource setThreadIdSource (ThreadIdSource source) noexcept
{
    // Null restores systemThreadId, so currentThreadId always has a function to call.
    return threadIdSource.exchange (source != nullptr ? source : &systemThreadId);
}
} // namespace orq::platform
