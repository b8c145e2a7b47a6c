#include "hosts/aax/AaxHostObjects.h"

namespace orq::aaxhost
{
int32_t HostViewContainer::GetType()
{
    RecordingViewContainer::GetType();
    return kWindowHandle;
}

void* HostViewContainer::GetPtr()
{
    RecordingViewContainer::GetPtr();
    return &nativeView;
}

bool HostPropertyMap::GetProperty (AAX_CPropertyID id, AAX_CPropertyValue* outValue)
{
    RecordingPropertyMap::GetProperty (id, outValue);
    const auto found = properties.find (id);
    if (found == properties.end())
        return false;
    if (outValue != nullptr)
        *outValue = found->second;
    return true;
}

AAX_Result HostPropertyMap::AddProperty (AAX_CPropertyID id, AAX_CPropertyValue value)
{
    const auto result = RecordingPropertyMap::AddProperty (id, value);
    properties[id] = value;
    return result;
}
HostCollection::HostCollection (StatePtr s)
    : AaxHostObject (s, "Collection", { kAAXIID_Collection })
{
    offerChild ({ kAAXIID_PlugInDefinition }, new HostPlugInDefinition (s));
}

AAX_Result HostComponentFactory::CreateInstance (const acfCLSID& classId, IACFUnknown* outer,
                                                 const acfIID& iid, void** outObject)
{
    recordCall<AAX_Result> (3, "CreateInstance") (classId, outer, iid, outObject);
    if (outObject == nullptr)
        return kACFErrNullPointer;
    *outObject = nullptr;

    switch (state->availabilityOf (classId))
    {
        case Availability::absent:         return kACFErrNoInterface;
        case Availability::presentButNull: return AAX_SUCCESS;
        case Availability::present:        break;
    }

    AaxHostObjectBase* created = nullptr;
    IACFUnknown* unknown = nullptr;
    auto make = [&] (auto* object) { created = object; unknown = object->interface(); };
    if (classId == kAAXCLSID_HostServices)             make (new HostServicesObject (state));
    else if (classId == kAAXCLSID_Collection)          make (new HostCollection (state));
    else if (classId == kAAXCLSID_EffectDescriptor)    make (new HostEffectDescriptor (state));
    else if (classId == kAAXCLSID_ComponentDescriptor) make (new HostComponentDescriptor (state));
    else if (classId == kAAXCLSID_PropertyMap)         make (new HostPropertyMap (state));
    else return kACFErrNoInterface;

    // The caller's reference comes from the query; the creator's goes.
    const auto result = unknown->QueryInterface (iid, outObject);
    created->releaseReference();
    return result;
}

HostRoot::HostRoot (StatePtr s) : AaxHostObject (s, "Root", {})
{
    offerChild ({ kAAXIID_ComponentFactory }, new HostComponentFactory (s));
    offerChild ({ kAAXIID_AutomationDelegate }, new HostAutomationDelegate (s));
    offerChild ({ kAAXIID_Controller, kAAXIID_ControllerV2 }, new HostController (s));
    offerChild ({ kAAXIID_Transport, kAAXIID_TransportV2 }, new HostTransport (s));
}

HostViewObject::HostViewObject (StatePtr s) : AaxHostObject (s, "ViewObject", {})
{
    offerChild ({ kAAXIID_ViewContainer }, new HostViewContainer (s));
}
} // namespace orq::aaxhost
