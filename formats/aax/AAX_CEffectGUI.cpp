/*
 * Ties the effect's GUI to a host. Attaching wraps the host's controller and transport, adopts its
 * effect-parameters interface, then lets the derived class build its view. Attaching a view
 * container opens it and pushes every parameter through ParameterChanged. ReleaseHost drops all of
 * these at detach, at a second attach and at destruction.
 */
#include "formats/aax/AAX_CEffectGUI.h"

#include "formats/aax/AAX_CString.h"
#include "formats/aax/AAX_HostObjects.h"

#include <new>

AAX_CEffectGUI::AAX_CEffectGUI() = default;

AAX_CEffectGUI::~AAX_CEffectGUI()
{
    ReleaseHost();
}

void AAX_CEffectGUI::ReleaseHost()
{
    effectParameters.Reset();
    controller.reset();
    transport.reset();
    viewContainer.reset();
}

AAX_Result AAX_CEffectGUI::AttachHost (IACFUnknown* hostRoot)
{
    // A second attach lets go of what the first one took.
    ReleaseHost();

    controller.reset (new (std::nothrow) AAX_VController (hostRoot));
    // Without a host or a controller, nothing else is built and the effect's interface stays
    // unadopted.
    if (hostRoot == nullptr || controller == nullptr)
        return kAAXErrNoController;

    effectParameters.Adopt (AAX_QueryHostInterface (hostRoot, kAAXIID_EffectParameters));
    transport.reset (new (std::nothrow) AAX_VTransport (hostRoot));
    BuildViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::DetachHost()
{
    ReleaseHost();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::AttachViewContainer (IACFUnknown* viewObject)
{
    // The old container is deleted before CloseViewContainer runs, so that hook already sees no
    // container.
    viewContainer.reset();
    if (viewObject == nullptr)
    {
        CloseViewContainer();
        return AAX_SUCCESS;
    }

    viewContainer.reset (new AAX_VViewContainer (viewObject));
    OpenViewContainer();
    RefreshAllParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::QueryViewSize (AAX_Point*)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::ParameterChanged (AAX_CParamID)
{
    return AAX_SUCCESS;
}

void AAX_CEffectGUI::RefreshAllParameters()
{
    // Without the host's parameters there is no count to walk, so nothing is refreshed.
    if (! effectParameters)
        return;

    int32_t count = 0;
    if (effectParameters->GetParameterCount (&count) != AAX_SUCCESS)
        return;

    for (int32_t index = 0; index < count; ++index)
    {
        AAX_CString identifier;
        if (effectParameters->LookUpParameterIdentifier (index, &identifier) == AAX_SUCCESS)
            ParameterChanged (identifier.Get());
    }
}
