#pragma once

// What a plug-in left behind in the in-process host stand-ins: every name,
// engine object, token, direct-MIDI client, lock, memory block, region,
// shell and DSP-manager reference not yet given back.  Empty when clean.

#include <string>
#include <vector>

namespace rtas_host
{
std::vector<std::string> StandInLeftovers();
} // namespace rtas_host
