/*
 * Wraps the host's automation delegate, got by querying the host root; operations forward to it.
 */
#include "formats/aax/AAX_VAutomationDelegate.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

AAX_VAutomationDelegate::AAX_VAutomationDelegate (IACFUnknown* hostRoot)
{
    firstVersion.Adopt (AAX_QueryHostInterface (hostRoot, kAAXIID_AutomationDelegate));
}
