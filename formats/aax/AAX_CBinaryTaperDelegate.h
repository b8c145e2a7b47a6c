/*
 * Maps a two-state value to and from the normalized range, with false at 0.0 and true at 1.0.
 */
#pragma once

#include "formats/aax/AAX_ITaperDelegate.h"

// Two states: false at 0, true above it.
template <typename T>
class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CBinaryTaperDelegate* Duplicate() const override { return new AAX_CBinaryTaperDelegate (*this); }
    T GetMaximum() const override { return T (true); }
    T GetMinimum() const override { return T (false); }
    T Constrain (T value) const override { return value; }
    // A normalized 0.5 gives true, while 0.0 or any negative value gives false.
    T ToReal (double normalized) const override { return T (normalized > 0.0); }   // NaN: false
    double ToNormalized (T value) const override { return value ? 1.0 : 0.0; }
};
