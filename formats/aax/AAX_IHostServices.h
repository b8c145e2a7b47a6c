/*
 * Declares the host services as a two-row X-macro table; both rows take one opaque argument and
 * carry firstVersion and kAAXErrNullObject.
 */
#pragma once

#include "formats/aax/AAX_Types.h"
#include "formats/aax/AAX_WrapperTable.h"

// The host's services, as the plug-in side sees them.
#define AAX_HOST_SERVICES_OPERATIONS(X) \
    X (1, AAX_Result, Operation3, (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (2, AAX_Result, Operation4, (const void* argument), (argument), firstVersion, kAAXErrNullObject)

class AAX_IHostServices
{
public:
    virtual ~AAX_IHostServices() = default;
    AAX_HOST_SERVICES_OPERATIONS (AAX_DECLARE_OPERATION)
};
