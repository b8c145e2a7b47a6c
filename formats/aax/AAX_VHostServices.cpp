/*
 * Wraps the host's services object, made through the host factory over the host root; operations
 * forward to it.
 */
#include "formats/aax/AAX_VHostServices.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

AAX_VHostServices::AAX_VHostServices (IACFUnknown* hostRoot)
{
    firstVersion.Adopt (AAX_CreateHostObject (hostRoot, kAAXCLSID_HostServices, kAAXIID_HostServices));
}
