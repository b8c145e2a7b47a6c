// DSI.dll's exports, served by the DSP-card interface stand-in.  The bound
// entries are exported undecorated here; lookups by decorated name find them.

#include "hosts/rtas/DSIStandIn.h"
#include "hosts/rtas/StandInExports.h"

using namespace rtas;
using namespace rtas::dsi;

#define ORQ_RTAS_DSI_IMPORTED_EXPORT(name, result, parameters, arguments, missing) \
    ORQ_EXPORT result ORQ_STDCALL name parameters { return rtas_host::TheDSI().name arguments; }
ORQ_RTAS_DSI_IMPORTED_ENTRIES (ORQ_RTAS_DSI_IMPORTED_EXPORT)
#undef ORQ_RTAS_DSI_IMPORTED_EXPORT

#define ORQ_RTAS_DSI_BOUND_EXPORT(name, decorated, parameters, arguments) \
    ORQ_EXPORT int16_t ORQ_STDCALL name parameters { return rtas_host::TheDSI().name arguments; }
ORQ_RTAS_DSI_BOUND_ENTRIES (ORQ_RTAS_DSI_BOUND_EXPORT)
#undef ORQ_RTAS_DSI_BOUND_EXPORT

ORQ_EXPORT rtas_host::DSIStandIn* OrqDSIStandIn() { return &rtas_host::TheDSI(); }

std::map<std::string, void*> rtas_host::dsiExports()
{
    // The imported entries come first and the bound entries follow, all in one initializer list.
    return {
#define ORQ_RTAS_DSI_IMPORTED_ENTRY(name, result, parameters, arguments, missing) \
    { #name, reinterpret_cast<void*> (&::name) },
        ORQ_RTAS_DSI_IMPORTED_ENTRIES (ORQ_RTAS_DSI_IMPORTED_ENTRY)
#undef ORQ_RTAS_DSI_IMPORTED_ENTRY
#define ORQ_RTAS_DSI_BOUND_ENTRY(name, decorated, parameters, arguments) { #name, reinterpret_cast<void*> (&::name) },
        ORQ_RTAS_DSI_BOUND_ENTRIES (ORQ_RTAS_DSI_BOUND_ENTRY)
#undef ORQ_RTAS_DSI_BOUND_ENTRY
    };
}
