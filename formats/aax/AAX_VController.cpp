/*
 * Wraps the host's controller, querying both versions on the host root; Operation22 is served only
 * by the second.
 */
#include "formats/aax/AAX_VController.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

AAX_VController::AAX_VController (IACFUnknown* hostRoot)
{
    firstVersion.Adopt (AAX_QueryHostInterface (hostRoot, kAAXIID_Controller));
    secondVersion.Adopt (AAX_QueryHostInterface (hostRoot, kAAXIID_ControllerV2));
}

AAX_Result AAX_VController::Operation22 (int32_t* outValue)
{
    // Without the second version the caller still gets a defined value: 0, together with
    // kAAXErrUnimplemented.
    if (secondVersion)
        return secondVersion->Operation22 (outValue);

    if (outValue != nullptr)
        *outValue = 0;
    return kAAXErrUnimplemented;
}
