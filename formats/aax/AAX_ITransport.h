/*
 * Declares the host's transport as an X-macro table expanded into AAX_ITransport. The named rows
 * answer an AAX_Result and return their data through out-pointers: tempo as a double, meter as
 * numerator and denominator, and positions in ticks or samples as int64_t.
 */
#pragma once

#include "formats/aax/AAX_Types.h"
#include "formats/aax/AAX_WrapperTable.h"

// The host's transport: tempo, meter, play state and positions.
#define AAX_TRANSPORT_OPERATIONS(X) \
    X ( 1, AAX_Result, GetCurrentTempo,        (double* outTempo), (outTempo), firstVersion, kAAXErrNullObject) \
    X ( 2, AAX_Result, GetCurrentMeter,        (int32_t* outNumerator, int32_t* outDenominator), (outNumerator, outDenominator), firstVersion, kAAXErrNullObject) \
    X ( 3, AAX_Result, IsTransportPlaying,     (bool* outPlaying), (outPlaying), firstVersion, kAAXErrNullObject) \
    X ( 4, AAX_Result, GetCurrentTickPosition, (int64_t* outTicks), (outTicks), firstVersion, kAAXErrNullObject) \
    X ( 5, AAX_Result, GetCurrentLoopPosition, (bool* outLooping, int64_t* outStartTicks, int64_t* outEndTicks), (outLooping, outStartTicks, outEndTicks), firstVersion, kAAXErrNullObject) \
    X ( 6, AAX_Result, GetCurrentNativeSampleLocation, (int64_t* outSamples), (outSamples), firstVersion, kAAXErrNullObject) \
    X ( 7, AAX_Result, Operation9,             (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X ( 8, AAX_Result, Operation10,            (int32_t* outA, int32_t* outB, int64_t* outC, int64_t* outD, int64_t location), (outA, outB, outC, outD, location), firstVersion, kAAXErrNullObject) \
    X ( 9, AAX_Result, Operation11,            (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (10, AAX_Result, Operation12,            (const void* argument), (argument), firstVersion, kAAXErrNullObject) \
    X (11, AAX_Result, GetTimelineSelectionStartPosition, (int64_t* outSamples), (outSamples), secondVersion, kAAXErrNullObject) \
    X (12, AAX_Result, GetTimeCodeInfo,        (int32_t* outFrameRate, int64_t* outOffset), (outFrameRate, outOffset), secondVersion, kAAXErrNullObject) \
    X (13, AAX_Result, Operation15,            (const void* argument), (argument), secondVersion, kAAXErrNullObject)

// Row 8 is the only row that takes an int64_t input, its location, alongside four out-pointers.
class AAX_ITransport
{
public:
    // Virtual, so deleting through this interface runs the derived destructor.
    virtual ~AAX_ITransport() = default;
    // Rows 11 to 13 are marked secondVersion yet carry kAAXErrNullObject like all the other rows,
    // unlike the secondVersion rows of the controller and component-descriptor tables.
    AAX_TRANSPORT_OPERATIONS (AAX_DECLARE_OPERATION)
};
