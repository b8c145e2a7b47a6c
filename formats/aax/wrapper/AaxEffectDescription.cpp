// The plug-in's effect-description entry, run by ACFRegisterPlugin over the
// host's collection: one effect with a component per channel layout.

#include "config/PluginIdentity.h"
#include "formats/aax/AAX_Description.h"
#include "formats/aax/AAX_ICollection.h"
#include "formats/aax/AAX_IComponentDescriptor.h"
#include "formats/aax/AAX_IEffectDescriptor.h"
#include "formats/aax/AAX_IPropertyMap.h"
#include "formats/aax/AAX_RegisterEffects.h"
#include "formats/aax/wrapper/AaxAlgorithm.h"
#include "formats/aax/wrapper/AaxPluginEntry.h"

namespace
{
namespace Identity = BrastowORQ::Identity;
using namespace orq::aaxwrap;

// A procedure as the host receives it: an address, called back with exactly
// the procedure type the host expects.
template <class ProcedureType>
void* addressOf (ProcedureType procedure) noexcept
{
    return reinterpret_cast<void*> (procedure);
}

// Fills one component in this order: the algorithm's audio, buffer-length, bypass-port and
// private-data fields, then a property map, then the native process procedure, which is registered
// with that map.
void describeComponent (AAX_IComponentDescriptor& component, int layoutIndex, const Identity::ChannelLayout& layout)
{
    component.AddAudioIn (inputChannelsField);
    component.AddAudioOut (outputChannelsField);
    component.AddAudioBufferLength (bufferSizeField);
    component.AddDataInPort (bypassField, bypassPortSize, bypassPortType);
    // The private-data field is sized to one AlgorithmInstance, the record that FillFieldDefaults
    // copies into it.
    component.AddPrivateData (instanceField, static_cast<int32_t> (sizeof (AlgorithmInstance)), instanceDataOptions);

    // When no property map can be made, the process procedure is still added, with a null map.
    auto* properties = component.NewPropertyMap();
    if (properties != nullptr)
    {
        // Four-character codes are handed to the host as property values unchanged.
        const auto code = [] (uint32_t fourCC) { return static_cast<AAX_CPropertyValue> (fourCC); };
        properties->AddProperty (kAAXProperty_ManufacturerID, code (Identity::manufacturerCode));
        properties->AddProperty (kAAXProperty_ProductID, code (Identity::productCode));
        properties->AddProperty (kAAXProperty_CanBypass, 1);
        properties->AddProperty (kAAXProperty_InputStemFormat, AAX_StemFormatForChannels (layout.inputs));
        properties->AddProperty (kAAXProperty_OutputStemFormat, AAX_StemFormatForChannels (layout.outputs));
        // IDs are offset by the layout index, so each layout's component gets its own: layout 2
        // gets the Native base plus 2 and the AudioSuite base plus 2.
        properties->AddProperty (kAAXProperty_PlugInID_Native, code (Identity::aaxNativeTypeIdBase + uint32_t (layoutIndex)));
        properties->AddProperty (kAAXProperty_PlugInID_AudioSuite, code (Identity::aaxAudioSuiteIdBase + uint32_t (layoutIndex)));
        properties->AddProperty (kAAXProperty_MultiMonoSupport, 0);
    }

    component.AddProcessProcNative (addressOf<AAX_CProcessProc> (&algorithmProcessCallback), properties,
                                    nullptr, nullptr, nullptr);
}
} // namespace

// Builds one effect descriptor with both names, the category and the GUI and parameter creation
// procedures. It adds a component for each channel layout, registers the effect under the plug-in
// identifier, then labels the package.
AAX_Result GetEffectDescriptions (AAX_ICollection* collection)
{
    if (collection == nullptr)
        return kAAXErrNullObject;

    auto* effect = collection->NewDescriptor();
    if (effect == nullptr)
        return kAAXErrNullObject;

    effect->AddName (Identity::fullName);
    effect->AddName (Identity::pluginName);
    effect->AddCategory (static_cast<uint32_t> (Identity::aaxCategory));
    effect->AddProcPtr (addressOf<AAX_CCreateObjectProc> (&createEffectGUI), kAAXProcPtr_CreateEffectGUI);
    effect->AddProcPtr (addressOf<AAX_CCreateObjectProc> (&createEffectParameters), kAAXProcPtr_CreateEffectParameters);

    for (int i = 0; i < Identity::numChannelLayouts; ++i)
    {
        // A component descriptor the effect cannot make is skipped, so fewer components than
        // layouts may be added without an error.
        if (auto* component = effect->NewComponentDescriptor())
        {
            describeComponent (*component, i, Identity::channelLayouts[i]);
            effect->AddComponent (component);
        }
    }

    // Without the effect the host has nothing; the names that follow only label it.
    if (const auto added = collection->AddEffect (Identity::aaxPluginIdentifier, effect); added != AAX_SUCCESS)
        return added;

    // The results of these labelling calls are not checked; only AddEffect can fail the
    // registration.
    collection->SetManufacturerName (Identity::manufacturer);
    collection->AddPackageName (Identity::fullName);
    collection->AddPackageName (Identity::pluginName);
    collection->SetPackageVersion (static_cast<uint32_t> (Identity::versionNumber));
    return AAX_SUCCESS;
}
