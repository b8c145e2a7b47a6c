#pragma once

#include "formats/aax/AAX_Types.h"
#include "formats/aax/AAX_WrapperTable.h"

class AAX_IComponentDescriptor;
class AAX_IPropertyMap;

// Describes one effect: its names, category, creation procedures and
// components.  Component descriptors and property maps it creates belong to
// it.  Where a descriptor or map is passed, the host receives its host object.
// AddProcPtr's kind: 1 for the effect-GUI creator, 0 for the effect-parameters one.
#define AAX_EFFECT_DESCRIPTOR_OPERATIONS(X) \
    X ( 1, AAX_IComponentDescriptor*, NewComponentDescriptor, (), (), custom, nullptr) \
    X ( 2, AAX_Result, AddComponent,  (AAX_IComponentDescriptor* component), (component), custom, kAAXErrNullObject) \
    X ( 3, AAX_Result, AddName,       (const char* name), (name), firstVersion, kAAXErrNullObject) \
    X ( 4, AAX_Result, AddCategory,   (uint32_t category), (category), firstVersion, kAAXErrNullObject) \
    X ( 5, AAX_Result, Operation6,    (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 6, AAX_Result, AddProcPtr,    (void* procedure, AAX_CTypeID procedureKind), (procedure, procedureKind), firstVersion, kAAXErrNullObject) \
    X ( 7, AAX_IPropertyMap*, NewPropertyMap, (), (), custom, nullptr) \
    X ( 8, AAX_Result, SetProperties, (AAX_IPropertyMap* properties), (properties), custom, kAAXErrNullObject) \
    X ( 9, AAX_Result, Operation9,    (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (10, AAX_Result, Operation10,   (AAX_CTypeID id, const char* name, AAX_IPropertyMap* properties), (id, name, properties), custom, kAAXErrNullObject) \
    X (11, AAX_Result, Operation11,   (AAX_CTypeID a, const char* b, int32_t c, int32_t d, const void* e), (a, b, c, d, e), secondVersion, kAAXErrUnimplemented)

class AAX_IEffectDescriptor
{
public:
    virtual ~AAX_IEffectDescriptor() = default;
    AAX_EFFECT_DESCRIPTOR_OPERATIONS (AAX_DECLARE_OPERATION)
};
