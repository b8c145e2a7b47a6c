// The per-sample loops for processors with AVX2: the stereo filter set's six
// filters and the hum's five in one eight-lane register.
//
// This file alone is compiled for AVX2 (and never for FMA, which would fuse
// the filters' multiplies and adds).  It holds nothing but the loops and
// their table, so no code compiled for AVX2 can run before the processor is
// known to have it.

#define ORQ_KERNEL_NAMESPACE avx2Kernels
#include "WavefrontKernels.h"

#if ! defined (__AVX2__) || defined (__FMA__)
 #error "this file is compiled for AVX2 without FMA"
#endif

namespace BrastowORQ
{
extern const DspKernels avx2KernelTable;

constexpr DspKernels avx2KernelTable { "AVX2", avx2Kernels::processFilterSetPiece<avx2Kernels::Lanes8>,
                                       avx2Kernels::processCascadeOfFive<avx2Kernels::Lanes8> };
} // namespace BrastowORQ
