// DSI.dll's exports, served by the DSP-card interface stand-in.

#include "hosts/rtas/DSIStandIn.h"
#include "hosts/rtas/StandInExports.h"

using namespace rtas;

ORQ_EXPORT int16_t ORQ_STDCALL InitSADriver() { return rtas_host::TheDSI().InitSADriver(); }

std::map<std::string, void*> rtas_host::dsiExports()
{
    return { { "InitSADriver", reinterpret_cast<void*> (&::InitSADriver) } };
}
