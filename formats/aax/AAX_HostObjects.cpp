/*
 * Reaches objects the host offers: asks an ACF object for an interface, or has the host root's
 * component factory create an object and answer an interface. Each path answers null whenever a
 * query or creation step does not report AAX_SUCCESS.
 */
#include "formats/aax/AAX_HostObjects.h"

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_HostInterfaces.h"
#include "formats/aax/AAX_Identifiers.h"
#include "formats/aax/ACFException.h"

void* AAX_QueryHostInterface (IACFUnknown* object, const acfIID& iid)
{
    if (object == nullptr)
        return nullptr;

    void* queried = nullptr;
    return object->QueryInterface (iid, &queried) == AAX_SUCCESS ? queried : nullptr;
}

void* AAX_CreateHostObject (IACFUnknown* hostRoot, const acfCLSID& classId, const acfIID& iid)
{
    if (hostRoot == nullptr)
        return nullptr;

    void* queried = nullptr;
    if (hostRoot->QueryInterface (kAAXIID_ComponentFactory, &queried) != AAX_SUCCESS)
        return nullptr;
    // A query that reports success but hands out null is treated as an error, not as an absent
    // factory, so it throws instead of answering null.
    if (queried == nullptr)
        throw ACFException (kACFErrNullPointer);

    AAX_HostInterface<AAX_IACFComponentFactory> factory;
    factory.Adopt (queried);

    void* created = nullptr;
    return factory->CreateInstance (classId, nullptr, iid, &created) == AAX_SUCCESS ? created : nullptr;
}
