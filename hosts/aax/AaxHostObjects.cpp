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
AAX_Result HostAutomationDelegate::PostValueRequest (AAX_CParamID id, double normalized)
{
    const auto answer = RecordingAutomationDelegate::PostValueRequest (id, normalized);
    if (state->appliesRequests())
        if (auto* effect = state->hostedEffect())
            effect->ApplyParameterNormalized (id, normalized);
    return answer;
}

AAX_Result HostController::PostPacket (AAX_CFieldIndex port, const void* data, uint32_t size)
{
    const auto answer = RecordingController::PostPacket (port, data, size);
    if (! state->keepsPackets())
        return answer;
    const auto* bytes = static_cast<const uint8_t*> (data);
    state->recordPacket ({ port, bytes != nullptr ? std::vector<uint8_t> (bytes, bytes + size) : std::vector<uint8_t>() });
    return answer;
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

AAX_Result HostRoot::QueryInterface (const acfIID& iid, void** outInterface)
{
    auto* effect = state->hostedEffect();
    if (effect == nullptr || (iid != kAAXIID_EffectParameters && iid != kAAXIID_EffectParametersV2))
        return AaxHostObject::QueryInterface (iid, outInterface);

    state->record ({ name(), 0, "QueryInterface", { AaxHostState::describeIdentifier (iid) } });
    return effect->QueryInterface (iid, outInterface);
}

HostViewObject::HostViewObject (StatePtr s) : AaxHostObject (s, "ViewObject", {})
{
    offerChild ({ kAAXIID_ViewContainer }, new HostViewContainer (s));
}
} // namespace orq::aaxhost
