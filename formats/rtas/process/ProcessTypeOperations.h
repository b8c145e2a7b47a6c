#pragma once

// The virtual operations of CProcessType, in declaration order (slot 0
// first).  The class declares them from this list and defines the INST,
// INST0 and OP rows from it.
//
// OP    (slot, result, name, (parameters), (arguments), answer...)  the answer is the body
// OWN   (slot, result, name, (parameters), (arguments))             defined in CProcessType.cpp
// INST  (slot, result, name, (parameters), (arguments))             the instance named by the first
//                                                                   argument answers (its operation of
//                                                                   the same name, the remaining
//                                                                   arguments); -7126 without it
// INST0 (slot, result, name, (parameters), (arguments))             as INST, but answers 0 once the
//                                                                   instance has run
// PURE  (slot, result, name, (parameters), (arguments))
//
// Slot 145, the deleting destructor, follows the list.  Out pointers from
// the host are written only when they are not null.

#define ORQ_RTAS_PROCESS_TYPE_OPERATIONS(OP, OWN, INST, INST0, PURE)                                                  \
    OP (0, int32_t, Initialise, (), (), { return 0; })                                                                \
    OWN (1, int32_t, DeleteAllInstances, (), ())                                                                      \
    OP (2, int32_t, SetGroup, (rtas::CProcessGroup* group), (group), { processGroup = group; return 0; })             \
    OP (3, int32_t, GetNumInstances, (), (), { return int32_t (instances.size()); })                                  \
    OWN (4, int32_t, SetTypeIndex, (int16_t index), (index))                                                          \
    INST (5, int32_t, DrawView, (int32_t instance, rtas::Rect* area), (instance, area))                               \
    INST (6, int32_t, ClickView, (int32_t instance, rtas::EventRecord* event), (instance, event))                     \
    INST (7, int32_t, HandleKeyEvent, (int32_t instance, rtas::EventRecord* event, uint8_t* handled),                 \
          (instance, event, handled))                                                                                 \
    OP (8, int32_t, HandleTypeEvent, (int32_t instance, rtas::EventRecord* event), (instance, event), { return 0; })  \
    INST0 (9, int32_t, IdleEvent, (int32_t instance, rtas::EventRecord* event), (instance, event))                    \
    INST0 (10, int32_t, GetViewRect, (int32_t instance, rtas::Rect* area), (instance, area))                          \
    INST0 (11, int32_t, SetViewPort, (int32_t instance, rtas::OpaqueGrafPtr* port), (instance, port))                 \
    INST0 (12, int32_t, SetViewOrigin, (int32_t instance, rtas::Point origin), (instance, origin))                    \
    OP (13, int32_t, Routine25, (int32_t* out), (out), { return AnswerOut (out, 0); })                                \
    OWN (14, int32_t, GetTypeName, (int32_t maxLength, uint8_t* name), (maxLength, name))                             \
    OWN (15, int32_t, SetSampleRate, (int32_t rate), (rate))                                                          \
    OWN (16, int32_t, Routine125, (int32_t value), (value))                                                           \
    OWN (17, int32_t, SetTimeCodeInfo, (rtas::SFicTimeCodeInfo* info), (info))                                        \
    OP (18, int32_t, GetTypeID, (uint32_t* typeId), (typeId), { return AnswerOut (typeId, orq::fourCC ("swCl")); })   \
    INST (19, int32_t, ActivateView, (int32_t instance), (instance))                                                  \
    INST (20, int32_t, DeactivateView, (int32_t instance), (instance))                                                \
    OWN (21, int32_t, GetStemFormats, (int32_t instance, rtas::SFicPlugInStemFormats* formats), (instance, formats))  \
    PURE (22, int32_t, GetNumInputs, (int32_t instance, int16_t* count), (instance, count))                           \
    PURE (23, int32_t, GetNumOutputs, (int32_t instance, int16_t* count), (instance, count))                          \
    INST (24, int32_t, SetBypass, (int32_t instance, int32_t control, uint8_t bypassed), (instance, control, bypassed)) \
    OP (25, int32_t, Routine16, (), (), { return 0; })                                                                \
    OP (26, int32_t, Routine18, (), (), { return 0; })                                                                \
    OWN (27, int32_t, CreateInstance, (int32_t* index), (index))                                                      \
    INST (28, int32_t, CloseInstance, (int32_t instance), (instance))                                                 \
    OWN (29, int32_t, DeleteInstance, (int32_t instance), (instance))                                                 \
    INST (30, int32_t, SetNumInputs, (int32_t instance, int16_t count), (instance, count))                            \
    INST (31, int32_t, SetNumOutputs, (int32_t instance, int16_t count), (instance, count))                           \
    OP (32, int32_t, Routine79, (int16_t* out), (out), { return AnswerOut (out, 0); })                                \
    INST (33, int32_t, IsInputConnected, (int32_t instance, int32_t input, uint8_t* connected),                       \
          (instance, input, connected))                                                                               \
    INST (34, int32_t, IsOutputFree, (int32_t instance, int32_t output, uint8_t* free), (instance, output, free))     \
    INST (35, int32_t, IsOutputConnected, (int32_t instance, int32_t output, uint8_t* connected),                     \
          (instance, output, connected))                                                                              \
    INST (36, int32_t, ConnectInput, (int32_t instance, int32_t input, int32_t connection),                           \
          (instance, input, connection))                                                                              \
    INST (37, int32_t, ConnectOutput, (int32_t instance, int32_t output, int32_t connection),                         \
          (instance, output, connection))                                                                             \
    INST (38, int32_t, DisconnectInput, (int32_t instance, int32_t input), (instance, input))                         \
    INST (39, int32_t, DisconnectOutput, (int32_t instance, int32_t output), (instance, output))                      \
    OWN (40, int32_t, GetDSPValue, (int32_t instance, int32_t* value), (instance, value))                             \
    OWN (41, int32_t, GetDSPRecord, (int32_t instance, int32_t* record), (instance, record))                          \
    INST (42, int32_t, GetNumControls, (int32_t instance, int16_t* count), (instance, count))                         \
    INST (43, int32_t, GetMasterBypassControlIndex, (int32_t instance, int32_t* index), (instance, index))            \
    INST (44, int32_t, GetControlFlag, (int32_t instance, int32_t control, int16_t* flag), (instance, control, flag)) \
    INST (45, int32_t, GetControlNumSteps, (int32_t instance, int32_t control, int32_t* steps),                       \
          (instance, control, steps))                                                                                 \
    INST (46, int32_t, GetControlName, (int32_t instance, int32_t control, uint8_t* name), (instance, control, name)) \
    INST (47, int32_t, GetControlNameOfLength,                                                                        \
          (int32_t instance, int32_t control, uint8_t* name, int32_t maxLength, uint32_t kind, int16_t* out),         \
          (instance, control, name, maxLength, kind, out))                                                            \
    INST (48, int32_t, GetControlValue, (int32_t instance, int32_t control, int32_t* value),                          \
          (instance, control, value))                                                                                 \
    INST (49, int32_t, SetControlValue, (int32_t instance, int32_t control, int32_t value),                           \
          (instance, control, value))                                                                                 \
    INST (50, int32_t, ApplyAutomationRamp, (int32_t instance, int32_t control, rtas::SFicAutoTimeRampData* ramp),    \
          (instance, control, ramp))                                                                                  \
    OWN (51, rtas::SFicTDMAutoElem**, GetTDMAutomationElements, (int32_t instance, int32_t value), (instance, value)) \
    OWN (52, void*, GetAutomationPointers, (int32_t instance, int32_t value), (instance, value))                      \
    INST (53, int32_t, GetPageCount, (int32_t instance, uint32_t kind, int16_t slots), (instance, kind, slots))       \
    INST (54, int32_t, GetPageEntry, (int32_t instance, uint32_t kind, int16_t slots, int16_t page, int16_t slot),    \
          (instance, kind, slots, page, slot))                                                                        \
    INST (55, int32_t, HasPageTable, (int32_t instance, uint32_t kind, int16_t slots), (instance, kind, slots))       \
    OP (56, int32_t, Routine166, (int32_t instance, uint8_t* text, int32_t* out), (instance, text, out),              \
        { if (text == nullptr || out == nullptr) return kErrNullArgument; *text = 0; *out = 0; return 0; })           \
    OP (57, int32_t, Routine167, (int32_t instance, int32_t* out), (instance, out),                                   \
        { if (out == nullptr) return kErrNullArgument; *out = 0; return 0; })                                         \
    INST (58, int32_t, IsBypassed, (int32_t instance, int32_t control, uint8_t* bypassed), (instance, control, bypassed)) \
    INST (59, int32_t, Routine50, (int32_t instance, int32_t value, uint8_t flag), (instance, value, flag))           \
    INST (60, int32_t, Routine52, (int32_t instance, int32_t value, uint8_t* out), (instance, value, out))            \
    OWN (61, int32_t, GetTypeProperty21, (int32_t instance, uint32_t* out), (instance, out))                          \
    INST (62, int32_t, GetBypassControlForFlags, (int32_t instance, uint32_t flags, uint32_t* control),               \
          (instance, flags, control))                                                                                 \
    OP (63, int32_t, Routine133, (int32_t instance, uint32_t a, uint32_t b, int32_t* out), (instance, a, b, out),     \
        { return AnswerOut (out, 1); })                                                                               \
    INST (64, int32_t, GetNumMeters, (int32_t instance, int32_t* count), (instance, count))                           \
    INST (65, int32_t, GetMeterValue, (int32_t instance, int32_t meter, int32_t* value), (instance, meter, value))    \
    INST (66, int32_t, Routine55, (int32_t instance, int32_t value, uint8_t* text), (instance, value, text))          \
    INST (67, int32_t, GetMeterOrientation, (int32_t instance, int32_t meter, rtas::EMeterOrientation* orientation),  \
          (instance, meter, orientation))                                                                             \
    INST (68, int32_t, GetNumMetersOfType, (int32_t instance, rtas::EMeterType type, int32_t* count),                 \
          (instance, type, count))                                                                                    \
    INST (69, int32_t, GetMeterIndexOfType, (int32_t instance, rtas::EMeterType type, int32_t n, int32_t* index),     \
          (instance, type, n, index))                                                                                 \
    INST (70, int32_t, GetClipIndicator, (int32_t instance, uint8_t* clipped), (instance, clipped))                   \
    INST (71, int32_t, ResetMeters, (int32_t instance), (instance))                                                   \
    INST (72, int32_t, Routine160, (int32_t instance, int32_t a, int32_t b, uint8_t flag), (instance, a, b, flag))    \
    INST (73, int32_t, Routine161, (int32_t instance, uint8_t* out), (instance, out))                                 \
    INST (74, int32_t, Routine162, (int32_t instance, int32_t value, void* data, uint8_t* out),                       \
          (instance, value, data, out))                                                                               \
    INST (75, int32_t, Routine163, (int32_t instance), (instance))                                                    \
    INST (76, int32_t, Routine164, (int32_t instance, int32_t a, int32_t b), (instance, a, b))                        \
    INST (77, int32_t, CountChunks, (int32_t instance, int32_t* count), (instance, count))                            \
    INST (78, int32_t, GetChunkIDAt, (int32_t instance, int32_t index, uint32_t* chunkId), (instance, index, chunkId)) \
    INST (79, int32_t, GetChunkName, (int32_t instance, uint32_t chunkId, uint8_t* name), (instance, chunkId, name))  \
    INST (80, int32_t, MeasureChunk, (int32_t instance, uint32_t chunkId, int32_t* size), (instance, chunkId, size))  \
    INST (81, int32_t, FillChunk, (int32_t instance, uint32_t chunkId, rtas::SFicPlugInChunk* chunk),                 \
          (instance, chunkId, chunk))                                                                                 \
    INST (82, int32_t, ApplyChunk, (int32_t instance, uint32_t chunkId, rtas::SFicPlugInChunk* chunk),                \
          (instance, chunkId, chunk))                                                                                 \
    INST (83, int32_t, CompareChunk, (int32_t instance, rtas::SFicPlugInChunk* chunk, uint8_t* same),                 \
          (instance, chunk, same))                                                                                    \
    INST (84, int32_t, Routine165, (int32_t instance, uint8_t* text), (instance, text))                               \
    INST (85, int32_t, Routine171, (int32_t instance, void* data), (instance, data))                                  \
    INST (86, int32_t, GetControlChangeCount, (int32_t instance, int32_t* count), (instance, count))                  \
    OWN (87, int32_t, Routine69, (uint8_t flag), (flag))                                                              \
    INST (88, int32_t, Routine71, (int32_t instance, int32_t value, uint8_t flag), (instance, value, flag))           \
    OWN (89, int32_t, Routine72, (uint8_t flag), (flag))                                                              \
    OP (90, int32_t, GetTypeIndex, (int16_t* index), (index), { AnswerOut (index, typeIndex); return typeIndex; })    \
    INST (91, int32_t, GetShortLatency, (int32_t instance, int16_t* latency), (instance, latency))                    \
    INST (92, int32_t, GetLatency, (int32_t instance, int32_t* latency), (instance, latency))                         \
    OP (93, int32_t, GetTypeCategory, (int32_t* category), (category), { return AnswerOut (category, typeCategory); }) \
    OP (94, int32_t, GetTypeProperty, (int32_t property, int32_t* value), (property, value),                          \
        { return AnswerOut (value, 0); })                                                                             \
    INST (95, int32_t, GetStringForKey, (int32_t instance, int32_t key, uint8_t* text), (instance, key, text))        \
    INST (96, int32_t, GetDefaultAudioFormat, (int32_t instance, int16_t a, int16_t b, uint8_t* format),              \
          (instance, a, b, format))                                                                                   \
    INST (97, int32_t, VerifyAudioFormat, (int32_t instance, int16_t a, int16_t b, uint8_t* format),                  \
          (instance, a, b, format))                                                                                   \
    INST (98, int32_t, Routine96, (int32_t instance, int16_t a, int16_t b, int16_t c, int16_t* out),                  \
          (instance, a, b, c, out))                                                                                   \
    INST (99, int32_t, Routine97, (int32_t instance, int16_t a, int16_t b, int16_t c, int16_t d, uint8_t* text),      \
          (instance, a, b, c, d, text))                                                                               \
    INST (100, int32_t, Routine101, (int32_t instance), (instance))                                                   \
    INST (101, int32_t, Routine102, (int32_t instance, int32_t a, int32_t b), (instance, a, b))                       \
    INST (102, int32_t, Routine103, (int32_t instance, int16_t a, int32_t b, int32_t* out), (instance, a, b, out))    \
    INST (103, int32_t, Routine104, (int32_t instance, int32_t* out), (instance, out))                                \
    INST (104, int32_t, Routine105, (int32_t instance, int32_t* out), (instance, out))                                \
    INST (105, int32_t, AddToControlValue, (int32_t instance, int32_t control, int32_t delta),                        \
          (instance, control, delta))                                                                                 \
    INST (106, int32_t, GetControlCodeA, (int32_t instance, int32_t control, int32_t* code), (instance, control, code)) \
    INST (107, int32_t, GetInstanceNameID, (int32_t instance, void** nameId), (instance, nameId))                     \
    INST (108, int32_t, GetControlNameID, (int32_t instance, int32_t control, void** nameId),                         \
          (instance, control, nameId))                                                                                \
    INST (109, int32_t, IsControlContinuous, (int32_t instance, int32_t control, int32_t* continuous),                \
          (instance, control, continuous))                                                                            \
    INST (110, int32_t, GetControlCodeB, (int32_t instance, int32_t control, int32_t* code), (instance, control, code)) \
    INST (111, int32_t, GetControlValueText,                                                                          \
          (int32_t instance, int32_t control, int32_t value, uint8_t* text, int32_t maxLength),                       \
          (instance, control, value, text, maxLength))                                                                \
    INST (112, int32_t, GetControlHighlight, (int32_t instance, int32_t control, int16_t* highlighted, int16_t* colour), \
          (instance, control, highlighted, colour))                                                                   \
    INST (113, int32_t, SetControlHighlight, (int32_t instance, int32_t control, int16_t highlighted, int16_t colour), \
          (instance, control, highlighted, colour))                                                                   \
    INST (114, int32_t, SetControlValueInternal, (int32_t instance, int32_t control, int32_t value),                  \
          (instance, control, value))                                                                                 \
    INST (115, int32_t, AddToControlValueInternal, (int32_t instance, int32_t control, int32_t delta),                \
          (instance, control, delta))                                                                                 \
    INST (116, int32_t, GetControlAtPoint, (int32_t instance, rtas::Point where, int32_t* control),                   \
          (instance, where, control))                                                                                 \
    INST (117, int32_t, GetControlDefaultValue, (int32_t instance, int32_t control, int32_t* value),                  \
          (instance, control, value))                                                                                 \
    INST (118, int32_t, Routine156, (int32_t instance, int32_t a, int32_t b, int32_t c, int32_t* out),                \
          (instance, a, b, c, out))                                                                                   \
    OP (119, int32_t, Routine59, (int32_t instance, int32_t a, int32_t b, int16_t* out), (instance, a, b, out),       \
        { return 0; })                                                                                                \
    OWN (120, int32_t, SetSharedValue, (int32_t a, int32_t value), (a, value))                                        \
    OWN (121, int32_t, RegisterPageTables, (), ())                                                                    \
    OWN (122, rtas::PageTableData*, LoadPageTable, (uint32_t kind), (kind))                                           \
    OWN (123, const rtas::PageTableData*, GetPageTable, (uint32_t kind), (kind))                                      \
    OWN (124, int32_t, GetPageTableName, (uint8_t* name), (name))                                                     \
    INST (125, int32_t, Routine130, (int32_t instance, int32_t value), (instance, value))                             \
    OP (126, int32_t, CreateInstanceCore, (int32_t* index), (index), { return 0; })                                   \
    INST (127, int32_t, GetPlugInSpec, (int32_t instance, rtas::SFicPlugInSpec* spec), (instance, spec))              \
    INST (128, int32_t, SetPlugInSpec, (int32_t instance, rtas::SFicPlugInSpec* spec), (instance, spec))              \
    INST (129, int32_t, Routine141, (int32_t instance, rtas::SFicPlugInSpec* spec, int32_t value, int32_t* out),      \
          (instance, spec, value, out))                                                                               \
    INST (130, int32_t, Routine142, (int32_t instance, rtas::SFicPlugInSpec* spec, int32_t value, int32_t* out),      \
          (instance, spec, value, out))                                                                               \
    INST (131, int32_t, Routine143, (int32_t instance, int32_t value, uint8_t flag), (instance, value, flag))         \
    INST (132, int32_t, Routine151, (int32_t instance, int32_t a, int32_t b), (instance, a, b))                       \
    INST (133, int32_t, Routine152, (int32_t instance, int32_t a, int32_t* out), (instance, a, out))                  \
    INST (134, int32_t, Routine153, (int32_t instance, int32_t* out), (instance, out))                                \
    INST (135, int32_t, Routine154, (int32_t instance, int32_t a, int32_t b), (instance, a, b))                       \
    INST (136, int32_t, Routine155, (int32_t instance, int32_t a, int32_t* out), (instance, a, out))                  \
    INST (137, int32_t, Routine157, (int32_t instance, int32_t value, uint8_t flag), (instance, value, flag))         \
    INST (138, int32_t, GetStemInfoCount, (int32_t instance, int32_t* count), (instance, count))                      \
    INST (139, int32_t, GetStemInfo, (int32_t instance, int32_t stem, rtas::SFicPlugInStemInfo* info),                \
          (instance, stem, info))                                                                                     \
    INST (140, int32_t, Routine168, (int32_t instance, void* data), (instance, data))                                 \
    INST (141, int32_t, Routine169, (int32_t instance, rtas::SFileList* in, rtas::SFileList* out), (instance, in, out)) \
    INST (142, int32_t, Routine170, (int32_t instance, rtas::SFileList* in, rtas::SFileList* out, uint8_t flag),      \
          (instance, in, out, flag))                                                                                  \
    INST (143, int32_t, Routine173, (int32_t instance), (instance))                                                   \
    INST (144, int32_t, GetUnknown, (int32_t instance, rtas::IACFUnknown** unknown), (instance, unknown))
