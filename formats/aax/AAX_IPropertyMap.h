/*
 * Declares the host property map as an X-macro table expanded into AAX_IPropertyMap. GetProperty
 * answers a bool and writes through outValue, and AddProperty stores a value under an identifier.
 */
#pragma once

#include "formats/aax/AAX_Types.h"
#include "formats/aax/AAX_WrapperTable.h"

// A host property map: 32-bit values under 32-bit property identifiers.
#define AAX_PROPERTY_MAP_OPERATIONS(X) \
    X (1, bool,       GetProperty, (AAX_CPropertyID id, AAX_CPropertyValue* outValue), (id, outValue), firstVersion, false) \
    X (2, AAX_Result, AddProperty, (AAX_CPropertyID id, AAX_CPropertyValue value), (id, value), firstVersion, kAAXErrNullObject) \
    X (3, AAX_Result, Operation5,  (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (4, AAX_Result, Operation6,  (const void* argument), (argument), secondVersion, kAAXErrUnimplemented) \
    X (5, bool,       Operation7,  (const void* argument), (argument), secondVersion, false)

class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() = default;
    // The two bool rows carry false; rows 4 and 5 are the secondVersion ones.
    AAX_PROPERTY_MAP_OPERATIONS (AAX_DECLARE_OPERATION)
};
