#include "platform/win32/Win32Sync.h"

#include <new>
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
    if (mutex == nullptr)
        CloseHandle (handle);

    return mutex;
}

uint32_t TickCountClock::milliseconds() { return static_cast<uint32_t> (GetTickCount()); }

uint32_t win32ThreadId() { return static_cast<uint32_t> (GetCurrentThreadId()); }
} // namespace orq::win32
