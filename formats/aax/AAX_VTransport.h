#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_ITransport.h"

// The host's transport, queried on the host root interface in both versions.
class AAX_VTransport : public AAX_ITransport
{
public:
    explicit AAX_VTransport (IACFUnknown* hostRoot);

    AAX_TRANSPORT_OPERATIONS (AAX_FORWARD_OPERATION)

private:
    AAX_HostInterface<AAX_IACFTransport> firstVersion;
    AAX_HostInterface<AAX_IACFTransport_V2> secondVersion;
};
