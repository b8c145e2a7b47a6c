/*
 * Defines the concrete host objects. Each override first calls its Recording base, which logs the
 * call and gives the scripted answer, and then adds real behaviour. The view container reports the
 * state's native view, and the property map keeps its values. The automation delegate can forward
 * requests to the hosted effect, and the controller writes the processing setup and passes on
 * packets. The collection, effect and component descriptors build up the plug-in description. The
 * component factory creates these objects by class id, and the root passes effect-parameter
 * queries to the hosted effect.
 */
#include "hosts/aax/AaxHostObjects.h"

namespace orq::aaxhost
{
namespace
{
// The stand-in object of that type whose interface the plug-in passed, or null.
template <class Object>
Object* hostObjectAt (const AaxHostState& state, const void* address)
{
    // The result is null when the address belongs to an object of another type.
    return dynamic_cast<Object*> (state.findObject (address));
}

// Writes a value the host answers, when the plug-in gave somewhere to put it.
template <class T>
void answerOut (T* out, T value)
{
    if (out != nullptr)
        *out = value;
}
} // namespace

int32_t HostViewContainer::GetType()
{
    RecordingViewContainer::GetType();
    // The address of the nativeView member keys the lookup; the first member of the pair is the
    // kind and the second is the pointer.
    return state->nativeView (&nativeView).first;
}

void* HostViewContainer::GetPtr()
{
    RecordingViewContainer::GetPtr();
    return state->nativeView (&nativeView).second;
}

bool HostPropertyMap::GetProperty (AAX_CPropertyID id, AAX_CPropertyValue* outValue)
{
    // The lookup comes after the call is recorded; for a missing id, outValue is left as it was.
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
    // A repeated id overwrites the earlier value, whatever the scripted answer.
    properties[id] = value;
    return result;
}
AAX_Result HostAutomationDelegate::PostValueRequest (AAX_CParamID id, double normalized)
{
    const auto answer = RecordingAutomationDelegate::PostValueRequest (id, normalized);
    // The request reaches the effect only when the test turned applying on and an effect is
    // hosted. The plug-in still gets the scripted answer, not the effect's result.
    if (state->appliesRequests())
        if (auto* effect = state->hostedEffect())
            effect->ApplyParameterNormalized (id, normalized);
    return answer;
}

AAX_Result HostController::GetSampleRate (double* outSampleRate)
{
    const auto answer = RecordingController::GetSampleRate (outSampleRate);
    // The value is written even when the scripted answer is an error.
    answerOut (outSampleRate, state->processingSetup().sampleRate);
    return answer;
}

AAX_Result HostController::GetInputStemFormat (int32_t* outStemFormat)
{
    const auto answer = RecordingController::GetInputStemFormat (outStemFormat);
    answerOut (outStemFormat, state->processingSetup().inputStemFormat);
    return answer;
}

AAX_Result HostController::GetOutputStemFormat (int32_t* outStemFormat)
{
    const auto answer = RecordingController::GetOutputStemFormat (outStemFormat);
    answerOut (outStemFormat, state->processingSetup().outputStemFormat);
    return answer;
}

AAX_Result HostController::PostPacket (AAX_CFieldIndex port, const void* data, uint32_t size)
{
    const auto answer = RecordingController::PostPacket (port, data, size);
    // Every packet is delivered. The bytes are copied only when the test keeps packets; null data
    // records an empty packet whatever the size.
    state->deliverPacket (port, data, size);
    if (! state->keepsPackets())
        return answer;
    const auto* bytes = static_cast<const uint8_t*> (data);
    state->recordPacket ({ port, bytes != nullptr ? std::vector<uint8_t> (bytes, bytes + size) : std::vector<uint8_t>() });
    return answer;
}

HostCollection::HostCollection (StatePtr s) : RecordingCollection (s)
{
    // offerChild takes the collection's reference and then drops the creator's, so the definition
    // lives exactly as long as the collection.
    offerChild ({ kAAXIID_PlugInDefinition }, new HostPlugInDefinition (s));
}

AAX_Result HostCollection::AddEffect (const char* effectId, IACFUnknown* effectDescriptor)
{
    const auto answer = RecordingCollection::AddEffect (effectId, effectDescriptor);
    // A descriptor not made by this host is recorded but ignored. Its description is copied now,
    // with a null id becoming an empty string, so anything added to the descriptor later is not
    // seen.
    if (auto* effect = hostObjectAt<HostEffectDescriptor> (*state, effectDescriptor))
    {
        auto described = effect->described;
        described.identifier = effectId != nullptr ? effectId : "";
        state->changeDescription ([&] (PlugInDescription& d) { d.effects.push_back (std::move (described)); });
    }
    return answer;
}

AAX_Result HostCollection::SetManufacturerName (const char* name)
{
    const auto answer = RecordingCollection::SetManufacturerName (name);
    // A null name is stored as empty, and the last call wins.
    state->changeDescription ([&] (PlugInDescription& d) { d.manufacturer = name != nullptr ? name : ""; });
    return answer;
}

AAX_Result HostCollection::AddPackageName (const char* name)
{
    const auto answer = RecordingCollection::AddPackageName (name);
    state->changeDescription ([&] (PlugInDescription& d) { d.packageNames.emplace_back (name != nullptr ? name : ""); });
    return answer;
}

AAX_Result HostCollection::SetPackageVersion (uint32_t version)
{
    const auto answer = RecordingCollection::SetPackageVersion (version);
    state->changeDescription ([&] (PlugInDescription& d) { d.packageVersion = version; });
    return answer;
}

AAX_Result HostEffectDescriptor::AddComponent (IACFUnknown* componentDescriptor)
{
    const auto answer = RecordingEffectDescriptor::AddComponent (componentDescriptor);
    // The component's description is copied now, so the component must be fully described before
    // it is added.
    if (auto* component = hostObjectAt<HostComponentDescriptor> (*state, componentDescriptor))
        described.components.push_back (component->described);
    return answer;
}

AAX_Result HostEffectDescriptor::AddName (const char* name)
{
    described.names.emplace_back (name != nullptr ? name : "");
    return RecordingEffectDescriptor::AddName (name);
}

AAX_Result HostEffectDescriptor::AddCategory (uint32_t category)
{
    described.categories.push_back (category);
    return RecordingEffectDescriptor::AddCategory (category);
}

AAX_Result HostEffectDescriptor::AddProcPtr (void* procedure, AAX_CTypeID procedureKind)
{
    // A second procedure of the same kind replaces the first.
    described.procedures[procedureKind] = procedure;
    return RecordingEffectDescriptor::AddProcPtr (procedure, procedureKind);
}

AAX_Result HostComponentDescriptor::AddAudioIn (AAX_CFieldIndex field)
{
    described.audioInputs.push_back (field);
    return RecordingComponentDescriptor::AddAudioIn (field);
}

AAX_Result HostComponentDescriptor::AddAudioOut (AAX_CFieldIndex field)
{
    described.audioOutputs.push_back (field);
    return RecordingComponentDescriptor::AddAudioOut (field);
}

AAX_Result HostComponentDescriptor::AddAudioBufferLength (AAX_CFieldIndex field)
{
    described.bufferLengths.push_back (field);
    return RecordingComponentDescriptor::AddAudioBufferLength (field);
}

AAX_Result HostComponentDescriptor::AddDataInPort (AAX_CFieldIndex field, uint32_t size, int32_t type)
{
    described.dataInPorts.push_back ({ field, size, type });
    return RecordingComponentDescriptor::AddDataInPort (field, size, type);
}

AAX_Result HostComponentDescriptor::AddPrivateData (AAX_CFieldIndex field, int32_t size, int32_t options)
{
    described.privateData.push_back ({ field, size, options });
    return RecordingComponentDescriptor::AddPrivateData (field, size, options);
}

AAX_Result HostComponentDescriptor::AddProcessProcNative (void* processProc, IACFUnknown* propertyMap,
                                                          void* instanceInitProc, void* backgroundProc,
                                                          AAX_CTypeID* outProcId)
{
    const auto answer = RecordingComponentDescriptor::AddProcessProcNative (processProc, propertyMap, instanceInitProc,
                                                                            backgroundProc, outProcId);
    // The procedure is kept even when the scripted answer is an error.
    described.processProc = reinterpret_cast<AAX_CProcessProc> (processProc);
    if (auto* properties = hostObjectAt<HostPropertyMap> (*state, propertyMap))
    {
        described.hasProperties = true;
        // The properties are copied at this call; properties added to the map afterwards are not
        // described.
        described.properties = properties->properties;
    }
    return answer;
}

AAX_Result HostComponentFactory::CreateInstance (const acfCLSID& classId, IACFUnknown* outer,
                                                 const acfIID& iid, void** outObject)
{
    // The call is recorded first, so a call with a null output still shows up.
    recordCall<AAX_Result> (3, "CreateInstance") (classId, outer, iid, outObject);
    if (outObject == nullptr)
        return kACFErrNullPointer;
    *outObject = nullptr;

    // Class ids are scripted like interface ids: absent gives no interface, and presentButNull
    // gives success with a null object.
    switch (state->availabilityOf (classId))
    {
        case Availability::absent:         return kACFErrNoInterface;
        case Availability::presentButNull: return AAX_SUCCESS;
        case Availability::present:        break;
    }

    AaxHostObjectBase* created = nullptr;
    IACFUnknown* unknown = nullptr;
    auto make = [&] (auto* object) { created = object; unknown = object->interface(); };
    // An unknown class id is refused before anything is created.
    if (classId == kAAXCLSID_HostServices)             make (new HostServicesObject (state));
    else if (classId == kAAXCLSID_Collection)          make (new HostCollection (state));
    else if (classId == kAAXCLSID_EffectDescriptor)    make (new HostEffectDescriptor (state));
    else if (classId == kAAXCLSID_ComponentDescriptor) make (new HostComponentDescriptor (state));
    else if (classId == kAAXCLSID_PropertyMap)         make (new HostPropertyMap (state));
    else return kACFErrNoInterface;

    // The caller's reference comes from the query; the creator's goes.
    const auto result = unknown->QueryInterface (iid, outObject);
    // Example: a new object has count 1, the query raises it to 2 and this release leaves 1 for
    // the caller. If the query fails, the count falls to 0 and the object is deleted.
    created->releaseReference();
    return result;
}

HostRoot::HostRoot (StatePtr s) : AaxHostObject (s, "Root", {})
{
    // The root holds its children. Both controller ids answer with the same controller, and both
    // transport ids with the same transport.
    offerChild ({ kAAXIID_ComponentFactory }, new HostComponentFactory (s));
    offerChild ({ kAAXIID_AutomationDelegate }, new HostAutomationDelegate (s));
    offerChild ({ kAAXIID_Controller, kAAXIID_ControllerV2 }, new HostController (s));
    offerChild ({ kAAXIID_Transport, kAAXIID_TransportV2 }, new HostTransport (s));
}

AAX_Result HostRoot::QueryInterface (const acfIID& iid, void** outInterface)
{
    auto* effect = state->hostedEffect();
    // Only while an effect is hosted, and only for the two effect-parameter ids, does the root
    // depart from its own offers.
    if (effect == nullptr || (iid != kAAXIID_EffectParameters && iid != kAAXIID_EffectParametersV2))
        return AaxHostObject::QueryInterface (iid, outInterface);

    state->record ({ name(), 0, "QueryInterface", { AaxHostState::describeIdentifier (iid) } });
    // The effect answers for itself, so the reference goes to the effect and the test's
    // availability script is not consulted.
    return effect->QueryInterface (iid, outInterface);
}

HostViewObject::HostViewObject (StatePtr s) : AaxHostObject (s, "ViewObject", {})
{
    // The container lives as long as the view object holds it.
    offerChild ({ kAAXIID_ViewContainer }, new HostViewContainer (s));
}
} // namespace orq::aaxhost
