#pragma once

// The record a VST 2 host and this effect base share, and the function types
// that cross between them.  This header is the project's own: the VST 2
// headers some distributions install must never be used in its place, so
// the sentinel below is checked by every file that depends on this layout.
//
// 64-bit widenings (every word that carries a pointer is pointer-width):
//  - offsets 8, 16, 24, 32, 120, 128: the six entry functions.
//  - offset 96: the owning AudioEffect.
//  - offset 104: a reserved pointer-width word, kept zero.
//  - HostCallback and DispatcherEntry: the value argument and the result.
//  - HostCallback and DispatcherEntry: ptr.

#include "platform/Export.h"
#include "platform/FourCC.h"

#include <cstddef>
#include <cstdint>

#define ORQ_VST2_OWN_RECORD_HEADER 0x56737450

// Known include guards of the third-party VST 2 headers.
#if defined(__aeffect__) || defined(__aeffectx__) || defined(__audioeffect__) \
    || defined(__audioeffectx__) || defined(__vstfxstore__)
 #define ORQ_VST2_FOREIGN_HEADER_SEEN 1
#else
 #define ORQ_VST2_FOREIGN_HEADER_SEEN 0
#endif
static_assert (! ORQ_VST2_FOREIGN_HEADER_SEEN,
               "a third-party VST 2 header was included; use formats/vst2 only");

class AudioEffect;
struct VstPluginRecord;

// The host's function: (record, opcode, index, value, ptr, opt) -> answer.
using HostCallback = intptr_t (ORQ_CDECL*) (VstPluginRecord*, int32_t opcode, int32_t index,
                                            intptr_t value, void* ptr, float opt);

using DispatcherEntry = intptr_t (ORQ_CDECL*) (VstPluginRecord*, int32_t opcode, int32_t index,
                                               intptr_t value, void* ptr, float opt);
using ProcessFloatEntry = void (ORQ_CDECL*) (VstPluginRecord*, float** inputs, float** outputs,
                                             int32_t frames);
using ProcessDoubleEntry = void (ORQ_CDECL*) (VstPluginRecord*, double** inputs, double** outputs,
                                              int32_t frames);
using SetParameterEntry = void (ORQ_CDECL*) (VstPluginRecord*, int32_t index, float value);
using GetParameterEntry = float (ORQ_CDECL*) (VstPluginRecord*, int32_t index);

// The exported function a host looks up in the plug-in library.
using PluginMainEntry = VstPluginRecord* (ORQ_CDECL*) (HostCallback);

inline constexpr int32_t vstPluginMagic = int32_t (orq::fourCC ("VstP"));
inline constexpr int32_t defaultUniqueId = int32_t (orq::fourCC ("NoEf"));

// Flag bits at offset 56.
enum VstRecordFlag : int32_t
{
    vstFlagBit1  = 0x2,
    vstFlagBit2  = 0x4,
    vstFlagBit3  = 0x8,
    vstFlagBit4  = 0x10,
    vstFlagBit5  = 0x20,
    vstFlagBit8  = 0x100,
    vstFlagBit9  = 0x200,
    vstFlagBit10 = 0x400,
    vstFlagBit11 = 0x800,
    vstFlagBit12 = 0x1000
};

struct VstPluginRecord
{
    int32_t magic;
    int32_t reserved4;
    DispatcherEntry dispatcher;
    ProcessFloatEntry processAccumulating;
    SetParameterEntry setParameter;
    GetParameterEntry getParameter;
    int32_t programCount;
    int32_t parameterCount;
    int32_t inputCount;
    int32_t outputCount;
    int32_t flags;
    uint8_t reserved60[20];
    int32_t initialDelay;
    int32_t value84;
    int32_t value88;
    float   value92;
    AudioEffect* owner;
    uintptr_t reserved104;
    int32_t uniqueId;
    int32_t version;
    ProcessFloatEntry processFloat;
    ProcessDoubleEntry processDouble;
    uint8_t reserved136[56];
};

static_assert (sizeof (VstPluginRecord) == 192);
static_assert (offsetof (VstPluginRecord, magic) == 0);
static_assert (offsetof (VstPluginRecord, reserved4) == 4);
static_assert (offsetof (VstPluginRecord, dispatcher) == 8);
static_assert (offsetof (VstPluginRecord, processAccumulating) == 16);
static_assert (offsetof (VstPluginRecord, setParameter) == 24);
static_assert (offsetof (VstPluginRecord, getParameter) == 32);
static_assert (offsetof (VstPluginRecord, programCount) == 40);
static_assert (offsetof (VstPluginRecord, parameterCount) == 44);
static_assert (offsetof (VstPluginRecord, inputCount) == 48);
static_assert (offsetof (VstPluginRecord, outputCount) == 52);
static_assert (offsetof (VstPluginRecord, flags) == 56);
static_assert (offsetof (VstPluginRecord, reserved60) == 60);
static_assert (offsetof (VstPluginRecord, initialDelay) == 80);
static_assert (offsetof (VstPluginRecord, value84) == 84);
static_assert (offsetof (VstPluginRecord, value88) == 88);
static_assert (offsetof (VstPluginRecord, value92) == 92);
static_assert (offsetof (VstPluginRecord, owner) == 96);
static_assert (offsetof (VstPluginRecord, reserved104) == 104);
static_assert (offsetof (VstPluginRecord, uniqueId) == 112);
static_assert (offsetof (VstPluginRecord, version) == 116);
static_assert (offsetof (VstPluginRecord, processFloat) == 120);
static_assert (offsetof (VstPluginRecord, processDouble) == 128);
static_assert (offsetof (VstPluginRecord, reserved136) == 136);
