/*
 * Creates the shared host services from a host root or deletes them on null; any other call
 * changes nothing.
 */
#include "formats/aax/AAX_HostContext.h"

#include "formats/aax/AAX_ModuleState.h"
#include "formats/aax/AAX_VHostServices.h"

#include <new>

void SetHostContext (IACFUnknown* hostRoot)
{
    if (gACFHostServices == nullptr && hostRoot != nullptr)
    {
        // A failed allocation leaves it null.
        gACFHostServices = new (std::nothrow) AAX_VHostServices (hostRoot);
    }
    else if (gACFHostServices != nullptr && hostRoot == nullptr)
    {
        delete gACFHostServices;
        gACFHostServices = nullptr;
    }
}
