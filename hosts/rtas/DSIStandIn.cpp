#include "hosts/rtas/DSIStandIn.h"

namespace rtas_host
{
DSIStandIn& TheDSI()
{
    static DSIStandIn dsi;
    return dsi;
}

void DSIStandIn::reset() { recorder.clear(); }

int16_t DSIStandIn::InitSADriver()
{
    return recorder.call ("InitSADriver", {}, int16_t (-1), [] { return int16_t (0); });
}
} // namespace rtas_host
