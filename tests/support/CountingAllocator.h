#pragma once

// Counts every heap allocation made while armed, on any thread, by standing
// in for the global allocator (and, with the GNU C library, for malloc, where
// JUCE's own blocks come from).  Include it in exactly one file of a test
// program; that program then runs on its own.

#include <atomic>
#include <cstdlib>
#include <new>

namespace orq::test
{
inline std::atomic<bool> allocationsArmed { false };
inline std::atomic<int> allocationCount { 0 };

// Set to one thread's marker, only that thread's allocations count.
inline thread_local char threadMarker;
inline std::atomic<const char*> countedThread { nullptr };

inline void countAllocation() noexcept
{
    if (allocationsArmed.load())
    {
        const char* only = countedThread.load();
        if (only == nullptr || only == &threadMarker)
            ++allocationCount;
    }
}

// Counts the allocations made while it lives.
class AllocationCounter
{
public:
    AllocationCounter()   { allocationCount = 0; allocationsArmed = true; }
    ~AllocationCounter()  { allocationsArmed = false; }
    int count() const     { return allocationCount.load(); }
};

// Counts the allocations that the thread creating it makes while it lives,
// leaving other threads (the framework's timer thread, say) out.
class ThisThreadAllocationCounter
{
public:
    ThisThreadAllocationCounter()   { countedThread = &threadMarker; allocationCount = 0; allocationsArmed = true; }
    ~ThisThreadAllocationCounter()  { allocationsArmed = false; countedThread = nullptr; }
    int count() const               { return allocationCount.load(); }
};
} // namespace orq::test

namespace
{
void* countedAllocation (std::size_t size)
{
    orq::test::countAllocation();
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)                    { return countedAllocation (size); }
void* operator new[] (std::size_t size)                  { return countedAllocation (size); }
void operator delete (void* p) noexcept                  { std::free (p); }
void operator delete[] (void* p) noexcept                { std::free (p); }
void operator delete (void* p, std::size_t) noexcept     { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept   { std::free (p); }

#if defined(__GLIBC__)
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);

void* malloc (std::size_t size)                          { orq::test::countAllocation(); return __libc_malloc (size); }
void* calloc (std::size_t count, std::size_t size)       { orq::test::countAllocation(); return __libc_calloc (count, size); }
void* realloc (void* p, std::size_t size)                { orq::test::countAllocation(); return __libc_realloc (p, size); }
}
#endif
