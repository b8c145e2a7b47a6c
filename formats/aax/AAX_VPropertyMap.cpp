/*
 * Wraps a host property map made through the host factory, and queries its second version on that
 * same object.
 */
#include "formats/aax/AAX_VPropertyMap.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

AAX_VPropertyMap::AAX_VPropertyMap (IACFUnknown* hostRoot)
{
    firstVersion.Adopt (AAX_CreateHostObject (hostRoot, kAAXCLSID_PropertyMap, kAAXIID_PropertyMap));
    secondVersion.Adopt (AAX_QueryHostInterface (firstVersion.Get(), kAAXIID_PropertyMapV2));
}
