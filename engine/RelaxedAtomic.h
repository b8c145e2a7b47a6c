#pragma once

#include <atomic>

namespace BrastowORQ
{
/** A value that any thread may read or write as one indivisible unit.

    Parameters are written from host and editor threads while the audio thread
    reads them; each field is independent, so relaxed ordering is enough.  The
    wrapper copies like a plain value so whole parameter blocks can still be
    copied and compared.
*/
template <typename T>
class RelaxedAtomic
{
public:
    static_assert (std::atomic<T>::is_always_lock_free, "the audio thread must never block");

    constexpr RelaxedAtomic (T initial = T()) noexcept : value (initial) {}
    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.get()) {}
    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept { set (other.get()); return *this; }
    RelaxedAtomic& operator= (T newValue) noexcept                 { set (newValue); return *this; }

    operator T() const noexcept        { return get(); }
    T get() const noexcept             { return value.load (std::memory_order_relaxed); }
    void set (T newValue) noexcept     { value.store (newValue, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
};
} // namespace BrastowORQ
