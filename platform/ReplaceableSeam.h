#pragma once

#include <atomic>

namespace orq
{
// One platform seam: the operating system's implementation, unless a test
// has put a replacement in its place.
template <typename Interface, typename SystemImplementation>
class ReplaceableSeam
{
public:
    Interface& current()
    {
        auto* replacing = replacement.load();
        return replacing != nullptr ? *replacing : system();
    }

    // Installs a replacement (nullptr restores the system's) and answers the one it displaces.
    Interface* replace (Interface* replacing) { return replacement.exchange (replacing); }

private:
    static Interface& system()
    {
        static SystemImplementation implementation;
        return implementation;
    }

    std::atomic<Interface*> replacement { nullptr };
};

// Puts a test's replacement in place of a platform seam for one scope and
// restores whatever was there before.  Replace hands back the previous
// replacement (nullptr standing for the operating system's own).
template <typename Interface, Interface* (*Replace) (Interface*)>
class ScopedSeam
{
public:
    explicit ScopedSeam (Interface& replacement) : previous (Replace (&replacement)) {}
    ~ScopedSeam() { Replace (previous); }

    ScopedSeam (const ScopedSeam&) = delete;
    ScopedSeam& operator= (const ScopedSeam&) = delete;

private:
    Interface* previous;
};
} // namespace orq
