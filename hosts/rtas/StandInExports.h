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

class DAEStandIn;
class DigiExtStandIn;

// What a host program that loads the stand-in libraries asks them for: the
// stand-in behind each, to script it and read what it recorded.  Not part of
// the host's interface; the library never looks for them.
inline constexpr const char* kDAEStandInAccessName = "OrqDAEStandIn";
inline constexpr const char* kDigiExtStandInAccessName = "OrqDigiExtStandIn";
using DAEStandInAccess = DAEStandIn* (*) ();
using DigiExtStandInAccess = DigiExtStandIn* (*) ();
} // namespace rtas_host
