#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_IComponentDescriptor.h"
#include "formats/aax/AAX_VPropertyMap.h"
#include "formats/aax/AAX_WrapperSet.h"

// A component descriptor, created through the host's component factory.
class AAX_VComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    explicit AAX_VComponentDescriptor (IACFUnknown* hostRoot);

    AAX_COMPONENT_DESCRIPTOR_OPERATIONS (AAX_FORWARD_OPERATION)

    // The host object (first version); null when the host made none.
    IACFUnknown* GetIUnknown() const noexcept { return firstVersion.Get(); }

private:
    AAX_HostInterface<IACFUnknown> hostRoot;
    AAX_HostInterface<AAX_IACFComponentDescriptor> firstVersion;
    AAX_HostInterface<AAX_IACFComponentDescriptor_V2> secondVersion;
    AAX_WrapperSet<AAX_VPropertyMap> propertyMaps;
};
