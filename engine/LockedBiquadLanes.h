#pragma once

#include "CascadeFilter.h"
#include "DspKernels.h"

#include <array>

namespace BrastowORQ
{
/** Up to eight CascadeFilters laid out in lanes for a per-sample loop, for
    one block: holds the filters' spin locks from construction, and on
    destruction stores the active filters' states, snapped to zero as
    processSamples snaps them, and releases the locks.  A lane whose filter
    is inactive keeps its state; a lane without a filter has all-zero
    coefficients. */
class LockedBiquadLanes
{
public:
    static constexpr int maxLanes = BiquadLaneData::maxLanes;

    explicit LockedBiquadLanes (const std::array<CascadeFilter*, maxLanes>& laneFilters) noexcept
        : filters (laneFilters)
    {
        for (int lane = 0; lane < maxLanes; ++lane)
        {
            auto* filter = filters[(size_t) lane];
            if (filter == nullptr)
                continue;

            filter->getProcessLock().enter();

            if (! filter->isActive())
            {
                data.anyInactive = true;
                continue;
            }

            for (int k = 0; k < 5; ++k)
                data.coefficient[k][lane] = filter->getCoefficientArray()[k];

            data.state1[lane] = filter->getState1();
            data.state2[lane] = filter->getState2();
            data.active[lane] = -1;
        }
    }

    ~LockedBiquadLanes()
    {
        for (int lane = maxLanes; --lane >= 0;)
        {
            auto* filter = filters[(size_t) lane];
            if (filter == nullptr)
                continue;

            if (filter->isActive())
                filter->storeBlockState (data.state1[lane], data.state2[lane]);

            filter->getProcessLock().exit();
        }
    }

    BiquadLaneData& lanes() noexcept    { return data; }

private:
    std::array<CascadeFilter*, maxLanes> filters;
    BiquadLaneData data {};

    JUCE_DECLARE_NON_COPYABLE (LockedBiquadLanes)
};
} // namespace BrastowORQ
