#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_IController.h"

// The host's controller, queried on the host root interface in both versions.
class AAX_VController : public AAX_IController
{
public:
    explicit AAX_VController (IACFUnknown* hostRoot);

    AAX_CONTROLLER_OPERATIONS (AAX_FORWARD_OPERATION)

private:
    AAX_HostInterface<AAX_IACFController> firstVersion;
    AAX_HostInterface<AAX_IACFController_V2> secondVersion;
};
