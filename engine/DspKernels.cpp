/*
 * Picks the kernel table: the AVX2 one where the build includes it and the processor reports AVX2,
 * otherwise the SSE2 one. A relaxed atomic flag lets tests force SSE2 over the detected choice.
 */
#include "DspKernels.h"

#include <atomic>

namespace BrastowORQ
{
#if ORQ_WITH_AVX2_KERNELS
extern const DspKernels avx2KernelTable;   // Avx2Kernels.cpp
#endif

namespace
{
    std::atomic<bool> sse2Forced { false };

    const DspKernels& detect() noexcept
    {
       #if ORQ_WITH_AVX2_KERNELS
        if (__builtin_cpu_supports ("avx2"))
            return avx2KernelTable;
       #endif
        return DspKernels::sse2();
    }
}

const DspKernels* DspKernels::avx2() noexcept
{
   #if ORQ_WITH_AVX2_KERNELS
    return __builtin_cpu_supports ("avx2") ? &avx2KernelTable : nullptr;
   #else
    return nullptr;
   #endif
}

const DspKernels& DspKernels::active() noexcept
{
    // Detection runs once, on the first call, as a static initialisation; toggling forceSse2 later
    // never repeats it.
    static const DspKernels& detected = detect();
    return sse2Forced.load (std::memory_order_relaxed) ? sse2() : detected;
}

void DspKernels::forceSse2 (bool shouldForce) noexcept
{
    sse2Forced.store (shouldForce, std::memory_order_relaxed);
}
} // namespace BrastowORQ
