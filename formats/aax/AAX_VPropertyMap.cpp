#include "formats/aax/AAX_VPropertyMap.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

AAX_VPropertyMap::AAX_VPropertyMap (IACFUnknown* hostRoot)
{
    firstVersion.Adopt (AAX_CreateHostObject (hostRoot, kAAXCLSID_PropertyMap, kAAXIID_PropertyMap));
    secondVersion.Adopt (AAX_QueryHostInterface (firstVersion.Get(), kAAXIID_PropertyMapV2));
}

IACFUnknown* AAX_VPropertyMap::HostObjectOf (const AAX_IPropertyMap* map) noexcept
{
    const auto* wrapper = dynamic_cast<const AAX_VPropertyMap*> (map);
    return wrapper != nullptr ? wrapper->firstVersion.Get() : nullptr;
}
