// DSPManager.dll's export, served by the DSP manager stand-in.

#include "hosts/rtas/DSPManagerStandIn.h"
#include "hosts/rtas/StandInExports.h"

using namespace rtas;

ORQ_EXPORT rtas::IHostUnknown* ORQ_STDCALL GetDSPManager() { return rtas_host::TheDSPManager().GetDSPManager(); }

std::map<std::string, void*> rtas_host::dspManagerExports()
{
    return { { rtas::kGetDSPManagerName, reinterpret_cast<void*> (&::GetDSPManager) } };
}
