#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_ICollection.h"
#include "formats/aax/AAX_VEffectDescriptor.h"
#include "formats/aax/AAX_VPropertyMap.h"
#include "formats/aax/AAX_WrapperSet.h"

// The host's collection, created through the host's component factory; it
// lives while the plug-in registers its effects.
class AAX_VCollection : public AAX_ICollection
{
public:
    explicit AAX_VCollection (IACFUnknown* hostRoot);

    AAX_COLLECTION_OPERATIONS (AAX_FORWARD_OPERATION)

    // The host's collection object; null when the host made none.
    IACFUnknown* GetIUnknown() const noexcept { return firstVersion.Get(); }

private:
    AAX_HostInterface<IACFUnknown> hostRoot;
    AAX_HostInterface<AAX_IACFCollection> firstVersion;
    AAX_WrapperSet<AAX_VEffectDescriptor> effectDescriptors;
    AAX_WrapperSet<AAX_VPropertyMap> propertyMaps;
};
