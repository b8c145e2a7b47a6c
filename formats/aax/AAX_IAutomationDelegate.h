/*
 * Declares the host's automation delegate as an X-macro table. Each row gives a row number, result
 * type, name, parameter list, forwarded argument list, a version tag and a value of the result
 * type.
 */
#pragma once

#include "formats/aax/AAX_Types.h"
#include "formats/aax/AAX_WrapperTable.h"

// The host's automation: parameters register with it, ask it for value
// changes and report the values they took.
#define AAX_AUTOMATION_DELEGATE_OPERATIONS(X) \
    X (1, AAX_Result, RegisterParameter,   (AAX_CParamID id), (id), firstVersion, kAAXErrNullObject) \
    X (2, AAX_Result, UnregisterParameter, (AAX_CParamID id), (id), firstVersion, kAAXErrNullObject) \
    X (3, AAX_Result, PostValueRequest,    (AAX_CParamID id, double normalized), (id, normalized), firstVersion, kAAXErrNullObject) \
    X (4, AAX_Result, PostValueReport,     (AAX_CParamID id, double normalized), (id, normalized), firstVersion, kAAXErrNullObject) \
    X (5, AAX_Result, PostGestureBegin,    (AAX_CParamID id), (id), firstVersion, kAAXErrNullObject) \
    X (6, AAX_Result, PostGestureEnd,      (AAX_CParamID id), (id), firstVersion, kAAXErrNullObject) \
    X (7, AAX_Result, Operation9,          (const void* argument), (argument), firstVersion, kAAXErrNullObject)

class AAX_IAutomationDelegate
{
public:
    virtual ~AAX_IAutomationDelegate() = default;
    // Expands every row into a member of this class; all seven rows here carry firstVersion and
    // kAAXErrNullObject.
    AAX_AUTOMATION_DELEGATE_OPERATIONS (AAX_DECLARE_OPERATION)
};
