/*
 * Declares the host's component descriptor as an X-macro table that AAX_DECLARE_OPERATION expands
 * into AAX_IComponentDescriptor. Rows run 1 to 19 in table order. The audio, data-port and
 * private-data rows take a field index. The last four rows, the only ones marked custom, create,
 * copy or pass property maps, and AddProcessProcNative returns an identifier through outProcId.
 */
#pragma once

#include "formats/aax/AAX_Types.h"
#include "formats/aax/AAX_WrapperTable.h"

// A forward declaration is enough, because the table uses AAX_IPropertyMap only through pointers
// and a reference.
class AAX_IPropertyMap;

// Describes one processing component (one channel layout) of an effect.
// Property maps it creates belong to it.  Where a property map is passed,
// the host receives the map's own host object.
#define AAX_COMPONENT_DESCRIPTOR_OPERATIONS(X) \
    X ( 1, AAX_Result, Operation3,           (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 2, AAX_Result, AddAudioIn,           (AAX_CFieldIndex field), (field), firstVersion, kAAXErrNullObject) \
    X ( 3, AAX_Result, AddAudioOut,          (AAX_CFieldIndex field), (field), firstVersion, kAAXErrNullObject) \
    X ( 4, AAX_Result, AddAudioBufferLength, (AAX_CFieldIndex field), (field), firstVersion, kAAXErrNullObject) \
    X ( 5, AAX_Result, Operation8,           (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 6, AAX_Result, Operation9,           (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 7, AAX_Result, Operation10,          (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 8, AAX_Result, AddDataInPort,        (AAX_CFieldIndex field, uint32_t size, int32_t type), (field, size, type), firstVersion, kAAXErrNullObject) \
    X ( 9, AAX_Result, Operation12,          (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (10, AAX_Result, AddPrivateData,       (AAX_CFieldIndex field, int32_t size, int32_t options), (field, size, options), firstVersion, kAAXErrNullObject) \
    X (11, AAX_Result, Operation19,          (const void* argument), (argument), secondVersion, kAAXErrUnimplemented) \
    X (12, AAX_Result, Operation14,          (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (13, AAX_Result, Operation18,          (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (14, AAX_Result, Operation15,          (AAX_CFieldIndex a, int32_t b, int32_t c, const void* d, uint32_t e), (a, b, c, d, e), firstVersion, kAAXErrNullObject) \
    X (15, AAX_Result, Operation4,           (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (16, AAX_IPropertyMap*, NewPropertyMap, (), (), custom, nullptr) \
    X (17, AAX_IPropertyMap*, CopyPropertyMap, (const AAX_IPropertyMap& source), (source), custom, nullptr) \
    X (18, AAX_Result, AddProcessProcNative, (void* processProc, AAX_IPropertyMap* properties, void* instanceInitProc, void* backgroundProc, AAX_CTypeID* outProcId), (processProc, properties, instanceInitProc, backgroundProc, outProcId), custom, kAAXErrNullObject) \
    X (19, AAX_Result, Operation17,          (void* a, void* b, AAX_IPropertyMap* properties, void* d, void* e, AAX_CTypeID* f), (a, b, properties, d, e, f), custom, kAAXErrNullObject)

class AAX_IComponentDescriptor
{
public:
    // Virtual, so deleting a descriptor through this interface runs the derived class's
    // destructor.
    virtual ~AAX_IComponentDescriptor() = default;
    // Row 11, the only secondVersion row, carries kAAXErrUnimplemented; every other row that
    // answers an AAX_Result carries kAAXErrNullObject, and the two rows that answer a property map
    // carry nullptr. CopyPropertyMap takes its source by reference, so that argument cannot be
    // null.
    AAX_COMPONENT_DESCRIPTOR_OPERATIONS (AAX_DECLARE_OPERATION)
};
