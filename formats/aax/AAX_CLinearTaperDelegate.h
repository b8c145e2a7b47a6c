#pragma once

#include "formats/aax/AAX_ITaperDelegate.h"
#include "formats/aax/AAX_Numbers.h"

#include <cstdint>

// Real values spread evenly over minimum..maximum.  RealPrecision 0: real
// values are not rounded.
template <typename T, int32_t RealPrecision = 0>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
    static_assert (RealPrecision == 0, "only unrounded real values are offered");

public:
    AAX_CLinearTaperDelegate (T minimum = T (0), T maximum = T (1)) : minimum (minimum), maximum (maximum) {}

    AAX_CLinearTaperDelegate* Duplicate() const override { return new AAX_CLinearTaperDelegate (*this); }
    T GetMaximum() const override { return maximum; }
    T GetMinimum() const override { return minimum; }

    // NaN passes.
    T Constrain (T value) const override
    {
        if (value > maximum)
            return maximum;
        if (value < minimum)
            return minimum;
        return value;
    }

    // A NaN position counts as 0.  Clamped in double before narrowing, so
    // any position the host sends converts safely.
    T ToReal (double normalized) const override
    {
        const double real = double (minimum) + AAX_NormalizedOrZero (normalized) * (double (maximum) - double (minimum));
        return Constrain (static_cast<T> (AAX_Clamp (real, double (minimum), double (maximum))));
    }

    // A NaN value (and a taper without range) gives 0.
    double ToNormalized (T value) const override
    {
        const double range = double (maximum) - double (minimum);
        if (! (range != 0.0))
            return 0.0;
        return AAX_NormalizedOrZero ((double (Constrain (value)) - double (minimum)) / range);
    }

private:
    T minimum;
    T maximum;
};
