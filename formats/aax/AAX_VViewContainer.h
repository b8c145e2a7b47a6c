#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_IViewContainer.h"

// The host's view container, queried on the object that the host hands to
// the effect GUI.
class AAX_VViewContainer : public AAX_IViewContainer
{
public:
    explicit AAX_VViewContainer (IACFUnknown* viewObject);

    AAX_VIEW_CONTAINER_OPERATIONS (AAX_FORWARD_OPERATION)

private:
    AAX_HostInterface<AAX_IACFViewContainer> firstVersion;
};
