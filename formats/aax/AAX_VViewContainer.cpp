/*
 * Wraps the view container queried on the object the host gives the GUI.
 */
#include "formats/aax/AAX_VViewContainer.h"

#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_Identifiers.h"

AAX_VViewContainer::AAX_VViewContainer (IACFUnknown* viewObject)
{
    firstVersion.Adopt (AAX_QueryHostInterface (viewObject, kAAXIID_ViewContainer));
}
