/*
 * Provides the Win32 pieces behind the mutex, clock, thread-id and sized-thread interfaces.
 * createWin32Mutex wraps an unnamed kernel mutex in a Win32Mutex, which closes the handle when it
 * is destroyed. runOnWin32Thread starts a runtime thread with a reserved stack size, runs the body
 * there and waits for it. win32ThreadStackReservation measures the calling thread's stack from the
 * system's own records.
 */
#include "platform/win32/Win32Sync.h"

#include <climits>
#include <new>
#include <process.h>
#include <windows.h>

namespace orq::win32
{
namespace
{
class Win32Mutex final : public platform::Mutex
{
public:
    explicit Win32Mutex (HANDLE created) : handle (created) {}
    ~Win32Mutex() override { CloseHandle (handle); }

    Win32Mutex (const Win32Mutex&) = delete;
    Win32Mutex& operator= (const Win32Mutex&) = delete;

    // A mutex abandoned by a thread that ended while owning it is ours now too.
    void lock() override   { WaitForSingleObject (handle, INFINITE); }
    void unlock() override { ReleaseMutex (handle); }

private:
    HANDLE handle;
};
} // namespace

std::unique_ptr<platform::Mutex> createWin32Mutex()
{
    HANDLE handle = CreateMutexA (nullptr, FALSE, nullptr);
    if (handle == nullptr)
        return nullptr;

    std::unique_ptr<platform::Mutex> mutex (new (std::nothrow) Win32Mutex (handle));
    // If the wrapper cannot be allocated, the handle is closed here because no object owns it.
    if (mutex == nullptr)
        CloseHandle (handle);

    return mutex;
}

uint32_t TickCountClock::milliseconds() { return static_cast<uint32_t> (GetTickCount()); }

uint32_t win32ThreadId() { return static_cast<uint32_t> (GetCurrentThreadId()); }

namespace
{
struct ThreadStart
{
    void (*body) (void*);
    void* context;
};

unsigned __stdcall startThread (void* start)
{
    const auto* s = static_cast<const ThreadStart*> (start);
    s->body (s->context);
    return 0;
}
} // namespace

bool runOnWin32Thread (std::size_t stackBytes, void (*body) (void*), void* context) noexcept
{
    // _beginthreadex takes the stack size as an unsigned, so larger requests are refused rather
    // than cut short.
    if (body == nullptr || stackBytes > UINT_MAX)
        return false;

    ThreadStart start { body, context };
    // The runtime's own thread start, so the body may use all of the C and C++ runtime.
    const auto handle = _beginthreadex (nullptr, static_cast<unsigned> (stackBytes), &startThread, &start,
                                        STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (handle == 0)
        return false;

    // Waiting before returning keeps the start record, which lives in this frame, valid for the
    // whole run.
    WaitForSingleObject (reinterpret_cast<HANDLE> (handle), INFINITE);
    CloseHandle (reinterpret_cast<HANDLE> (handle));
    return true;
}

std::size_t win32ThreadStackReservation() noexcept
{
    MEMORY_BASIC_INFORMATION region {};
    const auto* top = static_cast<const char*> (reinterpret_cast<const NT_TIB*> (NtCurrentTeb())->StackBase);
    // Querying the address of region, a local on this very stack, yields the allocation base of
    // the whole stack reservation.
    if (VirtualQuery (&region, &region, sizeof region) == 0)
        return 0;
    return static_cast<std::size_t> (top - static_cast<const char*> (region.AllocationBase));
}
} // namespace orq::win32
