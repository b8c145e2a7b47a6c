#include "hosts/rtas/StandInAudit.h"

#include "hosts/rtas/DAEStandIn.h"
#include "hosts/rtas/DSIStandIn.h"
#include "hosts/rtas/DSPManagerStandIn.h"
#include "hosts/rtas/DigiExtStandIn.h"

#include <algorithm>

namespace rtas_host
{
std::vector<std::string> StandInLeftovers()
{
    auto lines = TheDAE().leftovers();
    // A count of 3 adds "3 regions"; a zero count adds nothing.
    auto count = [&lines] (size_t n, const char* what) {
        if (n > 0)
            lines.push_back (std::to_string (n) + " " + what);
    };
    count (TheDAE().lockService().liveLockCount(), "host locks");
    count (TheDigiExt().liveBlockCount(), "memory blocks");
    count (TheDigiExt().livePointerBlockCount(), "pointer blocks");
    count (TheDigiExt().liveRegionCount(), "regions");
    count (TheDSI().liveShellCount(), "DSP shells");
    for (auto& line : TheDSPManager().leftovers())
        lines.push_back (std::move (line));
    return lines;
}
} // namespace rtas_host
