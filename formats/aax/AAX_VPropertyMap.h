#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_IPropertyMap.h"

// A property map, created through the host's component factory.
class AAX_VPropertyMap : public AAX_IPropertyMap
{
public:
    explicit AAX_VPropertyMap (IACFUnknown* hostRoot);

    AAX_PROPERTY_MAP_OPERATIONS (AAX_FORWARD_OPERATION)

    // The host object (first version); null when the host made none.
    IACFUnknown* GetIUnknown() const noexcept { return firstVersion.Get(); }

private:
    AAX_HostInterface<AAX_IACFPropertyMap> firstVersion;
    AAX_HostInterface<AAX_IACFPropertyMap_V2> secondVersion;
};
