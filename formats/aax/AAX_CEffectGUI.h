#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_IEffectGUI.h"
#include "formats/aax/AAX_VController.h"
#include "formats/aax/AAX_VTransport.h"
#include "formats/aax/AAX_VViewContainer.h"

#include <memory>

// Base of the host-visible effect-GUI object.  It keeps the host's
// controller and transport, the host's view of this effect's parameters,
// and the view container while a window is shown; a derived class builds
// its view in BuildViewContents and places it in OpenViewContainer.
//
// Every slot of AAX_IACFEffectGUI is declared here from the interface's
// table; a plug-in wrapper typically overrides QueryViewSize and the three
// view hooks.
class AAX_CEffectGUI : public AAX_IEffectGUI
{
public:
    AAX_CEffectGUI();
    ~AAX_CEffectGUI() override;

    AAX_IACF_EFFECT_GUI_OPERATIONS (AAX_OVERRIDE_PLUGIN_OPERATION)

    // Called at the end of AttachHost.
    virtual void BuildViewContents() = 0;
    // Called once a view container is attached.
    virtual void OpenViewContainer() = 0;
    // Called once the view container is taken away.
    virtual void CloseViewContainer() = 0;
    // Calls ParameterChanged for every parameter of the effect.
    virtual void RefreshAllParameters();

protected:
    // The effect's parameters as the host handed them out (null without).
    AAX_IACFEffectParameters* GetEffectParameters() const noexcept { return effectParameters.Get(); }
    AAX_VViewContainer* GetViewContainer() const noexcept { return viewContainer.get(); }
    AAX_VController* GetController() const noexcept { return controller.get(); }
    AAX_VTransport* GetTransport() const noexcept { return transport.get(); }

private:
    // Lets go of the effect's interface and deletes the wrappers.
    void ReleaseHost();

    std::unique_ptr<AAX_VController> controller;
    AAX_HostInterface<AAX_IACFEffectParameters> effectParameters;
    std::unique_ptr<AAX_VViewContainer> viewContainer;
    std::unique_ptr<AAX_VTransport> transport;
};
