#pragma once

#include "formats/aax/IACFUnknown.h"
#include "platform/Export.h"

// The AAX module's entry points.  Each catches every exception and answers
// E_UNEXPECTED (kACFErrUnexpected) instead; a null out pointer is answered
// with kACFErrNullPointer and never written through.

constexpr uint64_t kACFSDKVersion = 0x000002000061125CULL;

ORQ_EXPORT AAX_Result ACFGetSDKVersion (uint64_t* outVersion);
ORQ_EXPORT AAX_Result ACFCanUnloadNow (IACFUnknown* host);
ORQ_EXPORT AAX_Result ACFGetClassFactory (IACFUnknown* host, const acfCLSID* classId, const acfIID* iid,
                                          void** outFactory);
ORQ_EXPORT AAX_Result ACFRegisterComponent (IACFUnknown* host, const acfCLSID* classId, void** outComponent);
ORQ_EXPORT AAX_Result ACFStartup (IACFUnknown* host);
ORQ_EXPORT AAX_Result ACFShutdown (IACFUnknown* host);
ORQ_EXPORT AAX_Result ACFRegisterPlugin (IACFUnknown* host, IACFUnknown** outDefinition);

// Their types, for looking them up by name in a loaded library.
using ACFGetSDKVersionProc = decltype (&ACFGetSDKVersion);
using ACFCanUnloadNowProc = decltype (&ACFCanUnloadNow);
using ACFGetClassFactoryProc = decltype (&ACFGetClassFactory);
using ACFRegisterComponentProc = decltype (&ACFRegisterComponent);
using ACFStartupProc = decltype (&ACFStartup);
using ACFShutdownProc = decltype (&ACFShutdown);
using ACFRegisterPluginProc = decltype (&ACFRegisterPlugin);
