#pragma once

#include "formats/aax/AAX_IViewContainer.h"
#include "hosts/aax/AaxHostObject.h"

#include <map>

// The stand-in host's objects: each records every call; the few listed with
// a body also behave like the host's.
namespace orq::aaxhost
{
using StatePtr = std::shared_ptr<AaxHostState>;

class HostServicesObject final : public AaxHostObject<AAX_IACFHostServices>
{
public:
    explicit HostServicesObject (StatePtr s) : AaxHostObject (std::move (s), "HostServices", { kAAXIID_HostServices }) {}
    AAX_IACF_HOST_SERVICES_OPERATIONS (ORQ_AAXHOST_RECORD)
};

class RecordingAutomationDelegate : public AaxHostObject<AAX_IACFAutomationDelegate>
{
public:
    explicit RecordingAutomationDelegate (StatePtr s)
        : AaxHostObject (std::move (s), "AutomationDelegate", { kAAXIID_AutomationDelegate }) {}
    AAX_IACF_AUTOMATION_DELEGATE_OPERATIONS (ORQ_AAXHOST_RECORD)
};

// Applies value requests to the hosted effect at once, as a host does.
class HostAutomationDelegate final : public RecordingAutomationDelegate
{
public:
    using RecordingAutomationDelegate::RecordingAutomationDelegate;
    AAX_Result PostValueRequest (AAX_CParamID id, double normalized) override;
};

class RecordingController : public AaxHostObject<AAX_IACFController_V2>
{
public:
    explicit RecordingController (StatePtr s)
        : AaxHostObject (std::move (s), "Controller", { kAAXIID_Controller, kAAXIID_ControllerV2 }) {}
    AAX_IACF_CONTROLLER_OPERATIONS (ORQ_AAXHOST_RECORD)
    AAX_IACF_CONTROLLER_V2_OPERATIONS (ORQ_AAXHOST_RECORD)
};

// Answers the processing setup, delivers each packet posted to its port's
// buffer, and keeps the bytes of every packet posted, too.
class HostController final : public RecordingController
{
public:
    using RecordingController::RecordingController;
    AAX_Result GetSampleRate (double* outSampleRate) override;
    AAX_Result GetInputStemFormat (int32_t* outStemFormat) override;
    AAX_Result GetOutputStemFormat (int32_t* outStemFormat) override;
    AAX_Result PostPacket (AAX_CFieldIndex port, const void* data, uint32_t size) override;
};

class HostTransport final : public AaxHostObject<AAX_IACFTransport_V2>
{
public:
    explicit HostTransport (StatePtr s)
        : AaxHostObject (std::move (s), "Transport", { kAAXIID_Transport, kAAXIID_TransportV2 }) {}
    AAX_IACF_TRANSPORT_OPERATIONS (ORQ_AAXHOST_RECORD)
    AAX_IACF_TRANSPORT_V2_OPERATIONS (ORQ_AAXHOST_RECORD)
};

class RecordingViewContainer : public AaxHostObject<AAX_IACFViewContainer>
{
public:
    explicit RecordingViewContainer (StatePtr s)
        : AaxHostObject (std::move (s), "ViewContainer", { kAAXIID_ViewContainer }) {}
    AAX_IACF_VIEW_CONTAINER_OPERATIONS (ORQ_AAXHOST_RECORD)
};

// A view container around the native view the host scripts (by default a
// window handle to a placeholder of its own).
class HostViewContainer final : public RecordingViewContainer
{
public:
    static constexpr int32_t kWindowHandle = kAAXViewContainer_WindowHandle;

    using RecordingViewContainer::RecordingViewContainer;
    int32_t GetType() override;
    void* GetPtr() override;

private:
    char nativeView = 0;
};

class RecordingPropertyMap : public AaxHostObject<AAX_IACFPropertyMap_V2>
{
public:
    explicit RecordingPropertyMap (StatePtr s)
        : AaxHostObject (std::move (s), "PropertyMap", { kAAXIID_PropertyMap, kAAXIID_PropertyMapV2 }) {}
    AAX_IACF_PROPERTY_MAP_OPERATIONS (ORQ_AAXHOST_RECORD)
    AAX_IACF_PROPERTY_MAP_V2_OPERATIONS (ORQ_AAXHOST_RECORD)
};

// A property map that keeps what is added to it.
class HostPropertyMap final : public RecordingPropertyMap
{
public:
    using RecordingPropertyMap::RecordingPropertyMap;
    bool GetProperty (AAX_CPropertyID id, AAX_CPropertyValue* outValue) override;
    AAX_Result AddProperty (AAX_CPropertyID id, AAX_CPropertyValue value) override;

    std::map<AAX_CPropertyID, AAX_CPropertyValue> properties;
};

class HostPlugInDefinition final : public AaxHostObject<IACFUnknown>
{
public:
    explicit HostPlugInDefinition (StatePtr s) : AaxHostObject (std::move (s), "PlugInDefinition", {}) {}
};

class RecordingCollection : public AaxHostObject<AAX_IACFCollection>
{
public:
    explicit RecordingCollection (StatePtr s) : AaxHostObject (std::move (s), "Collection", { kAAXIID_Collection }) {}
    AAX_IACF_COLLECTION_OPERATIONS (ORQ_AAXHOST_RECORD)
};

// The collection answers kAAXIID_PlugInDefinition with a definition of its
// own, and keeps what is described into the host's plug-in description.
class HostCollection final : public RecordingCollection
{
public:
    explicit HostCollection (StatePtr s);
    AAX_Result AddEffect (const char* effectId, IACFUnknown* effectDescriptor) override;
    AAX_Result SetManufacturerName (const char* name) override;
    AAX_Result AddPackageName (const char* name) override;
    AAX_Result SetPackageVersion (uint32_t version) override;
};

class RecordingEffectDescriptor : public AaxHostObject<AAX_IACFEffectDescriptor_V2>
{
public:
    explicit RecordingEffectDescriptor (StatePtr s)
        : AaxHostObject (std::move (s), "EffectDescriptor", { kAAXIID_EffectDescriptor, kAAXIID_EffectDescriptorV2 }) {}
    AAX_IACF_EFFECT_DESCRIPTOR_OPERATIONS (ORQ_AAXHOST_RECORD)
    AAX_IACF_EFFECT_DESCRIPTOR_V2_OPERATIONS (ORQ_AAXHOST_RECORD)
};

// Keeps what describes the effect; the collection takes it when the effect is added.
class HostEffectDescriptor final : public RecordingEffectDescriptor
{
public:
    using RecordingEffectDescriptor::RecordingEffectDescriptor;
    AAX_Result AddComponent (IACFUnknown* componentDescriptor) override;
    AAX_Result AddName (const char* name) override;
    AAX_Result AddCategory (uint32_t category) override;
    AAX_Result AddProcPtr (void* procedure, AAX_CTypeID procedureKind) override;

    DescribedEffect described;
};

class RecordingComponentDescriptor : public AaxHostObject<AAX_IACFComponentDescriptor_V2>
{
public:
    explicit RecordingComponentDescriptor (StatePtr s)
        : AaxHostObject (std::move (s), "ComponentDescriptor",
                         { kAAXIID_ComponentDescriptor, kAAXIID_ComponentDescriptorV2 }) {}
    AAX_IACF_COMPONENT_DESCRIPTOR_OPERATIONS (ORQ_AAXHOST_RECORD)
    AAX_IACF_COMPONENT_DESCRIPTOR_V2_OPERATIONS (ORQ_AAXHOST_RECORD)
};

// Keeps the component's fields, callback and properties; the effect takes
// them when the component is added.
class HostComponentDescriptor final : public RecordingComponentDescriptor
{
public:
    using RecordingComponentDescriptor::RecordingComponentDescriptor;
    AAX_Result AddAudioIn (AAX_CFieldIndex field) override;
    AAX_Result AddAudioOut (AAX_CFieldIndex field) override;
    AAX_Result AddAudioBufferLength (AAX_CFieldIndex field) override;
    AAX_Result AddDataInPort (AAX_CFieldIndex field, uint32_t size, int32_t type) override;
    AAX_Result AddPrivateData (AAX_CFieldIndex field, int32_t size, int32_t options) override;
    AAX_Result AddProcessProcNative (void* processProc, IACFUnknown* propertyMap, void* instanceInitProc,
                                     void* backgroundProc, AAX_CTypeID* outProcId) override;

    DescribedComponent described;
};

// Creates host services, collections, descriptors and property maps by class
// identifier.  A class made absent fails; present-but-null succeeds with null.
class HostComponentFactory final : public AaxHostObject<AAX_IACFComponentFactory>
{
public:
    explicit HostComponentFactory (StatePtr s)
        : AaxHostObject (std::move (s), "ComponentFactory", { kAAXIID_ComponentFactory }) {}
    AAX_Result CreateInstance (const acfCLSID& classId, IACFUnknown* outer, const acfIID& iid,
                               void** outObject) override;
};

// The host root interface: answers the component factory, the automation
// delegate, the controller and transport in both versions, and the hosted
// effect's parameters (what an effect GUI asks for).
class HostRoot final : public AaxHostObject<IACFUnknown>
{
public:
    explicit HostRoot (StatePtr s);
    AAX_Result QueryInterface (const acfIID& iid, void** outInterface) override;
};

// What the host hands an effect GUI to show a view: answers the view container.
class HostViewObject final : public AaxHostObject<IACFUnknown>
{
public:
    explicit HostViewObject (StatePtr s);
};
} // namespace orq::aaxhost
