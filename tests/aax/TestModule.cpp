// A minimal AAX module: the library's exports plus an effect-description
// entry whose answer the test chooses.
#include "tests/aax/TestModule.h"

#include "formats/aax/AAX_ICollection.h"
#include "formats/aax/AAX_IComponentDescriptor.h"
#include "formats/aax/AAX_IEffectDescriptor.h"
#include "formats/aax/AAX_IPropertyMap.h"
#include "formats/aax/AAX_ModuleState.h"
#include "formats/aax/AAX_RegisterEffects.h"
#include "formats/aax/CACFUnknown.h"
#include "platform/FourCC.h"

#include <atomic>
#include <stdexcept>

namespace
{
// Read by GetEffectDescriptions and written by the exported controls; it starts at
// describeOneEffect, and OrqAaxTestResetModule puts it back there.
std::atomic<DescriptionMode> descriptionMode { DescriptionMode::describeOneEffect };

// Adds nothing to CACFObject<IACFUnknown>; it gives the module an object of its own to hand out.
class ModuleObject final : public CACFObject<IACFUnknown>
{
};

AAX_Result describeOneEffect (AAX_ICollection& collection)
{
    auto* effect = collection.NewDescriptor();
    // When no descriptor can be made, kAAXErrNullObject is answered and no effect is added.
    if (effect == nullptr)
        return kAAXErrNullObject;

    effect->AddName ("ORQ-310");
    // If no component descriptor comes back, the effect is still added, carrying only its name.
    if (auto* component = effect->NewComponentDescriptor())
    {
        component->AddAudioIn (0);
        auto* properties = component->NewPropertyMap();
        // Without a property map, the component is registered with a null map.
        if (properties != nullptr)
            properties->AddProperty (11, static_cast<AAX_CPropertyValue> (orq::fourCC ("Zrbq")));
        component->AddProcessProcNative (nullptr, properties, nullptr, nullptr, nullptr);
        effect->AddComponent (component);
    }
    collection.AddEffect ("com.brastow.orq310", effect);
    collection.SetManufacturerName ("Brastow");
    return AAX_SUCCESS;
}
} // namespace

AAX_Result GetEffectDescriptions (AAX_ICollection* collection)
{
    // fail and raise drive an error code or a thrown exception out of the entry; a value outside
    // the enum falls through to kAAXErrUnimplemented.
    switch (descriptionMode.load())
    {
        case DescriptionMode::describeOneEffect: return describeOneEffect (*collection);
        case DescriptionMode::fail:              return kTestDescriptionFailure;
        case DescriptionMode::raise:             throw std::runtime_error ("description failed");
    }
    return kAAXErrUnimplemented;
}

void OrqAaxTestSetDescriptionMode (DescriptionMode mode)
{
    descriptionMode = mode;
}

IACFUnknown* OrqAaxTestCreateObject()
{
    return new ModuleObject();
}

void OrqAaxTestResetModule()
{
    // The library's module state is reset along with the mode, so a test starts as if the module
    // had just been loaded.
    ACFResetModuleStateForTesting();
    descriptionMode = DescriptionMode::describeOneEffect;
}
