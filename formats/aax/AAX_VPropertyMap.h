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

    // The host object behind map (first version), for passing a map to the
    // host; null for null or for a map that is not a host property map.
    static IACFUnknown* HostObjectOf (const AAX_IPropertyMap* map) noexcept;

private:
    AAX_HostInterface<AAX_IACFPropertyMap> firstVersion;
    AAX_HostInterface<AAX_IACFPropertyMap_V2> secondVersion;
};
