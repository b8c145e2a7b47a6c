/*
 * Wraps a host component descriptor made through the host factory, with its second version queried
 * on that same object. Property maps it creates or copies are kept in the descriptor and share its
 * host root. Operations that take a map hand the host the map's host object.
 */
#include "formats/aax/AAX_VComponentDescriptor.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

namespace
{
// The property identifiers that CopyPropertyMap carries over.
constexpr AAX_CPropertyID kFirstCopiedProperty = 10;
// Both ends are inclusive, so a copy asks about 298 identifiers, 10 through 307.
constexpr AAX_CPropertyID kLastCopiedProperty = 307;
} // namespace

AAX_VComponentDescriptor::AAX_VComponentDescriptor (IACFUnknown* root)
{
    hostRoot.Retain (root);
    firstVersion.Adopt (AAX_CreateHostObject (root, kAAXCLSID_ComponentDescriptor, kAAXIID_ComponentDescriptor));
    secondVersion.Adopt (AAX_QueryHostInterface (firstVersion.Get(), kAAXIID_ComponentDescriptorV2));
}

AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap()
{
    return propertyMaps.Create (hostRoot.Get());
}

AAX_IPropertyMap* AAX_VComponentDescriptor::CopyPropertyMap (const AAX_IPropertyMap& source)
{
    auto* copy = NewPropertyMap();
    if (copy == nullptr)
        return nullptr;

    // Reading does not change a map; the interface is not const for the host's sake.
    auto& readable = const_cast<AAX_IPropertyMap&> (source);
    // Only identifiers the source reports present are added, and what AddProperty answers is not
    // checked, so the copy may hold fewer entries than the source.
    for (auto id = kFirstCopiedProperty; id <= kLastCopiedProperty; ++id)
    {
        // Reset on each pass so a value from an earlier identifier is never carried over.
        AAX_CPropertyValue value = 0;
        if (readable.GetProperty (id, &value))
            copy->AddProperty (id, value);
    }
    return copy;
}

AAX_Result AAX_VComponentDescriptor::AddProcessProcNative (void* processProc, AAX_IPropertyMap* properties,
                                                          void* instanceInitProc, void* backgroundProc,
                                                          AAX_CTypeID* outProcId)
{
    // Without the host descriptor the answer is kAAXErrNullObject and the host is not called.
    if (! firstVersion)
        return kAAXErrNullObject;
    return firstVersion->AddProcessProcNative (processProc, AAX_HostObjectOf<AAX_VPropertyMap> (properties),
                                               instanceInitProc, backgroundProc, outProcId);
}

AAX_Result AAX_VComponentDescriptor::Operation17 (void* a, void* b, AAX_IPropertyMap* properties, void* d,
                                                 void* e, AAX_CTypeID* f)
{
    if (! firstVersion)
        return kAAXErrNullObject;
    return firstVersion->Operation17 (a, b, AAX_HostObjectOf<AAX_VPropertyMap> (properties), d, e, f);
}
