#pragma once

#include "formats/aax/AAX_Types.h"
#include "formats/aax/AAX_WrapperTable.h"

class AAX_IEffectDescriptor;
class AAX_IPropertyMap;

// What the plug-in's effect-description entry fills: the package's effects,
// names and version.  Descriptors and property maps it creates belong to it.
// Where a descriptor or map is passed, the host receives its host object.
#define AAX_COLLECTION_OPERATIONS(X) \
    X (1, AAX_IEffectDescriptor*, NewDescriptor, (), (), custom, nullptr) \
    X (2, AAX_Result, AddEffect,           (const char* effectId, AAX_IEffectDescriptor* descriptor), (effectId, descriptor), custom, kAAXErrNullObject) \
    X (3, AAX_Result, SetManufacturerName, (const char* name), (name), firstVersion, kAAXErrNullObject) \
    X (4, AAX_Result, AddPackageName,      (const char* name), (name), firstVersion, kAAXErrNullObject) \
    X (5, AAX_Result, SetPackageVersion,   (uint32_t version), (version), firstVersion, kAAXErrNullObject) \
    X (6, AAX_IPropertyMap*, NewPropertyMap, (), (), custom, nullptr) \
    X (7, AAX_Result, SetProperties,       (AAX_IPropertyMap* properties), (properties), custom, kAAXErrNullObject)

class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() = default;
    AAX_COLLECTION_OPERATIONS (AAX_DECLARE_OPERATION)
};
