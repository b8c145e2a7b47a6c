#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_IAutomationDelegate.h"

// The host's automation delegate, queried on the host root interface.
class AAX_VAutomationDelegate : public AAX_IAutomationDelegate
{
public:
    explicit AAX_VAutomationDelegate (IACFUnknown* hostRoot);

    AAX_AUTOMATION_DELEGATE_OPERATIONS (AAX_FORWARD_OPERATION)

private:
    AAX_HostInterface<AAX_IACFAutomationDelegate> firstVersion;
};
