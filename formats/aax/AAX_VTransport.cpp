/*
 * Wraps the host's transport, querying both versions on the host root; each operation forwards to
 * the version its table names.
 */
#include "formats/aax/AAX_VTransport.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

AAX_VTransport::AAX_VTransport (IACFUnknown* hostRoot)
{
    firstVersion.Adopt (AAX_QueryHostInterface (hostRoot, kAAXIID_Transport));
    secondVersion.Adopt (AAX_QueryHostInterface (hostRoot, kAAXIID_TransportV2));
}
