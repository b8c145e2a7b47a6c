#pragma once

#include "formats/aax/IACFUnknown.h"

// The AAX host's interfaces that this library calls, as abstract classes.
// Operations stand in slot order (slots 0 to 2 are IACFUnknown's); the
// comment on each gives its slot.  A second version of an interface derives
// from the first and continues its slot numbers.  Host operations that this
// system only forwards and never calls are named after their slot.
//
// 64-bit: every host value that holds an address is declared as a pointer
// (interfaces, procedures, packet data, the native view), so no 32-bit word
// carries a pointer here and nothing needed widening.

class AAX_IACFComponentFactory : public IACFUnknown
{
public:
    virtual AAX_Result CreateInstance (const acfCLSID& classId, IACFUnknown* outer,
                                       const acfIID& iid, void** outObject) = 0;               // 3
};

class AAX_IACFHostServices : public IACFUnknown
{
public:
    virtual AAX_Result Operation3 (const void* argument) = 0;                                  // 3
    virtual AAX_Result Operation4 (const void* argument) = 0;                                  // 4
};

class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    virtual AAX_Result RegisterParameter (AAX_CParamID id) = 0;                                // 3
    virtual AAX_Result UnregisterParameter (AAX_CParamID id) = 0;                              // 4
    virtual AAX_Result PostValueRequest (AAX_CParamID id, double normalized) = 0;              // 5
    virtual AAX_Result PostValueReport (AAX_CParamID id, double normalized) = 0;               // 6
    virtual AAX_Result PostGestureBegin (AAX_CParamID id) = 0;                                 // 7
    virtual AAX_Result PostGestureEnd (AAX_CParamID id) = 0;                                   // 8
    virtual AAX_Result Operation9 (const void* argument) = 0;                                  // 9
};

class AAX_IACFController : public IACFUnknown
{
public:
    virtual AAX_Result Operation3 (const void* argument) = 0;                                  // 3
    virtual AAX_Result GetSampleRate (double* outSampleRate) = 0;                              // 4
    virtual AAX_Result GetInputStemFormat (int32_t* outStemFormat) = 0;                        // 5
    virtual AAX_Result GetOutputStemFormat (int32_t* outStemFormat) = 0;                       // 6
    virtual AAX_Result Operation7 (const void* argument) = 0;                                  // 7
    virtual AAX_Result Operation8 (const void* argument) = 0;                                  // 8
    virtual AAX_Result Operation9 (const void* argument) = 0;                                  // 9
    virtual AAX_Result SetSignalLatency (int32_t samples) = 0;                                 // 10
    virtual AAX_Result Operation11 (const void* argument) = 0;                                 // 11
    virtual AAX_Result PostPacket (AAX_CFieldIndex port, const void* data, uint32_t size) = 0; // 12
    virtual AAX_Result Operation13 (const void* argument) = 0;                                 // 13
    virtual AAX_Result Operation14 (const void* argument) = 0;                                 // 14
    virtual AAX_Result Operation15 (const void* argument) = 0;                                 // 15
    virtual AAX_Result Operation16 (const void* argument) = 0;                                 // 16
    virtual AAX_Result Operation17 (const void* argument) = 0;                                 // 17
    virtual AAX_Result Operation18 (const void* argument) = 0;                                 // 18
    virtual AAX_Result Operation19 (const void* argument) = 0;                                 // 19
};

class AAX_IACFController_V2 : public AAX_IACFController
{
public:
    virtual AAX_Result Operation20 (const void* argument) = 0;                                 // 20
    virtual AAX_Result Operation21 (const void* argument) = 0;                                 // 21
    virtual AAX_Result Operation22 (int32_t* outValue) = 0;                                    // 22
    virtual AAX_Result Operation23 (const void* argument) = 0;                                 // 23
};

class AAX_IACFTransport : public IACFUnknown
{
public:
    virtual AAX_Result GetCurrentTempo (double* outTempo) = 0;                                 // 3
    virtual AAX_Result GetCurrentMeter (int32_t* outNumerator, int32_t* outDenominator) = 0;   // 4
    virtual AAX_Result IsTransportPlaying (bool* outPlaying) = 0;                              // 5
    virtual AAX_Result GetCurrentTickPosition (int64_t* outTicks) = 0;                         // 6
    virtual AAX_Result GetCurrentLoopPosition (bool* outLooping, int64_t* outStartTicks,
                                               int64_t* outEndTicks) = 0;                      // 7
    virtual AAX_Result GetCurrentNativeSampleLocation (int64_t* outSamples) = 0;               // 8
    virtual AAX_Result Operation9 (const void* argument) = 0;                                  // 9
    virtual AAX_Result Operation10 (int32_t* outA, int32_t* outB, int64_t* outC,
                                    int64_t* outD, int64_t location) = 0;                      // 10
    virtual AAX_Result Operation11 (const void* argument) = 0;                                 // 11
    virtual AAX_Result Operation12 (const void* argument) = 0;                                 // 12
};

class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
    virtual AAX_Result GetTimelineSelectionStartPosition (int64_t* outSamples) = 0;            // 13
    virtual AAX_Result GetTimeCodeInfo (int32_t* outFrameRate, int64_t* outOffset) = 0;        // 14
    virtual AAX_Result Operation15 (const void* argument) = 0;                                 // 15
};

class AAX_IACFViewContainer : public IACFUnknown
{
public:
    virtual int32_t GetType() = 0;                                                             // 3
    virtual void* GetPtr() = 0;                                                                // 4
    virtual AAX_Result Operation5 (const void* argument) = 0;                                  // 5
    virtual int32_t Operation6() = 0;                                                          // 6
    virtual AAX_Result Operation7 (const void* argument) = 0;                                  // 7
    virtual AAX_Result Operation8 (const void* argument) = 0;                                  // 8
    virtual AAX_Result Operation9 (const void* argument) = 0;                                  // 9
};

class AAX_IACFPropertyMap : public IACFUnknown
{
public:
    virtual bool GetProperty (AAX_CPropertyID id, AAX_CPropertyValue* outValue) = 0;           // 3
    virtual AAX_Result AddProperty (AAX_CPropertyID id, AAX_CPropertyValue value) = 0;         // 4
    virtual AAX_Result Operation5 (const void* argument) = 0;                                  // 5
};

class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap
{
public:
    virtual AAX_Result Operation6 (const void* argument) = 0;                                  // 6
    virtual bool Operation7 (const void* argument) = 0;                                        // 7
};

class AAX_IACFCollection : public IACFUnknown
{
public:
    virtual AAX_Result Operation3 (const void* argument) = 0;                                  // 3
    virtual AAX_Result Operation4 (const void* argument) = 0;                                  // 4
    virtual AAX_Result Operation5 (const void* argument) = 0;                                  // 5
    virtual AAX_Result Operation6 (const void* argument) = 0;                                  // 6
    virtual AAX_Result AddEffect (const char* effectId, IACFUnknown* effectDescriptor) = 0;    // 7
    virtual AAX_Result SetManufacturerName (const char* name) = 0;                             // 8
    virtual AAX_Result AddPackageName (const char* name) = 0;                                  // 9
    virtual AAX_Result SetPackageVersion (uint32_t version) = 0;                               // 10
    virtual AAX_Result SetProperties (IACFUnknown* propertyMap) = 0;                           // 11
};

class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result AddComponent (IACFUnknown* componentDescriptor) = 0;                    // 3
    virtual AAX_Result AddName (const char* name) = 0;                                         // 4
    virtual AAX_Result AddCategory (uint32_t category) = 0;                                    // 5
    virtual AAX_Result Operation6 (const void* argument) = 0;                                  // 6
    virtual AAX_Result AddProcPtr (void* procedure, AAX_CTypeID procedureKind) = 0;            // 7
    virtual AAX_Result SetProperties (IACFUnknown* propertyMap) = 0;                           // 8
    virtual AAX_Result Operation9 (const void* argument) = 0;                                  // 9
    virtual AAX_Result Operation10 (AAX_CTypeID id, const char* name, IACFUnknown* propertyMap) = 0; // 10
};

class AAX_IACFEffectDescriptor_V2 : public AAX_IACFEffectDescriptor
{
public:
    virtual AAX_Result Operation11 (AAX_CTypeID a, const char* b, int32_t c, int32_t d,
                                    const void* e) = 0;                                        // 11
};

class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result Operation3 (const void* argument) = 0;                                  // 3
    virtual AAX_Result Operation4 (const void* argument) = 0;                                  // 4
    virtual AAX_Result AddAudioIn (AAX_CFieldIndex field) = 0;                                 // 5
    virtual AAX_Result AddAudioOut (AAX_CFieldIndex field) = 0;                                // 6
    virtual AAX_Result AddAudioBufferLength (AAX_CFieldIndex field) = 0;                       // 7
    virtual AAX_Result Operation8 (const void* argument) = 0;                                  // 8
    virtual AAX_Result Operation9 (const void* argument) = 0;                                  // 9
    virtual AAX_Result Operation10 (const void* argument) = 0;                                 // 10
    virtual AAX_Result AddDataInPort (AAX_CFieldIndex field, uint32_t size, int32_t type) = 0; // 11
    virtual AAX_Result Operation12 (const void* argument) = 0;                                 // 12
    virtual AAX_Result AddPrivateData (AAX_CFieldIndex field, int32_t size, int32_t options) = 0; // 13
    virtual AAX_Result Operation14 (const void* argument) = 0;                                 // 14
    virtual AAX_Result Operation15 (AAX_CFieldIndex a, int32_t b, int32_t c, const void* d,
                                    uint32_t e) = 0;                                           // 15
    virtual AAX_Result AddProcessProcNative (void* processProc, IACFUnknown* propertyMap,
                                             void* instanceInitProc, void* backgroundProc,
                                             AAX_CTypeID* outProcId) = 0;                      // 16
    virtual AAX_Result Operation17 (void* a, void* b, IACFUnknown* propertyMap, void* d,
                                    void* e, AAX_CTypeID* f) = 0;                              // 17
    virtual AAX_Result Operation18 (const void* argument) = 0;                                 // 18
};

class AAX_IACFComponentDescriptor_V2 : public AAX_IACFComponentDescriptor
{
public:
    virtual AAX_Result Operation19 (const void* argument) = 0;                                 // 19
};
