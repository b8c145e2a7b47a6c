#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_IEffectDescriptor.h"
#include "formats/aax/AAX_VComponentDescriptor.h"
#include "formats/aax/AAX_VPropertyMap.h"
#include "formats/aax/AAX_WrapperSet.h"

// An effect descriptor, created through the host's component factory.
class AAX_VEffectDescriptor : public AAX_IEffectDescriptor
{
public:
    explicit AAX_VEffectDescriptor (IACFUnknown* hostRoot);

    AAX_EFFECT_DESCRIPTOR_OPERATIONS (AAX_FORWARD_OPERATION)

    // The host object (first version); null when the host made none.
    IACFUnknown* GetIUnknown() const noexcept { return firstVersion.Get(); }

private:
    AAX_HostInterface<IACFUnknown> hostRoot;
    AAX_HostInterface<AAX_IACFEffectDescriptor> firstVersion;
    AAX_HostInterface<AAX_IACFEffectDescriptor_V2> secondVersion;
    AAX_WrapperSet<AAX_VComponentDescriptor> componentDescriptors;
    AAX_WrapperSet<AAX_VPropertyMap> propertyMaps;
};
