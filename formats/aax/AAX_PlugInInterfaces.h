/*
 * Declares the interfaces the plug-in offers the host, the effect parameters in two versions and
 * the effect GUI, each as an X-macro table. AAX_DECLARE_PLUGIN_OPERATION turns each table into
 * pure virtual members of a class derived from IACFUnknown. An implementing class expands the same
 * table through AAX_OVERRIDE_PLUGIN_OPERATION, which uses token pasting on the how column to
 * select one of four macros. Reserved slots thus get fixed bodies, while implemented ones are only
 * declared and must be defined by that class.
 */
#pragma once

#include "formats/aax/AAX_SChunkBuffer.h"
#include "formats/aax/IACFUnknown.h"

// Forward declarations suffice: the tables use these types only through pointers.
class AAX_IString;
class AAX_IParameter;

// The interfaces this library's objects offer the AAX host: the effect's
// parameters and its GUI.  Each lists its operations in one table, in slot
// order (slots 0 to 2 are IACFUnknown's):
//
//   X (slot, result, name, (parameters), how)
//
// how is implemented for operations with a body of their own, or the fixed
// answer of a reserved slot: reservedSuccess, reservedUnimplemented
// (kAAXErrUnimplemented) or reservedNullObject (kAAXErrNullObject).  Reserved
// slots are named after their slot; nothing reads their arguments.
//
// 64-bit: every value that holds an address is declared as a pointer, so
// nothing needed widening.

#define AAX_DECLARE_PLUGIN_OPERATION(slot, result, name, parameters, how) \
    virtual result name parameters = 0;

// What an implementing class declares: every implemented operation, and the
// reserved ones with their answers.
#define AAX_OVERRIDE_PLUGIN_OPERATION(slot, result, name, parameters, how) \
    AAX_OVERRIDE_##how (result, name, parameters)
// Only declares the override. Because the member is virtual, leaving out its definition in the
// implementing class shows up as a link error rather than at compile time.
#define AAX_OVERRIDE_implemented(result, name, parameters) \
    result name parameters override;
// A how token other than the four suffixes pastes into an undefined macro name, and the expansion
// then fails to compile; override likewise rejects a body whose signature drifts from the base
// declaration.
#define AAX_OVERRIDE_reservedSuccess(result, name, parameters) \
    result name parameters override { return AAX_SUCCESS; }
#define AAX_OVERRIDE_reservedUnimplemented(result, name, parameters) \
    result name parameters override { return kAAXErrUnimplemented; }
#define AAX_OVERRIDE_reservedNullObject(result, name, parameters) \
    result name parameters override { return kAAXErrNullObject; }

// Rows 3 to 39 of the first version. Reserved28 is its only reserved slot and the only row without
// parameters besides DetachHost. Most rows look a parameter up by AAX_CParamID;
// LookUpParameterIdentifier instead goes from index to identifier, and LookUpParameter hands out
// an AAX_IParameter through a pointer to pointer.
#define AAX_IACF_EFFECT_PARAMETERS_OPERATIONS(X) \
    X ( 3, AAX_Result, AttachHost,                (IACFUnknown* hostRoot), implemented) \
    X ( 4, AAX_Result, DetachHost,                (), implemented) \
    X ( 5, AAX_Result, ReceiveNotification,       (uint32_t type, const void* data, uint32_t size), implemented) \
    X ( 6, AAX_Result, GetParameterCount,         (int32_t* outCount), implemented) \
    X ( 7, AAX_Result, GetBypassIdentifier,       (AAX_IString* outIdentifier), implemented) \
    X ( 8, AAX_Result, QueryParameterAutomatable, (AAX_CParamID id, AAX_CBoolean* outAutomatable), implemented) \
    X ( 9, AAX_Result, QueryParameterStepCount,   (AAX_CParamID id, int32_t* outStepCount), implemented) \
    X (10, AAX_Result, QueryParameterName,        (AAX_CParamID id, AAX_IString* outName), implemented) \
    X (11, AAX_Result, QueryParameterNameFitting, (AAX_CParamID id, AAX_IString* outName, int32_t maxLength), implemented) \
    X (12, AAX_Result, QueryParameterDefault,     (AAX_CParamID id, double* outValue), implemented) \
    X (13, AAX_Result, AssignParameterDefault,    (AAX_CParamID id, double value), implemented) \
    X (14, AAX_Result, QueryParameterKind,        (AAX_CParamID id, int32_t* outKind), implemented) \
    X (15, AAX_Result, QueryParameterOrientation, (AAX_CParamID id, int32_t* outOrientation), implemented) \
    X (16, AAX_Result, LookUpParameter,           (AAX_CParamID id, AAX_IParameter** outParameter), implemented) \
    X (17, AAX_Result, LookUpParameterIndex,      (AAX_CParamID id, int32_t* outIndex), implemented) \
    X (18, AAX_Result, LookUpParameterIdentifier, (int32_t index, AAX_IString* outIdentifier), implemented) \
    X (19, AAX_Result, QueryParameterDetail,      (AAX_CParamID id, uint32_t selector, int32_t* outValue), implemented) \
    X (20, AAX_Result, ParseParameterText,        (AAX_CParamID id, double* outValue, const AAX_IString* text), implemented) \
    X (21, AAX_Result, FormatParameterNormalized, (AAX_CParamID id, double value, AAX_IString* outText, int32_t maxLength), implemented) \
    X (22, AAX_Result, QueryParameterValueText,   (AAX_CParamID id, AAX_IString* outText, int32_t maxLength), implemented) \
    X (23, AAX_Result, QueryParameterNormalized,  (AAX_CParamID id, double* outValue), implemented) \
    X (24, AAX_Result, AssignParameterNormalized, (AAX_CParamID id, double value), implemented) \
    X (25, AAX_Result, OffsetParameterNormalized, (AAX_CParamID id, double delta), implemented) \
    X (26, AAX_Result, OpenParameterGesture,      (AAX_CParamID id), implemented) \
    X (27, AAX_Result, CloseParameterGesture,     (AAX_CParamID id), implemented) \
    X (28, AAX_Result, Reserved28,                (), reservedSuccess) \
    X (29, AAX_Result, ApplyParameterNormalized,  (AAX_CParamID id, double value), implemented) \
    X (30, AAX_Result, ApplyParameterOffset,      (AAX_CParamID id, double delta), implemented) \
    X (31, AAX_Result, DispatchParameterPackets,  (), implemented) \
    X (32, AAX_Result, FillFieldDefaults,         (AAX_CFieldIndex field, void* data, uint32_t size), implemented) \
    X (33, AAX_Result, GetChunkCount,             (int32_t* outCount), implemented) \
    X (34, AAX_Result, GetChunkIdentifier,        (int32_t index, AAX_CTypeID* outChunkId), implemented) \
    X (35, AAX_Result, MeasureChunk,              (AAX_CTypeID chunkId, int32_t* outSize), implemented) \
    X (36, AAX_Result, FillChunk,                 (AAX_CTypeID chunkId, AAX_SChunkBuffer* chunk), implemented) \
    X (37, AAX_Result, ApplyChunk,                (AAX_CTypeID chunkId, const AAX_SChunkBuffer* chunk), implemented) \
    X (38, AAX_Result, CompareChunk,              (const AAX_SChunkBuffer* chunk, bool* outEqual), implemented) \
    X (39, AAX_Result, GetChangeCount,            (int32_t* outCount), implemented)

// Continues at slot 40 because AAX_IACFEffectParameters_V2 derives from the first version, so
// these members follow its 39 slots. Row 42 is the only implemented row; 41 and 45 answer
// kAAXErrUnimplemented and the rest AAX_SUCCESS.
#define AAX_IACF_EFFECT_PARAMETERS_V2_OPERATIONS(X) \
    X (40, AAX_Result, Reserved40, (const void* argument), reservedSuccess) \
    X (41, AAX_Result, Reserved41, (const void* argument), reservedUnimplemented) \
    X (42, AAX_Result, Reserved42, (const void* first, const void* second, const void* third, int32_t* outValue), implemented) \
    X (43, AAX_Result, Reserved43, (const void* argument), reservedSuccess) \
    X (44, AAX_Result, Reserved44, (const void* argument), reservedSuccess) \
    X (45, AAX_Result, Reserved45, (const void* argument), reservedUnimplemented) \
    X (46, AAX_Result, Reserved46, (const void* argument), reservedSuccess) \
    X (47, AAX_Result, Reserved47, (const void* argument), reservedSuccess)

// The effect's parameters as the host sees them (kAAXIID_EffectParameters).
class AAX_IACFEffectParameters : public IACFUnknown
{
public:
    // The slot column is ignored by both expansion macros, so member order comes from row order
    // alone; moving a row moves the member even if its slot number stays the same.
    AAX_IACF_EFFECT_PARAMETERS_OPERATIONS (AAX_DECLARE_PLUGIN_OPERATION)
};

// Its second version (kAAXIID_EffectParametersV2).
class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
public:
    // Appends the second version's rows after the first version's members.
    AAX_IACF_EFFECT_PARAMETERS_V2_OPERATIONS (AAX_DECLARE_PLUGIN_OPERATION)
};

// A view's size in pixels.
struct AAX_Point
{
    // Declaration order is layout order: vert comes before horz, both as float.
    float vert;
    float horz;
};

// The GUI reuses slots 3 and 4 for AttachHost and DetachHost, as the parameters table does. Row 11
// is the only reservedNullObject row in either table; the other reserved GUI rows answer
// AAX_SUCCESS.
#define AAX_IACF_EFFECT_GUI_OPERATIONS(X) \
    X ( 3, AAX_Result, AttachHost,          (IACFUnknown* hostRoot), implemented) \
    X ( 4, AAX_Result, DetachHost,          (), implemented) \
    X ( 5, AAX_Result, Reserved5,           (const void* argument), reservedSuccess) \
    X ( 6, AAX_Result, AttachViewContainer, (IACFUnknown* viewObject), implemented) \
    X ( 7, AAX_Result, QueryViewSize,       (AAX_Point* outSize), implemented) \
    X ( 8, AAX_Result, Reserved8,           (const void* argument), reservedSuccess) \
    X ( 9, AAX_Result, Reserved9,           (const void* argument), reservedSuccess) \
    X (10, AAX_Result, ParameterChanged,    (AAX_CParamID id), implemented) \
    X (11, AAX_Result, Reserved11,          (const void* argument), reservedNullObject) \
    X (12, AAX_Result, Reserved12,          (const void* argument), reservedSuccess)

// The effect's GUI as the host sees it (kAAXIID_EffectGUI).
class AAX_IACFEffectGUI : public IACFUnknown
{
public:
    // Expands the GUI table into pure virtual members in slot order after IACFUnknown's.
    AAX_IACF_EFFECT_GUI_OPERATIONS (AAX_DECLARE_PLUGIN_OPERATION)
};
