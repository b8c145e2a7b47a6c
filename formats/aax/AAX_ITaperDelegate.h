#pragma once

// Maps a parameter's real values onto the normalised range 0..1 and back.
class AAX_ITaperDelegateBase
{
public:
    virtual ~AAX_ITaperDelegateBase() = default;
};

template <typename T>
class AAX_ITaperDelegate : public AAX_ITaperDelegateBase
{
public:
    // A new copy, owned by the caller.
    virtual AAX_ITaperDelegate* Duplicate() const = 0;
    virtual T GetMaximum() const = 0;
    virtual T GetMinimum() const = 0;
    virtual T Constrain (T value) const = 0;
    virtual T ToReal (double normalized) const = 0;
    virtual double ToNormalized (T value) const = 0;
};
