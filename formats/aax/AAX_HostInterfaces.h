/*
 * Declares the host's interfaces as pure virtual classes, each generated from its own X-macro
 * table. AAX_DECLARE_HOST_OPERATION uses only the result, name and parameter columns and drops the
 * slot and argument columns, so nothing checks the slot numbers. On the usual C++ ABIs the
 * virtual-table position follows the order of the entries after IACFUnknown's three. The argument
 * column lets another X definition reuse a table to forward calls.
 */
#pragma once

#include "formats/aax/IACFUnknown.h"

// The AAX host's interfaces that this library calls, as abstract classes.
// Each lists its operations in one table, in slot order (slots 0 to 2 are
// IACFUnknown's):
//
//   X (slot, result, name, (parameters), (arguments))
//
// A second version of an interface derives from the first and continues its
// slot numbers.  Host operations that this system only forwards and never
// calls are named after their slot.
//
// 64-bit: every host value that holds an address is declared as a pointer
// (interfaces, procedures, packet data, the native view), so no 32-bit word
// carries a pointer here and nothing needed widening.

#define AAX_DECLARE_HOST_OPERATION(slot, result, name, parameters, arguments) \
    virtual result name parameters = 0;

#define AAX_IACF_COMPONENT_FACTORY_OPERATIONS(X) \
    X ( 3, AAX_Result, CreateInstance, (const acfCLSID& classId, IACFUnknown* outer, const acfIID& iid, void** outObject), (classId, outer, iid, outObject))

// Inherits IACFUnknown's slots 0 to 2, which is why its first table entry is slot 3.
class AAX_IACFComponentFactory : public IACFUnknown
{
public:
    // Expanding the table here turns each entry into a pure virtual; a new entry becomes a new
    // virtual at that position.
    AAX_IACF_COMPONENT_FACTORY_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// Both entries are placeholders taking one const void*, so the interface's table keeps its full
// length and slot order.
#define AAX_IACF_HOST_SERVICES_OPERATIONS(X) \
    X ( 3, AAX_Result, Operation3, (const void* argument), (argument)) \
    X ( 4, AAX_Result, Operation4, (const void* argument), (argument))

class AAX_IACFHostServices : public IACFUnknown
{
public:
    AAX_IACF_HOST_SERVICES_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// All the named operations key on AAX_CParamID, the same identifier type AAX_CParameterRegistry
// looks parameters up by. The value operations carry the value as a normalized double.
#define AAX_IACF_AUTOMATION_DELEGATE_OPERATIONS(X) \
    X ( 3, AAX_Result, RegisterParameter, (AAX_CParamID id), (id)) \
    X ( 4, AAX_Result, UnregisterParameter, (AAX_CParamID id), (id)) \
    X ( 5, AAX_Result, PostValueRequest, (AAX_CParamID id, double normalized), (id, normalized)) \
    X ( 6, AAX_Result, PostValueReport, (AAX_CParamID id, double normalized), (id, normalized)) \
    X ( 7, AAX_Result, PostGestureBegin, (AAX_CParamID id), (id)) \
    X ( 8, AAX_Result, PostGestureEnd, (AAX_CParamID id), (id)) \
    X ( 9, AAX_Result, Operation9, (const void* argument), (argument))

class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    AAX_IACF_AUTOMATION_DELEGATE_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// Placeholders sit between the named entries to keep GetSampleRate to GetOutputStemFormat at 4 to
// 6, SetSignalLatency at 10 and PostPacket at 12; removing one would move every later entry.
// PostPacket takes the port as AAX_CFieldIndex and the size as uint32_t, while AAX_CPortPacket
// keeps both as int32_t.
#define AAX_IACF_CONTROLLER_OPERATIONS(X) \
    X ( 3, AAX_Result, Operation3, (const void* argument), (argument)) \
    X ( 4, AAX_Result, GetSampleRate, (double* outSampleRate), (outSampleRate)) \
    X ( 5, AAX_Result, GetInputStemFormat, (int32_t* outStemFormat), (outStemFormat)) \
    X ( 6, AAX_Result, GetOutputStemFormat, (int32_t* outStemFormat), (outStemFormat)) \
    X ( 7, AAX_Result, Operation7, (const void* argument), (argument)) \
    X ( 8, AAX_Result, Operation8, (const void* argument), (argument)) \
    X ( 9, AAX_Result, Operation9, (const void* argument), (argument)) \
    X (10, AAX_Result, SetSignalLatency, (int32_t samples), (samples)) \
    X (11, AAX_Result, Operation11, (const void* argument), (argument)) \
    X (12, AAX_Result, PostPacket, (AAX_CFieldIndex port, const void* data, uint32_t size), (port, data, size)) \
    X (13, AAX_Result, Operation13, (const void* argument), (argument)) \
    X (14, AAX_Result, Operation14, (const void* argument), (argument)) \
    X (15, AAX_Result, Operation15, (const void* argument), (argument)) \
    X (16, AAX_Result, Operation16, (const void* argument), (argument)) \
    X (17, AAX_Result, Operation17, (const void* argument), (argument)) \
    X (18, AAX_Result, Operation18, (const void* argument), (argument)) \
    X (19, AAX_Result, Operation19, (const void* argument), (argument))

// The stem formats read by GetInputStemFormat and GetOutputStemFormat carry the channel count in
// their low 16 bits: kAAXStemFormat_Stereo is (1 << 16) | 2 = 65538, and
// AAX_StemFormatChannelCount gives 2.
class AAX_IACFController : public IACFUnknown
{
public:
    AAX_IACF_CONTROLLER_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// Numbering starts at 20 because AAX_IACFController ends at 19. Unlike the other placeholders,
// Operation22 is typed with an int32_t out pointer.
#define AAX_IACF_CONTROLLER_V2_OPERATIONS(X) \
    X (20, AAX_Result, Operation20, (const void* argument), (argument)) \
    X (21, AAX_Result, Operation21, (const void* argument), (argument)) \
    X (22, AAX_Result, Operation22, (int32_t* outValue), (outValue)) \
    X (23, AAX_Result, Operation23, (const void* argument), (argument))

// Derives from the first version, so its virtual table begins with all of the controller's slots
// and a V2 pointer can stand where AAX_IACFController is expected.
class AAX_IACFController_V2 : public AAX_IACFController
{
public:
    AAX_IACF_CONTROLLER_V2_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// Tick, loop and sample positions are int64_t, tempo is a double and the meter is two int32_t.
// Operation10 is a placeholder whose parameter list is fully typed, with four out pointers and one
// input location.
#define AAX_IACF_TRANSPORT_OPERATIONS(X) \
    X ( 3, AAX_Result, GetCurrentTempo, (double* outTempo), (outTempo)) \
    X ( 4, AAX_Result, GetCurrentMeter, (int32_t* outNumerator, int32_t* outDenominator), (outNumerator, outDenominator)) \
    X ( 5, AAX_Result, IsTransportPlaying, (bool* outPlaying), (outPlaying)) \
    X ( 6, AAX_Result, GetCurrentTickPosition, (int64_t* outTicks), (outTicks)) \
    X ( 7, AAX_Result, GetCurrentLoopPosition, (bool* outLooping, int64_t* outStartTicks, int64_t* outEndTicks), (outLooping, outStartTicks, outEndTicks)) \
    X ( 8, AAX_Result, GetCurrentNativeSampleLocation, (int64_t* outSamples), (outSamples)) \
    X ( 9, AAX_Result, Operation9, (const void* argument), (argument)) \
    X (10, AAX_Result, Operation10, (int32_t* outA, int32_t* outB, int64_t* outC, int64_t* outD, int64_t location), (outA, outB, outC, outD, location)) \
    X (11, AAX_Result, Operation11, (const void* argument), (argument)) \
    X (12, AAX_Result, Operation12, (const void* argument), (argument))

class AAX_IACFTransport : public IACFUnknown
{
public:
    AAX_IACF_TRANSPORT_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// Continues at 13, after the base's slot 12.
#define AAX_IACF_TRANSPORT_V2_OPERATIONS(X) \
    X (13, AAX_Result, GetTimelineSelectionStartPosition, (int64_t* outSamples), (outSamples)) \
    X (14, AAX_Result, GetTimeCodeInfo, (int32_t* outFrameRate, int64_t* outOffset), (outFrameRate, outOffset)) \
    X (15, AAX_Result, Operation15, (const void* argument), (argument))

class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
    AAX_IACF_TRANSPORT_V2_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// GetType, GetPtr and Operation6 return their value directly rather than an AAX_Result, so there
// is no error code to check.
#define AAX_IACF_VIEW_CONTAINER_OPERATIONS(X) \
    X ( 3, int32_t, GetType, (), ()) \
    X ( 4, void*, GetPtr, (), ()) \
    X ( 5, AAX_Result, Operation5, (const void* argument), (argument)) \
    X ( 6, int32_t, Operation6, (), ()) \
    X ( 7, AAX_Result, Operation7, (const void* argument), (argument)) \
    X ( 8, AAX_Result, Operation8, (const void* argument), (argument)) \
    X ( 9, AAX_Result, Operation9, (const void* argument), (argument))

class AAX_IACFViewContainer : public IACFUnknown
{
public:
    AAX_IACF_VIEW_CONTAINER_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// GetProperty answers with a bool instead of an AAX_Result. Identifiers are the kAAXProperty_
// constants; for kAAXProperty_InputStemFormat the value is a stem format such as
// kAAXStemFormat_Mono, (0 << 16) | 1 = 1.
#define AAX_IACF_PROPERTY_MAP_OPERATIONS(X) \
    X ( 3, bool, GetProperty, (AAX_CPropertyID id, AAX_CPropertyValue* outValue), (id, outValue)) \
    X ( 4, AAX_Result, AddProperty, (AAX_CPropertyID id, AAX_CPropertyValue value), (id, value)) \
    X ( 5, AAX_Result, Operation5, (const void* argument), (argument))

class AAX_IACFPropertyMap : public IACFUnknown
{
public:
    AAX_IACF_PROPERTY_MAP_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// Continues at 6 after the base's slot 5; Operation7 returns bool, like GetProperty.
#define AAX_IACF_PROPERTY_MAP_V2_OPERATIONS(X) \
    X ( 6, AAX_Result, Operation6, (const void* argument), (argument)) \
    X ( 7, bool, Operation7, (const void* argument), (argument))

class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap
{
public:
    AAX_IACF_PROPERTY_MAP_V2_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// Four placeholders keep AddEffect at slot 7. AddEffect and SetProperties take the descriptor and
// property map as plain IACFUnknown pointers, not as the typed interfaces declared here.
#define AAX_IACF_COLLECTION_OPERATIONS(X) \
    X ( 3, AAX_Result, Operation3, (const void* argument), (argument)) \
    X ( 4, AAX_Result, Operation4, (const void* argument), (argument)) \
    X ( 5, AAX_Result, Operation5, (const void* argument), (argument)) \
    X ( 6, AAX_Result, Operation6, (const void* argument), (argument)) \
    X ( 7, AAX_Result, AddEffect, (const char* effectId, IACFUnknown* effectDescriptor), (effectId, effectDescriptor)) \
    X ( 8, AAX_Result, SetManufacturerName, (const char* name), (name)) \
    X ( 9, AAX_Result, AddPackageName, (const char* name), (name)) \
    X (10, AAX_Result, SetPackageVersion, (uint32_t version), (version)) \
    X (11, AAX_Result, SetProperties, (IACFUnknown* propertyMap), (propertyMap))

class AAX_IACFCollection : public IACFUnknown
{
public:
    AAX_IACF_COLLECTION_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// AddProcPtr takes the procedure as void*, so an AAX_CCreateObjectProc must be cast to it and
// paired with its kind, kAAXProcPtr_CreateEffectParameters (0) or kAAXProcPtr_CreateEffectGUI (1).
#define AAX_IACF_EFFECT_DESCRIPTOR_OPERATIONS(X) \
    X ( 3, AAX_Result, AddComponent, (IACFUnknown* componentDescriptor), (componentDescriptor)) \
    X ( 4, AAX_Result, AddName, (const char* name), (name)) \
    X ( 5, AAX_Result, AddCategory, (uint32_t category), (category)) \
    X ( 6, AAX_Result, Operation6, (const void* argument), (argument)) \
    X ( 7, AAX_Result, AddProcPtr, (void* procedure, AAX_CTypeID procedureKind), (procedure, procedureKind)) \
    X ( 8, AAX_Result, SetProperties, (IACFUnknown* propertyMap), (propertyMap)) \
    X ( 9, AAX_Result, Operation9, (const void* argument), (argument)) \
    X (10, AAX_Result, Operation10, (AAX_CTypeID id, const char* name, IACFUnknown* propertyMap), (id, name, propertyMap))

class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
    AAX_IACF_EFFECT_DESCRIPTOR_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// The only V2 entry, slot 11, is a placeholder with five typed parameters.
#define AAX_IACF_EFFECT_DESCRIPTOR_V2_OPERATIONS(X) \
    X (11, AAX_Result, Operation11, (AAX_CTypeID a, const char* b, int32_t c, int32_t d, const void* e), (a, b, c, d, e))

class AAX_IACFEffectDescriptor_V2 : public AAX_IACFEffectDescriptor
{
public:
    AAX_IACF_EFFECT_DESCRIPTOR_V2_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// The AAX_CFieldIndex given to the Add operations is the entry of the processing context where
// AAX_CProcessProc finds that field, so the indexes a component declares must match what its
// callback reads. AddDataInPort's size is uint32_t, while AddPrivateData's is int32_t.
// AddProcessProcNative takes the callback and the optional procedures as void* and returns an id
// through outProcId.
#define AAX_IACF_COMPONENT_DESCRIPTOR_OPERATIONS(X) \
    X ( 3, AAX_Result, Operation3, (const void* argument), (argument)) \
    X ( 4, AAX_Result, Operation4, (const void* argument), (argument)) \
    X ( 5, AAX_Result, AddAudioIn, (AAX_CFieldIndex field), (field)) \
    X ( 6, AAX_Result, AddAudioOut, (AAX_CFieldIndex field), (field)) \
    X ( 7, AAX_Result, AddAudioBufferLength, (AAX_CFieldIndex field), (field)) \
    X ( 8, AAX_Result, Operation8, (const void* argument), (argument)) \
    X ( 9, AAX_Result, Operation9, (const void* argument), (argument)) \
    X (10, AAX_Result, Operation10, (const void* argument), (argument)) \
    X (11, AAX_Result, AddDataInPort, (AAX_CFieldIndex field, uint32_t size, int32_t type), (field, size, type)) \
    X (12, AAX_Result, Operation12, (const void* argument), (argument)) \
    X (13, AAX_Result, AddPrivateData, (AAX_CFieldIndex field, int32_t size, int32_t options), (field, size, options)) \
    X (14, AAX_Result, Operation14, (const void* argument), (argument)) \
    X (15, AAX_Result, Operation15, (AAX_CFieldIndex a, int32_t b, int32_t c, const void* d, uint32_t e), (a, b, c, d, e)) \
    X (16, AAX_Result, AddProcessProcNative, (void* processProc, IACFUnknown* propertyMap, void* instanceInitProc, void* backgroundProc, AAX_CTypeID* outProcId), (processProc, propertyMap, instanceInitProc, backgroundProc, outProcId)) \
    X (17, AAX_Result, Operation17, (void* a, void* b, IACFUnknown* propertyMap, void* d, void* e, AAX_CTypeID* f), (a, b, propertyMap, d, e, f)) \
    X (18, AAX_Result, Operation18, (const void* argument), (argument))

class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
    AAX_IACF_COMPONENT_DESCRIPTOR_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};

// Continues at 19, after the base's slot 18.
#define AAX_IACF_COMPONENT_DESCRIPTOR_V2_OPERATIONS(X) \
    X (19, AAX_Result, Operation19, (const void* argument), (argument))

class AAX_IACFComponentDescriptor_V2 : public AAX_IACFComponentDescriptor
{
public:
    AAX_IACF_COMPONENT_DESCRIPTOR_V2_OPERATIONS (AAX_DECLARE_HOST_OPERATION)
};
