// The module's exported entry points.  This file is built as its own object
// library so that a shared library linking it always carries the exports.
#include "formats/aax/AAX_Exports.h"

#include "formats/aax/AAX_HostContext.h"
#include "formats/aax/AAX_ModuleState.h"
#include "formats/aax/AAX_RegisterEffects.h"

namespace
{
// Nothing may leave an entry point: any exception becomes E_UNEXPECTED.
template <class Body>
AAX_Result catchAll (Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (...)
    {
        return kACFErrUnexpected;
    }
}

// Writes null to an out pointer; false when the host gave none.
template <class Pointer>
bool clearOut (Pointer** out) noexcept
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    return true;
}
} // namespace

AAX_Result ACFGetSDKVersion (uint64_t* outVersion)
{
    return catchAll ([&] {
        if (outVersion == nullptr)
            return kACFErrNullPointer;
        *outVersion = kACFSDKVersion;
        return AAX_Result (AAX_SUCCESS);
    });
}

AAX_Result ACFCanUnloadNow (IACFUnknown*)
{
    return catchAll ([] { return gACFLiveObjectCount.load(); });
}

AAX_Result ACFGetClassFactory (IACFUnknown*, const acfCLSID*, const acfIID*, void** outFactory)
{
    return catchAll ([&] {
        return clearOut (outFactory) ? AAX_Result (kAAXErrUnimplemented) : kACFErrNullPointer;
    });
}

AAX_Result ACFRegisterComponent (IACFUnknown*, const acfCLSID*, void** outComponent)
{
    return catchAll ([&] {
        return clearOut (outComponent) ? AAX_Result (AAX_SUCCESS) : kACFErrNullPointer;
    });
}

AAX_Result ACFStartup (IACFUnknown* host)
{
    return catchAll ([&] {
        SetHostContext (host);
        return AAX_Result (AAX_SUCCESS);
    });
}

AAX_Result ACFShutdown (IACFUnknown*)
{
    return catchAll ([] {
        SetHostContext (nullptr);
        return AAX_Result (AAX_SUCCESS);
    });
}

AAX_Result ACFRegisterPlugin (IACFUnknown* host, IACFUnknown** outDefinition)
{
    return catchAll ([&] { return RegisterEffectsWithHost (host, outDefinition); });
}
