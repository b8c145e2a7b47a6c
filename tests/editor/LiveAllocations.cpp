/*
 * Counts heap blocks that are live across the whole test program. It replaces every global new and
 * delete form with wrappers around malloc and free that move one shared atomic counter.
 * liveAllocations reads that counter, so a test can compare counts before and after some code.
 */
#include "LiveAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<int64_t> live { 0 };

void* allocate (std::size_t size)
{
    // A zero-byte request still gets a distinct non-null block, since operator new must return
    // one, and that block is counted like any other.
    if (void* p = std::malloc (size == 0 ? 1 : size))
    {
        live.fetch_add (1, std::memory_order_relaxed);
        return p;
    }
    // Only successful allocations are counted; a failure throws bad_alloc, which the nothrow forms
    // turn into null.
    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    // Deleting null does nothing and must not lower the count.
    if (p != nullptr)
    {
        live.fetch_sub (1, std::memory_order_relaxed);
        std::free (p);
    }
}
} // namespace

namespace BrastowORQ::test
{
int64_t liveAllocations() noexcept   { return live.load (std::memory_order_relaxed); }
}

void* operator new (std::size_t size)                                  { return allocate (size); }
void* operator new[] (std::size_t size)                                { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void operator delete (void* p) noexcept                                { release (p); }
void operator delete[] (void* p) noexcept                              { release (p); }
// Sized and nothrow deletes ignore their extra argument; every form goes through release, so each
// counted new is matched by one decrement.
void operator delete (void* p, std::size_t) noexcept                   { release (p); }
void operator delete[] (void* p, std::size_t) noexcept                 { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept         { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept       { release (p); }
