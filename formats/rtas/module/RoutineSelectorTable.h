/*
 * Holds the single selector list as an X-macro that takes three macro names, one per entry kind,
 * so each user decides what an entry expands to. The routine table expands it to fill its slots,
 * to count entries and to collect selectors for an order check. That check requires the selectors
 * to rise strictly and stay below kNumRoutineSelectors. A GROUP entry's guard is kGuarded or
 * kUnguarded, and its rule names a BracketRule that is evaluated each time the routine runs.
 */
#pragma once

// The routines the host fetches by selector.  One list makes the table:
//
// GROUP   (selector, group operation, guard, bracket rule, (arguments))
//     a routine taking the argument slots listed (see routinearg) and calling
//     the group operation with them, narrowed; a non-virtual member of the
//     group counts as an operation (selectors 14 and 38);
// OWN     (selector, routine)
//     a routine of its own below: it packs records, reorders its arguments,
//     answers a pointer or writes a byte;
// NOTHING (selector, number of arguments)
//     a routine that answers 0 and reaches nothing.
//
// Selectors not in the list (11, 13, 21, 26, 34, 60, 61, 106, 107) have no
// routine.

#include "formats/rtas/host/PlugInInterface.h"

#include <cstdint>

// Each GROUP argument type gives the slot the host passes and the value the operation gets. For
// selector 23, (TypeId, Index, S16) takes uint32_t, int32_t and int32_t, and a third slot of
// 0x00010002 reaches SetNumInputs as 2. For 39, Flag turns any non-zero slot into 1. A new entry
// goes in its ascending place, and the entry and NOTHING counts asserted beside the table must
// change with it.
#define ORQ_RTAS_ROUTINE_SELECTORS(GROUP, OWN, NOTHING)                                                             \
    GROUP (0, DrawView, kUnguarded, levelAbove98, (TypeId, Index, Ptr<Rect>))                                          \
    GROUP (1, ClickView, kGuarded, always, (TypeId, Index, Ptr<EventRecord>))                                          \
    GROUP (2, HandleKeyEvent, kGuarded, always, (TypeId, Index, Ptr<EventRecord>, Ptr<uint8_t>))                       \
    GROUP (3, IdleEvent, kGuarded, always, (TypeId, Index, Ptr<EventRecord>))                                          \
    GROUP (4, GetViewRect, kGuarded, always, (TypeId, Index, Ptr<Rect>))                                               \
    GROUP (5, GetTypeName, kGuarded, always, (TypeId, S32, Text))                                                      \
    GROUP (6, GetTypeIdentity, kGuarded, always, (S32, Ptr<uint32_t>, Ptr<uint32_t>, Ptr<uint32_t>))                   \
    GROUP (7, SetSampleRate, kGuarded, always, (S32))                                                                  \
    GROUP (8, ActivateView, kGuarded, always, (TypeId, Index))                                                         \
    GROUP (9, DeactivateView, kGuarded, always, (TypeId, Index))                                                       \
    GROUP (10, GetNumInputs, kGuarded, always, (TypeId, S32, Ptr<int16_t>))                                            \
    GROUP (12, GetManufacturerName, kGuarded, always, (S32, Text))                                                     \
    GROUP (14, InstallHostCallback, kGuarded, always, (Same<HostCallbackProc>))                                        \
    GROUP (15, HandleTypeEvent, kGuarded, always, (TypeId, S32, Ptr<EventRecord>))                                     \
    GROUP (16, Routine16, kGuarded, always, ())                                                                        \
    GROUP (17, GetNumOutputs, kGuarded, always, (TypeId, S32, Ptr<int16_t>))                                           \
    GROUP (18, Routine18, kGuarded, always, ())                                                                        \
    GROUP (19, CreateInstance, kGuarded, always, (TypeId, Ptr<int32_t>))                                               \
    GROUP (20, DeleteInstance, kGuarded, always, (U32, S32))                                                           \
    GROUP (22, CountProcessTypes, kGuarded, always, (Ptr<int16_t>))                                                    \
    GROUP (23, SetNumInputs, kGuarded, always, (TypeId, Index, S16))                                                   \
    GROUP (24, SetNumOutputs, kGuarded, always, (TypeId, Index, S16))                                                  \
    GROUP (25, Routine25, kGuarded, always, (TypeId, Ptr<int32_t>))                                                    \
    GROUP (27, IsInputConnected, kGuarded, always, (TypeId, Index, S32, Ptr<uint8_t>))                                 \
    GROUP (28, IsOutputFree, kGuarded, always, (TypeId, Index, S32, Ptr<uint8_t>))                                     \
    GROUP (29, IsOutputConnected, kGuarded, always, (TypeId, Index, S32, Ptr<uint8_t>))                                \
    GROUP (30, ConnectInput, kGuarded, always, (TypeId, Index, S32, S32))                                              \
    GROUP (31, ConnectOutput, kGuarded, always, (TypeId, Index, S32, S32))                                             \
    GROUP (32, DisconnectInput, kGuarded, always, (TypeId, Index, S32))                                                \
    GROUP (33, DisconnectOutput, kGuarded, always, (TypeId, Index, S32))                                               \
    GROUP (35, Routine35, kUnguarded, always, (Ptr<int32_t>, Ptr<uint8_t*>))                                           \
    GROUP (36, GetDSPAssignment, kUnguarded, always, (Ptr<int32_t>, Ptr<int32_t>, U32, S32, S32))                      \
    GROUP (37, GetDSPAssignmentAgain, kUnguarded, always, (Ptr<int32_t>, Ptr<int32_t>, U32, S32, S32))                 \
    GROUP (38, SetHostContext, kUnguarded, always, (Ptr<void>))                                                        \
    GROUP (39, SetBypass, kGuarded, always, (TypeId, Index, S32, Flag))                                                \
    GROUP (40, GetNumControls, kUnguarded, always, (TypeId, Index, Ptr<int16_t>))                                      \
    GROUP (41, GetControlFlag, kUnguarded, always, (TypeId, Index, S32, Ptr<int16_t>))                                 \
    GROUP (42, GetControlNumSteps, kUnguarded, always, (TypeId, Index, S32, Ptr<int32_t>))                             \
    NOTHING (43, 4)                                                                                                    \
    GROUP (44, GetControlName, kUnguarded, always, (TypeId, Index, S32, Text))                                         \
    GROUP (45, GetControlValue, kUnguarded, always, (TypeId, Index, S32, Ptr<int32_t>))                                \
    GROUP (46, SetControlValue, kUnguarded, always, (TypeId, Index, S32, S32))                                         \
    GROUP (47, SetViewPort, kGuarded, levelAbove98, (TypeId, Index, Ptr<OpaqueGrafPtr>))                               \
    GROUP (48, SetViewOrigin, kGuarded, always, (TypeId, Index, Same<Point>))                                          \
    GROUP (49, ApplyAutomationRamp, kGuarded, always, (TypeId, Index, S32, Ptr<SFicAutoTimeRampData>))                 \
    GROUP (50, Routine50, kGuarded, always, (TypeId, Index, S32, Flag))                                                \
    GROUP (51, IsBypassed, kGuarded, always, (TypeId, Index, S32, Ptr<uint8_t>))                                       \
    GROUP (52, Routine52, kGuarded, always, (TypeId, Index, S32, Ptr<uint8_t>))                                        \
    GROUP (53, GetNumMeters, kUnguarded, always, (TypeId, Index, Ptr<int32_t>))                                        \
    GROUP (54, GetMeterValue, kUnguarded, always, (TypeId, Index, S32, Ptr<int32_t>))                                  \
    GROUP (55, Routine55, kUnguarded, always, (TypeId, Index, S32, Text))                                              \
    NOTHING (56, 1)                                                                                                    \
    NOTHING (57, 1)                                                                                                    \
    NOTHING (58, 1)                                                                                                    \
    OWN (59, Routine59)                                                                                                \
    GROUP (62, CountChunks, kUnguarded, always, (TypeId, Index, Ptr<int32_t>))                                         \
    GROUP (63, GetChunkIDAt, kUnguarded, always, (TypeId, Index, S32, Ptr<uint32_t>))                                  \
    GROUP (64, GetChunkName, kUnguarded, always, (TypeId, Index, U32, Ptr<uint8_t>))                                   \
    GROUP (65, MeasureChunk, kUnguarded, always, (TypeId, Index, U32, Ptr<int32_t>))                                   \
    GROUP (66, FillChunk, kUnguarded, always, (TypeId, Index, U32, Ptr<SFicPlugInChunk>))                              \
    GROUP (67, ApplyChunk, kUnguarded, always, (TypeId, Index, U32, Ptr<SFicPlugInChunk>))                             \
    GROUP (68, FindTypeForSpec, kUnguarded, always, (Ptr<SFicPlugInSpec>, S32, S32))                                   \
    GROUP (69, Routine69, kGuarded, always, (Flag))                                                                    \
    GROUP (70, Routine70, kGuarded, always, (Flag))                                                                    \
    GROUP (71, Routine71, kUnguarded, always, (TypeId, Index, S32, Flag))                                              \
    GROUP (72, Routine72, kGuarded, always, (Flag))                                                                    \
    OWN (73, Routine73)                                                                                                \
    OWN (74, Routine74)                                                                                                \
    GROUP (75, Routine75, kUnguarded, levelAbove99, ())                                                                \
    NOTHING (76, 2)                                                                                                    \
    NOTHING (77, 1)                                                                                                    \
    NOTHING (78, 2)                                                                                                    \
    GROUP (79, Routine79, kGuarded, always, (TypeId, Ptr<int16_t>))                                                    \
    GROUP (80, GetShortLatency, kGuarded, always, (TypeId, Index, Ptr<int16_t>))                                       \
    GROUP (81, AddToControlValue, kGuarded, always, (TypeId, Index, S32, S32))                                         \
    GROUP (82, GetControlCodeA, kGuarded, always, (TypeId, Index, S32, Ptr<int32_t>))                                  \
    NOTHING (83, 1)                                                                                                    \
    NOTHING (84, 2)                                                                                                    \
    GROUP (85, GetInstanceNameID, kGuarded, always, (TypeId, Index, Ptr<void*>))                                       \
    GROUP (86, GetControlNameID, kGuarded, always, (TypeId, Index, S32, Ptr<void*>))                                   \
    GROUP (87, GetControlAtPoint, kGuarded, always, (TypeId, Index, Same<Point>, Ptr<int32_t>))                        \
    GROUP (88, IsControlContinuous, kGuarded, always, (TypeId, Index, S32, Ptr<int32_t>))                              \
    GROUP (89, GetControlCodeB, kGuarded, always, (TypeId, Index, S32, Ptr<int32_t>))                                  \
    OWN (90, Routine90)                                                                                                \
    GROUP (91, AcceptTypeCategory, kUnguarded, always, (S32))                                                          \
    GROUP (92, GetTypeCategory, kUnguarded, always, (TypeId, Ptr<int32_t>))                                            \
    GROUP (93, GetTypeProperty, kUnguarded, always, (U32, S32, Ptr<int32_t>))                                          \
    GROUP (94, GetDefaultAudioFormat, kUnguarded, always, (TypeId, Index, S16, S16, Text))                             \
    GROUP (95, VerifyAudioFormat, kUnguarded, always, (TypeId, Index, S16, S16, Text))                                 \
    OWN (96, Routine96)                                                                                                \
    OWN (97, Routine97)                                                                                                \
    OWN (98, Routine98)                                                                                                \
    GROUP (99, SetControlValueInternal, kGuarded, always, (TypeId, Index, S32, S32))                                   \
    GROUP (100, AddToControlValueInternal, kGuarded, always, (TypeId, Index, S32, S32))                                \
    GROUP (101, Routine101, kUnguarded, always, (TypeId, Index))                                                       \
    GROUP (102, Routine102, kUnguarded, always, (TypeId, Index, S32, S32))                                             \
    GROUP (103, Routine103, kUnguarded, always, (TypeId, Index, S16, S32, Ptr<int32_t>))                               \
    GROUP (104, Routine104, kUnguarded, always, (TypeId, Index, Ptr<int32_t>))                                         \
    GROUP (105, Routine105, kUnguarded, levelAbove99, (TypeId, Index, Ptr<int32_t>))                                   \
    GROUP (108, GetStringForKey, kUnguarded, always, (TypeId, Index, S32, Ptr<uint8_t>))                               \
    GROUP (109, GetControlDefaultValue, kGuarded, always, (TypeId, Index, S32, Ptr<int32_t>))                          \
    GROUP (110, GetControlChangeCount, kGuarded, always, (TypeId, Index, Ptr<int32_t>))                                \
    GROUP (111, SetTimeCodeInfo, kGuarded, always, (Ptr<SFicTimeCodeInfo>))                                            \
    NOTHING (112, 3)                                                                                                   \
    NOTHING (113, 4)                                                                                                   \
    NOTHING (114, 4)                                                                                                   \
    NOTHING (115, 3)                                                                                                   \
    NOTHING (116, 4)                                                                                                   \
    NOTHING (117, 4)                                                                                                   \
    NOTHING (118, 3)                                                                                                   \
    NOTHING (119, 3)                                                                                                   \
    GROUP (120, GetPageCount, kUnguarded, always, (TypeId, Index, U32, S16))                                           \
    OWN (121, Routine121)                                                                                              \
    GROUP (122, SetSharedValue, kGuarded, always, (S32, S32))                                                          \
    GROUP (123, Routine123, kGuarded, always, (U32, S32, S32, Ptr<SASPRegion>))                                        \
    GROUP (124, Routine124, kGuarded, always, (U32, S32, S32, Ptr<SASPRegion>))                                        \
    GROUP (125, Routine125, kGuarded, always, (S32))                                                                   \
    GROUP (126, GetControlHighlight, kGuarded, always, (TypeId, Index, S32, Ptr<int16_t>, Ptr<int16_t>))               \
    GROUP (127, SetControlHighlight, kGuarded, always, (TypeId, Index, S32, S16, S16))                                 \
    GROUP (128, CompareChunk, kUnguarded, always, (TypeId, Index, Ptr<SFicPlugInChunk>, Ptr<uint8_t>))                 \
    GROUP (129, HasPageTable, kUnguarded, always, (TypeId, Index, U32, S16))                                           \
    GROUP (130, Routine130, kGuarded, always, (TypeId, Index, S32))                                                    \
    OWN (131, Routine131)                                                                                              \
    GROUP (132, GetMasterBypassControlIndex, kUnguarded, always, (TypeId, Index, Ptr<int32_t>))                        \
    GROUP (133, Routine133, kGuarded, always, (TypeId, S32, U32, U32, Ptr<int32_t>))                                   \
    GROUP (134, GetTypeProperty21, kGuarded, always, (TypeId, S32, Ptr<uint32_t>))                                     \
    GROUP (135, GetBypassControlForFlags, kGuarded, always, (TypeId, Index, U32, Ptr<uint32_t>))                       \
    GROUP (136, Routine136, kUnguarded, always, (S16, Ptr<int32_t>, S32, Ptr<uint32_t>))                               \
    GROUP (137, GetStemFormats, kGuarded, always, (TypeId, S32, Ptr<SFicPlugInStemFormats>))                           \
    OWN (138, Routine138)                                                                                              \
    GROUP (139, SetPlugInSpec, kGuarded, always, (TypeId, Index, Ptr<SFicPlugInSpec>))                                 \
    GROUP (140, GetPlugInSpec, kGuarded, always, (TypeId, Index, Ptr<SFicPlugInSpec>))                                 \
    GROUP (141, Routine141, kGuarded, always, (TypeId, Index, Ptr<SFicPlugInSpec>, S32, Ptr<int32_t>))                 \
    GROUP (142, Routine142, kGuarded, always, (TypeId, Index, Ptr<SFicPlugInSpec>, S32, Ptr<int32_t>))                 \
    GROUP (143, Routine143, kGuarded, always, (TypeId, Index, S32, Byte))                                              \
    GROUP (144, CloseInstance, kGuarded, levelAbove99, (TypeId, Index))                                                \
    GROUP (145, GetLatency, kGuarded, always, (TypeId, Index, Ptr<int32_t>))                                           \
    GROUP (146, GetMeterOrientation, kGuarded, always, (TypeId, Index, S32, Ptr<EMeterOrientation>))                   \
    GROUP (147, GetNumMetersOfType, kGuarded, always, (TypeId, Index, Same<EMeterType>, Ptr<int32_t>))                 \
    GROUP (148, GetMeterIndexOfType, kGuarded, always, (TypeId, Index, Same<EMeterType>, S32, Ptr<int32_t>))           \
    GROUP (149, GetClipIndicator, kGuarded, always, (TypeId, Index, Ptr<uint8_t>))                                     \
    GROUP (150, ResetMeters, kGuarded, always, (TypeId, Index))                                                        \
    GROUP (151, Routine151, kGuarded, always, (TypeId, Index, S32, S32))                                               \
    GROUP (152, Routine152, kGuarded, always, (TypeId, Index, S32, Ptr<int32_t>))                                      \
    GROUP (153, Routine153, kGuarded, always, (TypeId, Index, Ptr<int32_t>))                                           \
    GROUP (154, Routine154, kGuarded, always, (TypeId, Index, S32, S32))                                               \
    GROUP (155, Routine155, kGuarded, always, (TypeId, Index, S32, Ptr<int32_t>))                                      \
    GROUP (156, Routine156, kGuarded, always, (TypeId, Index, S32, S32, S32, Ptr<int32_t>))                            \
    GROUP (157, Routine157, kGuarded, always, (TypeId, Index, S32, Byte))                                              \
    GROUP (158, GetStemInfoCount, kGuarded, always, (TypeId, Index, Ptr<int32_t>))                                     \
    GROUP (159, GetStemInfo, kGuarded, always, (TypeId, Index, S32, Ptr<SFicPlugInStemInfo>))                          \
    GROUP (160, Routine160, kGuarded, always, (TypeId, Index, S32, S32, Byte))                                         \
    GROUP (161, Routine161, kGuarded, always, (TypeId, Index, Ptr<uint8_t>))                                           \
    GROUP (162, Routine162, kGuarded, always, (TypeId, Index, S32, Ptr<void>, Ptr<uint8_t>))                           \
    GROUP (163, Routine163, kGuarded, always, (TypeId, Index))                                                         \
    GROUP (164, Routine164, kGuarded, always, (TypeId, Index, S32, S32))                                               \
    GROUP (165, Routine165, kGuarded, always, (TypeId, Index, Text))                                                   \
    GROUP (166, Routine166, kGuarded, always, (TypeId, S32, Text, Ptr<int32_t>))                                       \
    GROUP (167, Routine167, kGuarded, always, (TypeId, S32, Ptr<int32_t>))                                             \
    GROUP (168, Routine168, kGuarded, always, (TypeId, Index, Ptr<void>))                                              \
    GROUP (169, Routine169, kGuarded, always, (TypeId, Index, Ptr<SFileList>, Ptr<SFileList>))                         \
    GROUP (170, Routine170, kGuarded, always, (TypeId, Index, Ptr<SFileList>, Ptr<SFileList>, Byte))                   \
    GROUP (171, Routine171, kGuarded, always, (TypeId, Index, Ptr<void>))                                              \
    GROUP (172, GetUnknown, kGuarded, always, (TypeId, Index, Ptr<IACFUnknown*>))                                      \
    GROUP (173, Routine173, kGuarded, always, (TypeId, Index))

namespace rtas
{
// The routine of a selector: 0 with the routine stored, or kErrUnsupported
// (-9007) with null stored for a selector above 173 or without a routine;
// kErrNullArgument when there is nowhere to store it.
int32_t GetRoutineDescriptor (uint32_t selector, PlugInRoutine* routine) noexcept;
} // namespace rtas
