/*
 * Builds the host's collection over the host root, lets the plug-in's description entry fill it,
 * then asks the host collection for its plug-in definition interface and passes that out. Every
 * failure returns early with its own code.
 */
#include "formats/aax/AAX_RegisterEffects.h"

#include "formats/aax/AAX_Identifiers.h"
#include "formats/aax/AAX_VCollection.h"

AAX_Result RegisterEffectsWithHost (IACFUnknown* hostRoot, IACFUnknown** outDefinition)
{
    if (outDefinition == nullptr)
        return kACFErrNullPointer;

    AAX_VCollection collection (hostRoot);

    // A failed description returns its own code and leaves *outDefinition as the caller had it.
    if (const auto described = GetEffectDescriptions (&collection); described != AAX_SUCCESS)
        return described;

    *outDefinition = nullptr;
    auto* hostCollection = collection.GetIUnknown();
    if (hostCollection == nullptr)
        return kAAXErrNullObject;

    void* definition = nullptr;
    if (hostCollection->QueryInterface (kAAXIID_PlugInDefinition, &definition) != AAX_SUCCESS)
        return kAAXErrNullObject;

    *outDefinition = static_cast<IACFUnknown*> (definition);
    return AAX_SUCCESS;
}
