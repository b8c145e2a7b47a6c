/*
 * Lists the virtual operations of CProcess by slot as X-macros, so a class expands the lists with
 * its own OP, OWN and PURE macros to declare or define each member. A slot is its position in the
 * list, so inserting or reordering entries moves every later slot. OP bodies are the defaults:
 * setters store the argument in a field and return 0, out getters write a zero or null through
 * AnswerOut, and chunk calls answer kErrWrongManufacturer. GetControlChangeCount writes only when
 * controlChangeCount >= 0; at -1 it leaves *count unchanged and still returns 0. GetNumInputs and
 * GetNumOutputs are the only PURE entries.
 */
#pragma once

// The virtual operations of CProcess, one plug-in instance, in declaration
// order (slot 0 first).  The class declares them from this list.
//
// OP   (slot, result, name, (parameters), (arguments), answer...)  the answer is the body
// OWN  (slot, result, name, (parameters), (arguments))             defined in CProcess*.cpp
// PURE (slot, result, name, (parameters), (arguments))
//
// Slot 150, the deleting destructor, follows ORQ_RTAS_PROCESS_OPERATIONS;
// ORQ_RTAS_PROCESS_LATE_OPERATIONS lists slots 151 on.  Out pointers from
// the host are written only when they are not null.  Parameter types carry
// their namespace, so that classes outside it can override from the list.

#define ORQ_RTAS_PROCESS_OPERATIONS(OP, OWN, PURE)                                                                    \
    OWN (0, int32_t, Initialise, (), ())                                                                              \
    OWN (1, int32_t, Teardown, (), ())                                                                                \
    OP (2, int32_t, SetType, (rtas::CProcessType* type), (type), { processType = type; return 0; })                   \
    OP (3, int32_t, IdleEvent, (rtas::EventRecord* event), (event), { DoIdle(); return 0; })                          \
    OWN (4, void, DoIdle, (), ())                                                                                     \
    OWN (5, int32_t, DrawView, (rtas::Rect* area), (area))                                                            \
    OWN (6, int32_t, ClickView, (rtas::EventRecord* event), (event))                                                  \
    OWN (7, int32_t, HandleKeyEvent, (rtas::EventRecord* event, uint8_t* handled), (event, handled))                  \
    OWN (8, int32_t, GetViewRect, (rtas::Rect* area), (area))                                                         \
    OWN (9, int32_t, SetViewPort, (rtas::OpaqueGrafPtr* port), (port))                                                \
    OWN (10, int32_t, SetViewOrigin, (rtas::Point origin), (origin))                                                  \
    OP (11, int32_t, SetSampleRate, (int32_t rate), (rate), { sampleRate = rate; return 0; })                         \
    OP (12, int32_t, Routine125, (int32_t value), (value), { return 0; })                                             \
    OP (13, int32_t, SetBypass, (int32_t control, uint8_t bypassed), (control, bypassed), { return 0; })              \
    OP (14, int32_t, SetTimeCodeInfo, (rtas::SFicTimeCodeInfo* info), (info), { return StoreTimeCodeInfo (info); })   \
    OP (15, int32_t, GetTimeCodeWord1, (), (), { return timeCodeWord1; })                                             \
    OP (16, int32_t, GetTimeCodeWord2, (), (), { return timeCodeWord2; })                                             \
    OP (17, int32_t, SetTypeIndex, (int16_t index), (index), { typeIndex = index; return 0; })                        \
    OP (18, int16_t, GetTypeIndex, (), (), { return typeIndex; })                                                     \
    OP (19, int32_t, SetInstanceIndex, (int16_t index), (index), { instanceIndex = index; return 0; })                \
    OP (20, int16_t, GetInstanceIndex, (), (), { return instanceIndex; })                                             \
    OP (21, int32_t, SetDSPValue, (int32_t value), (value), { dspValue = value; return 0; })                          \
    OP (22, int32_t, GetDSPValue, (), (), { return dspValue; })                                                       \
    OP (23, int32_t, SetDSPRecord, (int32_t record), (record), { dspRecord = record; return 0; })                     \
    OP (24, int32_t, GetDSPRecord, (), (), { return dspRecord; })                                                     \
    PURE (25, int32_t, GetNumInputs, (int16_t* count), (count))                                                       \
    PURE (26, int32_t, GetNumOutputs, (int16_t* count), (count))                                                      \
    OP (27, int32_t, SetNumInputs, (int16_t count), (count),                                                          \
        { if (! CanChangeNumInputs()) return kErrInputCountFixed; requestedInputs = count; return 0; })               \
    OP (28, int32_t, SetNumOutputs, (int16_t count), (count),                                                         \
        { if (! CanChangeNumOutputs()) return kErrOutputCountFixed; requestedOutputs = count; return 0; })            \
    OP (29, int32_t, IsInputConnected, (int32_t input, uint8_t* connected), (input, connected),                       \
        { return AnswerOut (connected, 1); })                                                                         \
    OP (30, int32_t, IsOutputFree, (int32_t output, uint8_t* free), (output, free), { return AnswerOut (free, 0); })  \
    OP (31, int32_t, IsOutputConnected, (int32_t output, uint8_t* connected), (output, connected),                    \
        { return AnswerOut (connected, 0); })                                                                         \
    OP (32, int32_t, ConnectInput, (int32_t input, int32_t connection), (input, connection), { return 0; })           \
    OP (33, int32_t, ConnectOutput, (int32_t output, int32_t connection), (output, connection), { return 0; })        \
    OP (34, int32_t, DisconnectInput, (int32_t input), (input), { return 0; })                                        \
    OP (35, int32_t, DisconnectOutput, (int32_t output), (output), { return 0; })                                     \
    OWN (36, int32_t, GetNumControls, (int16_t* count), (count))                                                      \
    OP (37, int32_t, GetMasterBypassControlIndex, (int32_t* index), (index), { return AnswerOut (index, 0); })        \
    OWN (38, int32_t, GetControlFlag, (int32_t control, int16_t* flag), (control, flag))                              \
    OWN (39, int32_t, GetControlNumSteps, (int32_t control, int32_t* steps), (control, steps))                        \
    OWN (40, int32_t, TextToControlValue, (int32_t control, const char* text, int32_t* value),                        \
         (control, text, value))                                                                                      \
    OWN (41, int32_t, IsValidControlKey, (int32_t control, int16_t key, uint8_t* valid), (control, key, valid))       \
    OWN (42, int32_t, GetControlValueString, (int32_t control, uint8_t* text, int32_t maxLength, int32_t value),      \
         (control, text, maxLength, value))                                                                           \
    OWN (43, int32_t, GetControlName, (int32_t control, uint8_t* name), (control, name))                              \
    OWN (44, int32_t, GetControlNameOfLength,                                                                         \
         (int32_t control, uint8_t* name, int32_t maxLength, uint32_t kind, int16_t* out),                            \
         (control, name, maxLength, kind, out))                                                                       \
    OP (45, int32_t, GetControlSurfaceName, (int32_t control, uint8_t* name), (control, name),                        \
        { GetControlName (control, name); return 0; })                                                                \
    OWN (46, int32_t, GetControlValue, (int32_t control, int32_t* value), (control, value))                           \
    OWN (47, int32_t, SetControlValue, (int32_t control, int32_t value), (control, value))                            \
    OWN (48, int32_t, AddToControlValue, (int32_t control, int32_t delta), (control, delta))                          \
    OWN (49, int32_t, GetControlDefaultValue, (int32_t control, int32_t* value), (control, value))                    \
    OWN (50, int32_t, SetControlDefaultValue, (int32_t control, int32_t value), (control, value))                     \
    OP (51, int32_t, Routine156, (int32_t a, int32_t b, int32_t c, int32_t* out), (a, b, c, out),                     \
        { return kErrNotSupported; })                                                                                 \
    OP (52, int32_t, ApplyAutomationRamp, (int32_t control, rtas::SFicAutoTimeRampData* ramp), (control, ramp),       \
        { return 0; })                                                                                                \
    OP (53, rtas::SFicTDMAutoElem**, GetTDMAutomationElements, (int32_t value), (value), { return nullptr; })         \
    OP (54, void*, GetAutomationPointers, (int32_t value), (value), { return nullptr; })                              \
    OWN (55, int32_t, GetPageCount, (uint32_t kind, int16_t slots), (kind, slots))                                    \
    OWN (56, int32_t, GetPageEntry, (uint32_t kind, int16_t slots, int16_t page, int16_t slot),                       \
         (kind, slots, page, slot))                                                                                   \
    OWN (57, int32_t, HasPageTable, (uint32_t kind, int16_t slots), (kind, slots))                                    \
    OP (58, int32_t, IsBypassed, (int32_t control, uint8_t* bypassed), (control, bypassed),                           \
        { return AnswerOut (bypassed, 0); })                                                                          \
    OP (59, int32_t, Routine50, (int32_t value, uint8_t flag), (value, flag), { return 0; })                          \
    OP (60, int32_t, Routine52, (int32_t value, uint8_t* out), (value, out), { return AnswerOut (out, 0); })          \
    OWN (61, int32_t, GetBypassControlForFlags, (uint32_t flags, uint32_t* control), (flags, control))                \
    OP (62, int32_t, GetNumMeters, (int32_t* count), (count), { return AnswerOut (count, 0); })                       \
    OP (63, int32_t, GetMeterValue, (int32_t meter, int32_t* value), (meter, value),                                  \
        { return AnswerOut (value, 0); })                                                                             \
    OP (64, int32_t, Routine55, (int32_t value, uint8_t* text), (value, text), { return 0; })                         \
    OP (65, int32_t, GetMeterOrientation, (int32_t meter, rtas::EMeterOrientation* orientation),                      \
        (meter, orientation), { return AnswerOut (orientation, rtas::EMeterOrientation {}); })                        \
    OP (66, int32_t, GetNumMetersOfType, (rtas::EMeterType type, int32_t* count), (type, count),                      \
        { return AnswerOut (count, 0); })                                                                             \
    OP (67, int32_t, GetMeterIndexOfType, (rtas::EMeterType type, int32_t n, int32_t* index), (type, n, index),       \
        { return AnswerOut (index, 0); })                                                                             \
    OP (68, int32_t, GetClipIndicator, (uint8_t* clipped), (clipped), { return AnswerOut (clipped, 0); })             \
    OP (69, int32_t, ResetMeters, (), (), { return 0; })                                                              \
    OP (70, void, RefreshMeters, (), (), {})                                                                          \
    OP (71, int32_t, Routine160, (int32_t a, int32_t b, uint8_t flag), (a, b, flag), { return 0; })                   \
    OP (72, int32_t, Routine161, (uint8_t* out), (out), { return 0; })                                                \
    OP (73, int32_t, Routine162, (int32_t value, void* data, uint8_t* out), (value, data, out), { return 0; })        \
    OP (74, int32_t, Routine163, (), (), { return 0; })                                                               \
    OP (75, int32_t, Routine164, (int32_t a, int32_t b), (a, b), { return 0; })                                       \
    OP (76, int32_t, CountChunks, (int32_t* count), (count), { return AnswerOut (count, 0); })                        \
    OP (77, int32_t, GetChunkIDAt, (int32_t index, uint32_t* chunkId), (index, chunkId),                              \
        { AnswerOut (chunkId, orq::fourCC ("    ")); return kErrWrongManufacturer; })                                 \
    OP (78, int32_t, GetChunkName, (uint32_t chunkId, uint8_t* name), (chunkId, name),                                \
        { AnswerOut (name, 0); return kErrWrongManufacturer; })                                                       \
    OP (79, int32_t, MeasureChunk, (uint32_t chunkId, int32_t* size), (chunkId, size),                                \
        { AnswerOut (size, 0); return kErrWrongManufacturer; })                                                       \
    OP (80, int32_t, FillChunk, (uint32_t chunkId, rtas::SFicPlugInChunk* chunk), (chunkId, chunk),                   \
        { return kErrWrongManufacturer; })                                                                            \
    OP (81, int32_t, ApplyChunk, (uint32_t chunkId, rtas::SFicPlugInChunk* chunk), (chunkId, chunk),                  \
        { return kErrWrongManufacturer; })                                                                            \
    OP (82, int32_t, CompareChunk, (rtas::SFicPlugInChunk* chunk, uint8_t* same), (chunk, same),                      \
        { return AnswerOut (same, 0); })                                                                              \
    OP (83, int32_t, GetControlChangeCount, (int32_t* count), (count),                                                \
        { if (controlChangeCount >= 0) AnswerOut (count, controlChangeCount); return 0; })                            \
    OP (84, int32_t, Routine165, (uint8_t* text), (text), { return 0; })                                              \
    OP (85, int32_t, Routine171, (void* data), (data), { return 0; })                                                 \
    OP (86, int32_t, Routine69, (uint8_t flag), (flag), { return 0; })                                                \
    OP (87, int32_t, Routine71, (int32_t value, uint8_t flag), (value, flag), { return 0; })                          \
    OP (88, int32_t, Routine72, (uint8_t flag), (flag), { return 0; })                                                \
    OP (89, int32_t, GetShortLatency, (int16_t* latency), (latency), { return AnswerOut (latency, 0); })              \
    OWN (90, int32_t, GetLatency, (int32_t* latency), (latency))                                                      \
    OWN (91, int32_t, ActivateView, (), ())                                                                           \
    OWN (92, int32_t, DeactivateView, (), ())                                                                         \
    OP (93, int32_t, GetDefaultAudioFormat, (int16_t a, int16_t b, uint8_t* format), (a, b, format), { return 0; })   \
    OP (94, int32_t, VerifyAudioFormat, (int16_t a, int16_t b, uint8_t* format), (a, b, format), { return 0; })       \
    OP (95, int32_t, Routine96, (int16_t a, int16_t b, int16_t c, int16_t* out), (a, b, c, out), { return 0; })       \
    OP (96, int32_t, Routine97, (int16_t a, int16_t b, int16_t c, int16_t d, uint8_t* text), (a, b, c, d, text),      \
        { return 0; })                                                                                                \
    OP (97, int32_t, Routine101, (), (), { return kErrNotHandled; })                                                  \
    OP (98, int32_t, Routine102, (int32_t a, int32_t b), (a, b), { return 0; })                                       \
    OP (99, int32_t, Routine103, (int16_t a, int32_t b, int32_t* out), (a, b, out), { return 0; })                    \
    OP (100, int32_t, Routine104, (int32_t* out), (out), { return 0; })                                               \
    OP (101, int32_t, Routine105, (int32_t* out), (out), { return 0; })                                               \
    OWN (102, int32_t, ReserveInstanceName, (uint32_t parentNameId), (parentNameId))                                  \
    OWN (103, int32_t, ReserveControlNames, (), ())                                                                   \
    OWN (104, int32_t, RegisterControlListeners, (), ())                                                              \
    OWN (105, int32_t, FreeInstanceName, (), ())                                                                      \
    OWN (106, int32_t, FreeControlNames, (), ())                                                                      \
    OWN (107, int32_t, DeleteControlListeners, (), ())                                                                \
    OWN (108, int32_t, HighlightControl,                                                                              \
         (int32_t control, int16_t flag, int16_t colour, int16_t detail, const uint8_t* text),                        \
         (control, flag, colour, detail, text))                                                                       \
    OWN (109, int32_t, RedrawControl, (int32_t control, int32_t value), (control, value))                             \
    OWN (110, int32_t, SetControlValueInternal, (int32_t control, int32_t value), (control, value))                   \
    OP (111, void, ControlValueChanged, (int32_t control), (control), {})                                             \
    OWN (112, int32_t, AddToControlValueInternal, (int32_t control, int32_t delta), (control, delta))                 \
    OWN (113, int32_t, GetControlCodeA, (int32_t control, int32_t* code), (control, code))                            \
    OWN (114, int32_t, IsControlContinuous, (int32_t control, int32_t* continuous), (control, continuous))            \
    OWN (115, int32_t, GetControlCodeB, (int32_t control, int32_t* code), (control, code))                            \
    OWN (116, int32_t, GetInstanceNameID, (void** nameId), (nameId))                                                  \
    OWN (117, int32_t, GetControlNameID, (int32_t control, void** nameId), (control, nameId))                         \
    OWN (118, int32_t, GetControlValueText, (int32_t control, int32_t value, uint8_t* text, int32_t maxLength),       \
         (control, value, text, maxLength))                                                                           \
    OWN (119, int32_t, GetControlHighlight, (int32_t control, int16_t* highlighted, int16_t* colour),                 \
         (control, highlighted, colour))                                                                              \
    OWN (120, int32_t, SetControlHighlight, (int32_t control, int16_t highlighted, int16_t colour),                   \
         (control, highlighted, colour))                                                                              \
    OWN (121, int32_t, BeginControlTouch, (int32_t control), (control))                                               \
    OWN (122, int32_t, EndControlTouch, (int32_t control), (control))                                                 \
    OWN (123, int32_t, GetControlAtPoint, (rtas::Point where, int32_t* control), (where, control))                    \
    OWN (124, int32_t, GetBaseName, (uint8_t* name), (name))                                                          \
    OP (125, int32_t, GetStringForKey, (int32_t key, uint8_t* text), (key, text), { return kErrNotHandled; })         \
    OP (126, int32_t, SetSharedValue, (int32_t a, int32_t value), (a, value), { sharedValue = value; return 0; })     \
    OWN (127, int32_t, GetControlKey, (int32_t control, uint32_t* key), (control, key))                               \
    OP (128, int32_t, Routine130, (int32_t value), (value), { secondValue = value; return 0; })                       \
    OWN (129, int32_t, HandleUnknownToken, (rtas::SDSControlToken* token), (token))                                   \
    OWN (130, int32_t, GetPlugInSpec, (rtas::SFicPlugInSpec* spec), (spec))                                           \
    OWN (131, int32_t, SetPlugInSpec, (rtas::SFicPlugInSpec* spec), (spec))                                           \
    OP (132, int32_t, Routine141, (rtas::SFicPlugInSpec* spec, int32_t value, int32_t* out), (spec, value, out),      \
        { return AnswerOut (out, 0); })                                                                               \
    OP (133, int32_t, Routine142, (rtas::SFicPlugInSpec* spec, int32_t value, int32_t* out), (spec, value, out),      \
        { return AnswerOut (out, 0); })                                                                               \
    OP (134, int32_t, Routine143, (int32_t value, uint8_t flag), (value, flag), { return 0; })                        \
    OP (135, int32_t, GetStemInfoCount, (int32_t* count), (count), { return kErrNotHandled; })                        \
    OP (136, int32_t, GetStemInfo, (int32_t stem, rtas::SFicPlugInStemInfo* info), (stem, info),                      \
        { return kErrNotHandled; })                                                                                   \
    OP (137, int32_t, GetUnknown, (rtas::IACFUnknown** unknown), (unknown), { return AnswerOut (unknown, nullptr); }) \
    OP (138, int32_t, Routine151, (int32_t a, int32_t b), (a, b), { return 0; })                                      \
    OP (139, int32_t, Routine152, (int32_t a, int32_t* out), (a, out), { return 0; })                                 \
    OP (140, int32_t, Routine153, (int32_t* out), (out), { return 0; })                                               \
    OP (141, int32_t, Routine154, (int32_t a, int32_t b), (a, b), { return 0; })                                      \
    OP (142, int32_t, Routine155, (int32_t a, int32_t* out), (a, out), { return 0; })                                 \
    OP (143, int32_t, Routine157, (int32_t value, uint8_t flag), (value, flag), { return 0; })                        \
    OP (144, int32_t, Routine168, (void* data), (data), { return 0; })                                                \
    OP (145, int32_t, Routine169, (rtas::SFileList* in, rtas::SFileList* out), (in, out), { return 0; })              \
    OP (146, int32_t, Routine170, (rtas::SFileList* in, rtas::SFileList* out, uint8_t flag), (in, out, flag),         \
        { return 0; })                                                                                                \
    OP (147, int32_t, Routine173, (), (), { return 0; })                                                              \
    OP (148, int32_t, CloseInstance, (), (), { return 0; })                                                           \
    OP (149, int32_t, SetClipFlag, (uint8_t clipped), (clipped), { clipFlag = clipped; return 0; })

// These are the operations after the destructor slot. CanChangeNumInputs and CanChangeNumOutputs
// default to false, which makes slots 27 and 28 refuse changes. For example, SetNumInputs (4) then
// returns kErrInputCountFixed and leaves requestedInputs as it was, until a subclass overrides
// slot 152 to answer true. CreateView and GetPageTable are OWN entries and have no default body
// here.
#define ORQ_RTAS_PROCESS_LATE_OPERATIONS(OP, OWN, PURE)                                                               \
    OWN (151, rtas::IProcessView*, CreateView, (), ())                                                                \
    OP (152, bool, CanChangeNumInputs, (), (), { return false; })                                                     \
    OP (153, bool, CanChangeNumOutputs, (), (), { return false; })                                                    \
    OWN (154, const rtas::PageTableData*, GetPageTable, (uint32_t kind), (kind))
