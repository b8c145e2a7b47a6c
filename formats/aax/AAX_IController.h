/*
 * Declares the host's controller of one effect instance as an X-macro table that
 * AAX_DECLARE_OPERATION expands into AAX_IController. Named rows read the sample rate and the stem
 * formats through out-pointers, set the signal latency in samples and post size bytes to a
 * field-indexed port. The OperationN rows pass one opaque argument, except row 20, which writes an
 * int32_t.
 */
#pragma once

#include "formats/aax/AAX_Types.h"
#include "formats/aax/AAX_WrapperTable.h"

// The host's controller of one effect instance: sample rate, stem formats,
// latency and packet posting.
#define AAX_CONTROLLER_OPERATIONS(X) \
    X ( 1, AAX_Result, Operation3,          (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 2, AAX_Result, GetSampleRate,       (double* outSampleRate), (outSampleRate), firstVersion, kAAXErrNullObject) \
    X ( 3, AAX_Result, GetInputStemFormat,  (int32_t* outStemFormat), (outStemFormat), firstVersion, kAAXErrNullObject) \
    X ( 4, AAX_Result, GetOutputStemFormat, (int32_t* outStemFormat), (outStemFormat), firstVersion, kAAXErrNullObject) \
    X ( 5, AAX_Result, Operation7,          (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 6, AAX_Result, Operation8,          (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 7, AAX_Result, Operation9,          (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 8, AAX_Result, SetSignalLatency,    (int32_t samples), (samples), firstVersion, kAAXErrNullObject) \
    X ( 9, AAX_Result, Operation11,         (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (10, AAX_Result, PostPacket,          (AAX_CFieldIndex port, const void* data, uint32_t size), (port, data, size), firstVersion, kAAXErrNullObject) \
    X (11, AAX_Result, Operation20,         (const void* argument), (argument), secondVersion, kAAXErrUnimplemented) \
    X (12, AAX_Result, Operation13,         (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (13, AAX_Result, Operation14,         (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (14, AAX_Result, Operation15,         (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (15, AAX_Result, Operation18,         (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (16, AAX_Result, Operation16,         (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (17, AAX_Result, Operation17,         (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (18, AAX_Result, Operation19,         (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (19, AAX_Result, Operation21,         (const void* argument), (argument), secondVersion, kAAXErrUnimplemented) \
    X (20, AAX_Result, Operation22,         (int32_t* outValue), (outValue), custom, kAAXErrUnimplemented) \
    X (21, AAX_Result, Operation23,         (const void* argument), (argument), secondVersion, kAAXErrUnimplemented)

// Row numbers run 1 to 21 and do not follow the number inside an OperationN name; for example, row
// 1 is Operation3.
class AAX_IController
{
public:
    // Virtual, so deleting through this interface runs the derived destructor.
    virtual ~AAX_IController() = default;
    // Rows 11, 19 and 21 are marked secondVersion and row 20 custom; all four carry
    // kAAXErrUnimplemented, while the other seventeen carry kAAXErrNullObject.
    AAX_CONTROLLER_OPERATIONS (AAX_DECLARE_OPERATION)
};
