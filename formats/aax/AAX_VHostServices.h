#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_IHostServices.h"

// The host's services, created through the host's component factory.
class AAX_VHostServices : public AAX_IHostServices
{
public:
    explicit AAX_VHostServices (IACFUnknown* hostRoot);

    AAX_HOST_SERVICES_OPERATIONS (AAX_FORWARD_OPERATION)

private:
    AAX_HostInterface<AAX_IACFHostServices> firstVersion;
};
