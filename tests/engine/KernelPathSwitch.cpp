// ORQ_KERNELS=sse2 in the environment runs the engine's tests on the SSE2
// loops even where the processor has AVX2 (ctest runs them both ways).

#include "engine/DspKernels.h"

#include <cstdlib>
#include <cstring>

namespace
{
const bool sse2Forced = []
{
    const char* path = std::getenv ("ORQ_KERNELS");
    const bool force = path != nullptr && std::strcmp (path, "sse2") == 0;
    BrastowORQ::DspKernels::forceSse2 (force);
    return force;
}();
} // namespace
