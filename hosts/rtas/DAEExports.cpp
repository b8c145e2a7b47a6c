// DAE.dll's exports, served by the engine stand-in.

#include "hosts/rtas/DAEStandIn.h"
#include "hosts/rtas/StandInExports.h"

using namespace rtas;

// Each function in the list becomes an exported function of the same name that forwards its
// arguments to the single engine. The missing argument goes unused here.
#define ORQ_RTAS_DAE_EXPORT(name, result, parameters, arguments, missing) \
    ORQ_EXPORT result ORQ_STDCALL name parameters { return rtas_host::TheDAE().name arguments; }
ORQ_RTAS_DAE_FUNCTIONS (ORQ_RTAS_DAE_EXPORT)
#undef ORQ_RTAS_DAE_EXPORT

ORQ_EXPORT int16_t ORQ_CDECL SetPlugInOpenAndCloseProcs (rtas::PlugInOpenProc open, rtas::PlugInCloseProc close)
{
    return rtas_host::TheDAE().SetPlugInOpenAndCloseProcs (open, close);
}

ORQ_EXPORT rtas_host::DAEStandIn* OrqDAEStandIn() { return &rtas_host::TheDAE(); }

// Maps each export name to its function's address, with SetPlugInOpenAndCloseProcs added under its
// own name constant.
std::map<std::string, void*> rtas_host::daeExports()
{
    return {
#define ORQ_RTAS_DAE_EXPORT_ENTRY(name, result, parameters, arguments, missing) \
    { #name, reinterpret_cast<void*> (&::name) },
        ORQ_RTAS_DAE_FUNCTIONS (ORQ_RTAS_DAE_EXPORT_ENTRY)
#undef ORQ_RTAS_DAE_EXPORT_ENTRY
        { rtas::kSetPlugInOpenAndCloseProcsName, reinterpret_cast<void*> (&::SetPlugInOpenAndCloseProcs) },
    };
}
