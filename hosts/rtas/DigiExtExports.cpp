// DigiExt.dll's exports: by ordinal only, served by the toolbox stand-in.

#include "hosts/rtas/DigiExtStandIn.h"
#include "hosts/rtas/StandInExports.h"
#include "platform/DynamicLibrary.h"

using namespace rtas;

#define ORQ_RTAS_DIGIEXT_EXPORT(ordinal, name, result, parameters, arguments, missing) \
    ORQ_EXPORT result ORQ_STDCALL ORQ_ORDINAL_SYMBOL (ordinal) parameters                \
    {                                                                                  \
        return rtas_host::TheDigiExt().name arguments;                                 \
    }
ORQ_RTAS_DIGIEXT_ENTRIES (ORQ_RTAS_DIGIEXT_EXPORT)
#undef ORQ_RTAS_DIGIEXT_EXPORT

ORQ_EXPORT rtas_host::DigiExtStandIn* OrqDigiExtStandIn() { return &rtas_host::TheDigiExt(); }

// Maps each ordinal to its exported function's address, built from the same entry list as the
// functions above.
std::map<uint16_t, void*> rtas_host::digiExtExports()
{
    return {
#define ORQ_RTAS_DIGIEXT_EXPORT_ENTRY(ordinal, name, result, parameters, arguments, missing) \
    { uint16_t (ordinal), reinterpret_cast<void*> (&::ORQ_ORDINAL_SYMBOL (ordinal)) },
        ORQ_RTAS_DIGIEXT_ENTRIES (ORQ_RTAS_DIGIEXT_EXPORT_ENTRY)
#undef ORQ_RTAS_DIGIEXT_EXPORT_ENTRY
    };
}
