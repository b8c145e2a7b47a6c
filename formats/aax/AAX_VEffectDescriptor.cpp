/*
 * Wraps a host effect descriptor made through the host factory, with its second version queried on
 * that same object. Component descriptors and property maps it creates share the kept host root
 * and live in this descriptor. Calls that take them pass the host objects behind the wrappers.
 */
#include "formats/aax/AAX_VEffectDescriptor.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

AAX_VEffectDescriptor::AAX_VEffectDescriptor (IACFUnknown* root)
{
    hostRoot.Retain (root);
    firstVersion.Adopt (AAX_CreateHostObject (root, kAAXCLSID_EffectDescriptor, kAAXIID_EffectDescriptor));
    secondVersion.Adopt (AAX_QueryHostInterface (firstVersion.Get(), kAAXIID_EffectDescriptorV2));
}

AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
    // The component is created over the same host root and owned by this descriptor.
    return componentDescriptors.Create (hostRoot.Get());
}

AAX_Result AAX_VEffectDescriptor::AddComponent (AAX_IComponentDescriptor* component)
{
    // Each host call here first needs the host descriptor; without it the answer is
    // kAAXErrNullObject and nothing is sent.
    if (! firstVersion)
        return kAAXErrNullObject;
    return firstVersion->AddComponent (AAX_HostObjectOf<AAX_VComponentDescriptor> (component));
}

AAX_IPropertyMap* AAX_VEffectDescriptor::NewPropertyMap()
{
    return propertyMaps.Create (hostRoot.Get());
}

AAX_Result AAX_VEffectDescriptor::SetProperties (AAX_IPropertyMap* properties)
{
    if (! firstVersion)
        return kAAXErrNullObject;
    return firstVersion->SetProperties (AAX_HostObjectOf<AAX_VPropertyMap> (properties));
}

AAX_Result AAX_VEffectDescriptor::Operation10 (AAX_CTypeID id, const char* name, AAX_IPropertyMap* properties)
{
    if (! firstVersion)
        return kAAXErrNullObject;
    return firstVersion->Operation10 (id, name, AAX_HostObjectOf<AAX_VPropertyMap> (properties));
}
