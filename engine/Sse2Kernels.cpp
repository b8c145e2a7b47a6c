// The per-sample loops for every x86 processor: SSE2, the stereo filter
// set's six filters and the hum's five in pairs of four-lane registers.

#define ORQ_KERNEL_NAMESPACE sse2Kernels
#include "WavefrontKernels.h"

namespace BrastowORQ
{
const DspKernels& DspKernels::sse2() noexcept
{
    static constexpr DspKernels kernels { "SSE2", sse2Kernels::processFilterSetPiece<sse2Kernels::Lanes8Pair>,
                                          sse2Kernels::processCascadeOfFive<sse2Kernels::Lanes8Pair> };
    return kernels;
}
} // namespace BrastowORQ
