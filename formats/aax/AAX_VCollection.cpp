/*
 * Wraps the host's collection. It creates the host object, keeps the host root so the effect
 * descriptors and property maps it makes share that root, and passes wrappers to the host as their
 * host objects. The wrappers it makes live as long as the collection.
 */
#include "formats/aax/AAX_VCollection.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

AAX_VCollection::AAX_VCollection (IACFUnknown* root)
{
    hostRoot.Retain (root);
    firstVersion.Adopt (AAX_CreateHostObject (root, kAAXCLSID_Collection, kAAXIID_Collection));
}

AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
    return effectDescriptors.Create (hostRoot.Get());
}

AAX_Result AAX_VCollection::AddEffect (const char* effectId, AAX_IEffectDescriptor* descriptor)
{
    // Without a host collection or a descriptor there is nothing to add; the descriptor goes over
    // as its host object, not as the wrapper.
    if (! firstVersion || descriptor == nullptr)
        return kAAXErrNullObject;
    return firstVersion->AddEffect (effectId, AAX_HostObjectOf<AAX_VEffectDescriptor> (descriptor));
}

AAX_IPropertyMap* AAX_VCollection::NewPropertyMap()
{
    return propertyMaps.Create (hostRoot.Get());
}

AAX_Result AAX_VCollection::SetProperties (AAX_IPropertyMap* properties)
{
    if (! firstVersion)
        return kAAXErrNullObject;
    return firstVersion->SetProperties (AAX_HostObjectOf<AAX_VPropertyMap> (properties));
}
