#pragma once

namespace orq
{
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
