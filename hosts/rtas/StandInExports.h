#pragma once

// What each stand-in library exports, by name or by ordinal, so the
// in-process host libraries can answer lookups as the loaded libraries would.

#include <cstdint>
#include <map>
#include <string>

namespace rtas_host
{
std::map<std::string, void*> daeExports();
std::map<uint16_t, void*> digiExtExports();
std::map<std::string, void*> dsiExports();
std::map<std::string, void*> dspManagerExports();
} // namespace rtas_host
