/*
 * Lists the virtual operations of CProcessGroupInterface as one X-macro table, slots 0 to 170, one
 * row per operation. A file that includes it defines OP, PURE and TYPE for its purpose and expands
 * the table once. ORQ_RTAS_PROCESS_GROUP_OPERATIONS passes OP for TYPE, so a client that does not
 * forward to process types treats both kinds alike. Each row carries both its parameter list and
 * the matching argument list, so one expansion can declare an override and another can forward the
 * call without restating the signature. Row order is slot order, so inserting or moving a row
 * shifts every later slot.
 */
#pragma once

// The virtual operations of CProcessGroupInterface, in declaration order
// (slot 0 first), with the interface's own answer for each.  The class
// declares them from this list, defines the answers from it, and test groups
// override every one of them from it.
//
// OP   (slot, result, name, (parameters), (arguments), answer...)
// TYPE (slot, result, name, (parameters), (arguments), answer...)
// PURE (slot, result, name, (parameters), (arguments))
//
// TYPE marks the operations that CProcessGroup hands to the process type
// named by the first argument (the type's operation of the same name, with
// the remaining arguments); ORQ_RTAS_PROCESS_GROUP_OPERATIONS treats them
// as OP.
// The answer is the body of the interface's definition.  Out pointers from
// the host are written only when they are not null.  Slot 171, the deleting
// destructor, follows the list.  Parameter types are named with their
// namespace, so that groups outside it can override from the list.

#define ORQ_RTAS_PROCESS_GROUP_OPERATIONS(OP, PURE) ORQ_RTAS_PROCESS_GROUP_TABLE (OP, PURE, OP)

// Each row passes its parenthesised parameter and argument lists as single macro arguments. The
// answer comes last as variadic text, so a body with commas, such as two Answer calls, stays
// whole. Most answers return 0 or kErrNotHandled or write a default through Answer. A few keep
// group state: slot 15 stores the rate that slot 170 returns, and slot 141 stores sharedValue.
// Others call the host through the stored callback helpers. PURE rows carry no answer, so every
// concrete group must supply GetTypeIdentity.
#define ORQ_RTAS_PROCESS_GROUP_TABLE(OP, PURE, TYPE)                                                                             \
    OP (0, int32_t, Initialise, (), (), { return 0; })                                                                          \
    OP (1, bool, IsSelectorSupported, (int32_t selector), (selector), { return IsSupportedSelector (selector); })               \
    OP (2, int32_t, GetGroupVersion, (), (), { return 1; })                                                                     \
    OP (3, int32_t, GroupHook3, (), (), { return 0; })                                                                          \
    TYPE (4, int32_t, DrawView, (uint32_t typeId, int32_t instance, rtas::Rect* area), (typeId, instance, area), { return 0; })  \
    TYPE (5, int32_t, ClickView, (uint32_t typeId, int32_t instance, rtas::EventRecord* event), (typeId, instance, event),       \
        { return 0; })                                                                                                          \
    TYPE (6, int32_t, HandleKeyEvent, (uint32_t typeId, int32_t instance, rtas::EventRecord* event, uint8_t* handled),           \
        (typeId, instance, event, handled), { return 0; })                                                                      \
    TYPE (7, int32_t, IdleEvent, (uint32_t typeId, int32_t instance, rtas::EventRecord* event), (typeId, instance, event),       \
        { return 0; })                                                                                                          \
    TYPE (8, int32_t, GetViewRect, (uint32_t typeId, int32_t instance, rtas::Rect* area), (typeId, instance, area),              \
        { return 0; })                                                                                                          \
    TYPE (9, int32_t, SetViewPort, (uint32_t typeId, int32_t instance, rtas::OpaqueGrafPtr* port), (typeId, instance, port),     \
        { return 0; })                                                                                                          \
    TYPE (10, int32_t, SetViewOrigin, (uint32_t typeId, int32_t instance, rtas::Point origin), (typeId, instance, origin),       \
        { return 0; })                                                                                                          \
    OP (11, int32_t, GetManufacturerName, (int32_t maxLength, uint8_t* name), (maxLength, name),                                \
        { return AnswerManufacturerName (maxLength, name); })                                                                   \
    TYPE (12, int32_t, Routine25, (uint32_t typeId, int32_t* out), (typeId, out), { return Answer (out, 0); })                   \
    OP (13, int32_t, GetTypeName, (uint32_t typeId, int32_t maxLength, uint8_t* name), (typeId, maxLength, name),               \
        { return AnswerEmptyText (name); })                                                                                     \
    PURE (14, int32_t, GetTypeIdentity,                                                                                         \
          (int32_t typeIndex, uint32_t* manufacturerId, uint32_t* productId, uint32_t* typeId),                                 \
          (typeIndex, manufacturerId, productId, typeId))                                                                       \
    OP (15, int32_t, SetSampleRate, (int32_t rate), (rate), { sampleRate = rate; return 0; })                                   \
    OP (16, int32_t, Routine125, (int32_t value), (value), { return 0; })                                                       \
    OP (17, int32_t, SetTimeCodeInfo, (rtas::SFicTimeCodeInfo* info), (info), { return StoreTimeCodeInfo (info); })             \
    OP (18, int32_t, GroupHook18, (), (), { return 0; })                                                                        \
    TYPE (19, int32_t, ActivateView, (uint32_t typeId, int32_t instance), (typeId, instance), { return 0; })                     \
    TYPE (20, int32_t, DeactivateView, (uint32_t typeId, int32_t instance), (typeId, instance), { return 0; })                   \
    TYPE (21, int32_t, GetNumInputs, (uint32_t typeId, int32_t instance, int16_t* count), (typeId, instance, count),             \
        { return Answer (count, 0); })                                                                                          \
    TYPE (22, int32_t, GetStemFormats, (uint32_t typeId, int32_t instance, rtas::SFicPlugInStemFormats* formats),                \
        (typeId, instance, formats), { return AnswerNoStemFormats (formats); })                                                 \
    OP (23, int32_t, SetHostCallback, (rtas::HostCallbackProc callback), (callback), { return StoreHostCallback (callback); })  \
    TYPE (24, int32_t, HandleTypeEvent, (uint32_t typeId, int32_t instance, rtas::EventRecord* event),                           \
        (typeId, instance, event), { return 0; })                                                                               \
    OP (25, int32_t, Routine16, (), (), { return 0; })                                                                          \
    TYPE (26, int32_t, GetNumOutputs, (uint32_t typeId, int32_t instance, int16_t* count), (typeId, instance, count),            \
        { return Answer (count, 0); })                                                                                          \
    OP (27, int32_t, Routine18, (), (), { return 0; })                                                                          \
    OP (28, int32_t, CreateInstance, (uint32_t typeId, int32_t* instance), (typeId, instance), { return 0; })                   \
    OP (29, int32_t, DeleteInstance, (uint32_t typeId, int32_t instance), (typeId, instance), { return 0; })                    \
    TYPE (30, int32_t, CloseInstance, (uint32_t typeId, int32_t instance), (typeId, instance), { return 0; })                    \
    OP (31, int32_t, GroupHook31, (), (), { return 0; })                                                                        \
    OP (32, int32_t, CountProcessTypes, (int16_t* count), (count), { return Answer (count, 0); })                               \
    TYPE (33, int32_t, SetNumInputs, (uint32_t typeId, int32_t instance, int16_t count), (typeId, instance, count),              \
        { return 0; })                                                                                                          \
    TYPE (34, int32_t, SetNumOutputs, (uint32_t typeId, int32_t instance, int16_t count), (typeId, instance, count),             \
        { return 0; })                                                                                                          \
    TYPE (35, int32_t, Routine79, (uint32_t typeId, int16_t* out), (typeId, out), { return Answer (out, 0); })                   \
    OP (36, int32_t, GroupHook36, (uint32_t typeId, int32_t instance, int32_t* out), (typeId, instance, out),                   \
        { return Answer (out, 0); })                                                                                            \
    OP (37, int32_t, GroupHook37,                                                                                               \
        (uint32_t typeId, int32_t instance, int32_t a, int32_t b, int32_t c, int32_t d),                                        \
        (typeId, instance, a, b, c, d), { return kErrNotProvided; })                                                            \
    TYPE (38, int32_t, IsInputConnected, (uint32_t typeId, int32_t instance, int32_t input, uint8_t* connected),                 \
        (typeId, instance, input, connected), { return Answer (connected, 0); })                                                \
    TYPE (39, int32_t, IsOutputFree, (uint32_t typeId, int32_t instance, int32_t output, uint8_t* free),                         \
        (typeId, instance, output, free), { return Answer (free, 1); })                                                         \
    TYPE (40, int32_t, IsOutputConnected, (uint32_t typeId, int32_t instance, int32_t output, uint8_t* connected),               \
        (typeId, instance, output, connected), { return Answer (connected, 0); })                                               \
    TYPE (41, int32_t, ConnectInput, (uint32_t typeId, int32_t instance, int32_t input, int32_t connection),                     \
        (typeId, instance, input, connection), { return 0; })                                                                   \
    TYPE (42, int32_t, ConnectOutput, (uint32_t typeId, int32_t instance, int32_t output, int32_t connection),                   \
        (typeId, instance, output, connection), { return 0; })                                                                  \
    TYPE (43, int32_t, DisconnectInput, (uint32_t typeId, int32_t instance, int32_t input), (typeId, instance, input),           \
        { return 0; })                                                                                                          \
    TYPE (44, int32_t, DisconnectOutput, (uint32_t typeId, int32_t instance, int32_t output),                                    \
        (typeId, instance, output), { return 0; })                                                                              \
    OP (45, int32_t, GroupHook45, (uint32_t typeId, int32_t instance, int32_t value), (typeId, instance, value),                \
        { return 0; })                                                                                                          \
    OP (46, int32_t, Routine35, (int32_t* out, uint8_t** text), (out, text), { return Answer (out, 0); })                       \
    OP (47, int32_t, Routine136, (int16_t which, int32_t* first, int32_t count, uint32_t* second),                              \
        (which, first, count, second), { return AnswerRoutine136 (which, first, count, second); })                              \
    OP (48, int32_t, GetDSPAssignment,                                                                                          \
        (int32_t* out1, int32_t* out2, uint32_t typeId, int32_t instance, int32_t value),                                       \
        (out1, out2, typeId, instance, value), { Answer (out1, 0); return Answer (out2, 0); })                                  \
    OP (49, int32_t, GetDSPAssignmentAgain,                                                                                     \
        (int32_t* out1, int32_t* out2, uint32_t typeId, int32_t instance, int32_t value),                                       \
        (out1, out2, typeId, instance, value), { Answer (out1, 0); return Answer (out2, 0); })                                  \
    OP (50, int32_t, AllocateHostDSP,                                                                                           \
        (uintptr_t* dsp, uintptr_t* handle, int32_t a, int32_t b, int32_t c, int32_t d),                                        \
        (dsp, handle, a, b, c, d), { return CallHostToAllocateDSP (dsp, handle, a, b, c, d); })                                 \
    OP (51, int32_t, ReleaseHostDSP, (uintptr_t dsp, uintptr_t handle), (dsp, handle),                                          \
        { return CallHostToReleaseDSP (dsp, handle); })                                                                         \
    OP (52, int32_t, HostCall12, (uintptr_t dsp, uintptr_t handle, int32_t c, void* p), (dsp, handle, c, p),                    \
        { return CallHostWithWords (hostcallback::kCall12, dsp, handle, uint32_t (c), p); })                                    \
    OP (53, int32_t, HostCall14, (uintptr_t dsp, uintptr_t handle), (dsp, handle),                                              \
        { return CallHostWithWords (hostcallback::kCall14, dsp, handle, 0, nullptr); })                                         \
    OP (54, int32_t, HostCall19, (uintptr_t dsp, uintptr_t handle, uintptr_t c), (dsp, handle, c),                              \
        { return CallHostWithWords (hostcallback::kCall19, dsp, handle, c, nullptr); })                                         \
    OP (55, int32_t, HostCall20, (uintptr_t dsp, uintptr_t handle), (dsp, handle),                                              \
        { return CallHostWithWords (hostcallback::kCall20, dsp, handle, 0, nullptr); })                                         \
    TYPE (56, int32_t, GetNumControls, (uint32_t typeId, int32_t instance, int16_t* count), (typeId, instance, count),           \
        { return Answer (count, 0); })                                                                                          \
    TYPE (57, int32_t, GetMasterBypassControlIndex, (uint32_t typeId, int32_t instance, int32_t* index),                         \
        (typeId, instance, index), { return Answer (index, 0); })                                                               \
    TYPE (58, int32_t, GetControlFlag, (uint32_t typeId, int32_t instance, int32_t control, int16_t* flag),                      \
        (typeId, instance, control, flag), { return Answer (flag, 0); })                                                        \
    TYPE (59, int32_t, GetControlNumSteps, (uint32_t typeId, int32_t instance, int32_t control, int32_t* steps),                 \
        (typeId, instance, control, steps), { return Answer (steps, 0); })                                                      \
    TYPE (60, int32_t, GetControlName, (uint32_t typeId, int32_t instance, int32_t control, uint8_t* name),                      \
        (typeId, instance, control, name), { return 0; })                                                                       \
    TYPE (61, int32_t, GetControlNameOfLength,                                                                                   \
        (uint32_t typeId, int32_t instance, int32_t control, uint8_t* name, int32_t maxLength, uint32_t kind,                   \
         int16_t* out),                                                                                                         \
        (typeId, instance, control, name, maxLength, kind, out), { return 0; })                                                 \
    TYPE (62, int32_t, GetControlValue, (uint32_t typeId, int32_t instance, int32_t control, int32_t* value),                    \
        (typeId, instance, control, value), { return Answer (value, 0); })                                                      \
    TYPE (63, int32_t, SetControlValue, (uint32_t typeId, int32_t instance, int32_t control, int32_t value),                     \
        (typeId, instance, control, value), { return 0; })                                                                      \
    TYPE (64, int32_t, ApplyAutomationRamp,                                                                                      \
        (uint32_t typeId, int32_t instance, int32_t control, rtas::SFicAutoTimeRampData* ramp),                                 \
        (typeId, instance, control, ramp), { return 0; })                                                                       \
    TYPE (65, rtas::SFicTDMAutoElem**, GetTDMAutomationElements, (uint32_t typeId, int32_t instance, int32_t value),             \
        (typeId, instance, value), { return nullptr; })                                                                         \
    TYPE (66, void*, GetAutomationPointers, (uint32_t typeId, int32_t instance, int32_t value),                                  \
        (typeId, instance, value), { return nullptr; })                                                                         \
    TYPE (67, int32_t, GetPageCount, (uint32_t typeId, int32_t instance, uint32_t kind, int16_t page),                           \
        (typeId, instance, kind, page), { return 0; })                                                                          \
    TYPE (68, int32_t, GetPageEntry,                                                                                             \
        (uint32_t typeId, int32_t instance, uint32_t kind, int16_t page, int16_t row, int16_t column),                          \
        (typeId, instance, kind, page, row, column), { return 0; })                                                             \
    TYPE (69, int32_t, HasPageTable, (uint32_t typeId, int32_t instance, uint32_t kind, int16_t page),                           \
        (typeId, instance, kind, page), { return 0; })                                                                          \
    TYPE (70, int32_t, Routine166, (uint32_t typeId, int32_t instance, uint8_t* text, int32_t* out),                             \
        (typeId, instance, text, out), { return kErrNotHandled; })                                                              \
    TYPE (71, int32_t, Routine167, (uint32_t typeId, int32_t instance, int32_t* out), (typeId, instance, out),                   \
        { return kErrNotHandled; })                                                                                             \
    OP (72, int32_t, Routine75, (), (), { return 0; })                                                                          \
    TYPE (73, int32_t, SetBypass, (uint32_t typeId, int32_t instance, int32_t control, uint8_t bypassed),                        \
        (typeId, instance, control, bypassed), { return 0; })                                                                   \
    TYPE (74, int32_t, IsBypassed, (uint32_t typeId, int32_t instance, int32_t control, uint8_t* bypassed),                      \
        (typeId, instance, control, bypassed), { return Answer (bypassed, 0); })                                                \
    TYPE (75, int32_t, Routine50, (uint32_t typeId, int32_t instance, int32_t value, uint8_t flag),                              \
        (typeId, instance, value, flag), { return 0; })                                                                         \
    TYPE (76, int32_t, Routine52, (uint32_t typeId, int32_t instance, int32_t value, uint8_t* out),                              \
        (typeId, instance, value, out), { return Answer (out, 0); })                                                            \
    TYPE (77, int32_t, Routine133, (uint32_t typeId, int32_t instance, uint32_t a, uint32_t b, int32_t* out),                    \
        (typeId, instance, a, b, out), { return 0; })                                                                           \
    TYPE (78, int32_t, GetTypeProperty21, (uint32_t typeId, int32_t instance, uint32_t* out), (typeId, instance, out),           \
        { return 0; })                                                                                                          \
    TYPE (79, int32_t, GetBypassControlForFlags, (uint32_t typeId, int32_t instance, uint32_t flags, uint32_t* control),         \
        (typeId, instance, flags, control), { return 0; })                                                                      \
    TYPE (80, int32_t, GetNumMeters, (uint32_t typeId, int32_t instance, int32_t* count), (typeId, instance, count),             \
        { return Answer (count, 0); })                                                                                          \
    TYPE (81, int32_t, GetMeterValue, (uint32_t typeId, int32_t instance, int32_t meter, int32_t* value),                        \
        (typeId, instance, meter, value), { return Answer (value, 0); })                                                        \
    TYPE (82, int32_t, Routine55, (uint32_t typeId, int32_t instance, int32_t value, uint8_t* text),                             \
        (typeId, instance, value, text), { return 0; })                                                                         \
    TYPE (83, int32_t, GetMeterOrientation,                                                                                      \
        (uint32_t typeId, int32_t instance, int32_t meter, rtas::EMeterOrientation* orientation),                               \
        (typeId, instance, meter, orientation), { return Answer (orientation, rtas::EMeterOrientation {}); })                   \
    TYPE (84, int32_t, GetNumMetersOfType, (uint32_t typeId, int32_t instance, rtas::EMeterType type, int32_t* count),           \
        (typeId, instance, type, count), { return Answer (count, 0); })                                                         \
    TYPE (85, int32_t, GetMeterIndexOfType,                                                                                      \
        (uint32_t typeId, int32_t instance, rtas::EMeterType type, int32_t n, int32_t* index),                                  \
        (typeId, instance, type, n, index), { return Answer (index, 0); })                                                      \
    TYPE (86, int32_t, GetClipIndicator, (uint32_t typeId, int32_t instance, uint8_t* clipped),                                  \
        (typeId, instance, clipped), { return Answer (clipped, 0); })                                                           \
    TYPE (87, int32_t, ResetMeters, (uint32_t typeId, int32_t instance), (typeId, instance), { return 0; })                      \
    TYPE (88, int32_t, Routine160, (uint32_t typeId, int32_t instance, int32_t a, int32_t b, uint8_t flag),                      \
        (typeId, instance, a, b, flag), { return 0; })                                                                          \
    TYPE (89, int32_t, Routine161, (uint32_t typeId, int32_t instance, uint8_t* out), (typeId, instance, out),                   \
        { return 0; })                                                                                                          \
    TYPE (90, int32_t, Routine162, (uint32_t typeId, int32_t instance, int32_t value, void* data, uint8_t* out),                 \
        (typeId, instance, value, data, out), { return 0; })                                                                    \
    TYPE (91, int32_t, Routine163, (uint32_t typeId, int32_t instance), (typeId, instance), { return 0; })                       \
    TYPE (92, int32_t, Routine164, (uint32_t typeId, int32_t instance, int32_t a, int32_t b), (typeId, instance, a, b),          \
        { return 0; })                                                                                                          \
    TYPE (93, int32_t, CountChunks, (uint32_t typeId, int32_t instance, int32_t* count), (typeId, instance, count),              \
        { return 0; })                                                                                                          \
    TYPE (94, int32_t, GetChunkIDAt, (uint32_t typeId, int32_t instance, int32_t index, uint32_t* chunkId),                      \
        (typeId, instance, index, chunkId), { return 0; })                                                                      \
    TYPE (95, int32_t, GetChunkName, (uint32_t typeId, int32_t instance, uint32_t chunkId, uint8_t* name),                       \
        (typeId, instance, chunkId, name), { return 0; })                                                                       \
    TYPE (96, int32_t, MeasureChunk, (uint32_t typeId, int32_t instance, uint32_t chunkId, int32_t* size),                       \
        (typeId, instance, chunkId, size), { return 0; })                                                                       \
    TYPE (97, int32_t, FillChunk, (uint32_t typeId, int32_t instance, uint32_t chunkId, rtas::SFicPlugInChunk* chunk),           \
        (typeId, instance, chunkId, chunk), { return 0; })                                                                      \
    TYPE (98, int32_t, ApplyChunk, (uint32_t typeId, int32_t instance, uint32_t chunkId, rtas::SFicPlugInChunk* chunk),          \
        (typeId, instance, chunkId, chunk), { return 0; })                                                                      \
    TYPE (99, int32_t, CompareChunk, (uint32_t typeId, int32_t instance, rtas::SFicPlugInChunk* chunk, uint8_t* same),           \
        (typeId, instance, chunk, same), { Answer (same, 0); return kErrUnsupported; })                                         \
    TYPE (100, int32_t, Routine165, (uint32_t typeId, int32_t instance, uint8_t* text), (typeId, instance, text),                \
        { return 0; })                                                                                                          \
    TYPE (101, int32_t, Routine171, (uint32_t typeId, int32_t instance, void* data), (typeId, instance, data),                   \
        { return 0; })                                                                                                          \
    TYPE (102, int32_t, GetControlChangeCount, (uint32_t typeId, int32_t instance, int32_t* count),                              \
        (typeId, instance, count), { return 0; })                                                                               \
    OP (103, int32_t, FindTypeForSpec, (rtas::SFicPlugInSpec* spec, int32_t a, int32_t b), (spec, a, b),                        \
        { return kErrNoMatchingType; })                                                                                         \
    OP (104, int32_t, FindTypeForStems,                                                                                         \
        (rtas::SFicPlugInSpec* spec, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e), (spec, a, b, c, d, e),             \
        { return kErrNoMatchingType; })                                                                                         \
    OP (105, int32_t, Routine69, (uint8_t flag), (flag), { return 0; })                                                         \
    TYPE (106, int32_t, Routine71, (uint32_t typeId, int32_t instance, int32_t value, uint8_t flag),                             \
        (typeId, instance, value, flag), { return 0; })                                                                         \
    OP (107, int32_t, Routine70, (uint8_t flag), (flag), { return 0; })                                                         \
    OP (108, int32_t, Routine72, (uint8_t flag), (flag), { return 0; })                                                         \
    OP (109, int32_t, HostCall15, (void* function, void* data), (function, data),                                               \
        { return CallHostWithFunction (function, data); })                                                                      \
    OP (110, int32_t, GroupHook110, (uintptr_t dspRecord, int32_t kind, void* out), (dspRecord, kind, out),                     \
        { return kErrNotHandled; })                                                                                             \
    TYPE (111, int32_t, GetShortLatency, (uint32_t typeId, int32_t instance, int16_t* latency),                                  \
        (typeId, instance, latency), { return Answer (latency, 0); })                                                           \
    TYPE (112, int32_t, GetLatency, (uint32_t typeId, int32_t instance, int32_t* latency), (typeId, instance, latency),          \
        { return Answer (latency, 0); })                                                                                        \
    OP (113, int32_t, AcceptTypeCategory, (int32_t category), (category), { return kErrNotHandled; })                           \
    TYPE (114, int32_t, GetTypeCategory, (uint32_t typeId, int32_t* category), (typeId, category),                               \
        { return kErrNotHandled; })                                                                                             \
    OP (115, int32_t, GetTypeProperty, (uint32_t typeId, int32_t property, int32_t* value), (typeId, property, value),          \
        { return kErrNotHandled; })                                                                                             \
    OP (116, int32_t, GetStringForKey, (uint32_t typeId, int32_t instance, int32_t key, uint8_t* text),                         \
        (typeId, instance, key, text), { return kErrNotHandled; })                                                              \
    TYPE (117, int32_t, GetDefaultAudioFormat,                                                                                   \
        (uint32_t typeId, int32_t instance, int16_t a, int16_t b, uint8_t* format), (typeId, instance, a, b, format),           \
        { return kErrNotHandled; })                                                                                             \
    TYPE (118, int32_t, VerifyAudioFormat,                                                                                       \
        (uint32_t typeId, int32_t instance, int16_t a, int16_t b, uint8_t* format), (typeId, instance, a, b, format),           \
        { return kErrNotHandled; })                                                                                             \
    TYPE (119, int32_t, Routine96,                                                                                               \
        (uint32_t typeId, int32_t instance, int16_t a, int16_t b, int16_t c, int16_t* out),                                     \
        (typeId, instance, a, b, c, out), { return kErrNotHandled; })                                                           \
    TYPE (120, int32_t, Routine97,                                                                                               \
        (uint32_t typeId, int32_t instance, int16_t a, int16_t b, int16_t c, int16_t d, uint8_t* text),                         \
        (typeId, instance, a, b, c, d, text), { return kErrNotHandled; })                                                       \
    TYPE (121, int32_t, Routine101, (uint32_t typeId, int32_t instance), (typeId, instance), { return kErrNotHandled; })         \
    TYPE (122, int32_t, Routine102, (uint32_t typeId, int32_t instance, int32_t a, int32_t b), (typeId, instance, a, b),         \
        { return kErrNotHandled; })                                                                                             \
    TYPE (123, int32_t, Routine103, (uint32_t typeId, int32_t instance, int16_t a, int32_t b, int32_t* out),                     \
        (typeId, instance, a, b, out), { return kErrNotHandled; })                                                              \
    TYPE (124, int32_t, Routine104, (uint32_t typeId, int32_t instance, int32_t* out), (typeId, instance, out),                  \
        { return kErrNotHandled; })                                                                                             \
    TYPE (125, int32_t, Routine105, (uint32_t typeId, int32_t instance, int32_t* out), (typeId, instance, out),                  \
        { return kErrNotHandled; })                                                                                             \
    TYPE (126, int32_t, AddToControlValue, (uint32_t typeId, int32_t instance, int32_t control, int32_t delta),                  \
        (typeId, instance, control, delta), { return 0; })                                                                      \
    TYPE (127, int32_t, GetControlCodeA, (uint32_t typeId, int32_t instance, int32_t control, int32_t* code),                    \
        (typeId, instance, control, code), { return Answer (code, 0); })                                                        \
    TYPE (128, int32_t, GetInstanceNameID, (uint32_t typeId, int32_t instance, void** nameId),                                   \
        (typeId, instance, nameId), { return Answer (nameId, nullptr); })                                                       \
    TYPE (129, int32_t, GetControlNameID, (uint32_t typeId, int32_t instance, int32_t control, void** nameId),                   \
        (typeId, instance, control, nameId), { return Answer (nameId, nullptr); })                                              \
    TYPE (130, int32_t, IsControlContinuous, (uint32_t typeId, int32_t instance, int32_t control, int32_t* continuous),          \
        (typeId, instance, control, continuous), { return Answer (continuous, 1); })                                            \
    TYPE (131, int32_t, GetControlCodeB, (uint32_t typeId, int32_t instance, int32_t control, int32_t* code),                    \
        (typeId, instance, control, code), { return Answer (code, 0); })                                                        \
    TYPE (132, int32_t, GetControlValueText,                                                                                     \
        (uint32_t typeId, int32_t instance, int32_t control, int32_t value, uint8_t* text, int32_t maxLength),                  \
        (typeId, instance, control, value, text, maxLength), { return 0; })                                                     \
    TYPE (133, int32_t, GetControlHighlight,                                                                                     \
        (uint32_t typeId, int32_t instance, int32_t control, int16_t* highlighted, int16_t* colour),                            \
        (typeId, instance, control, highlighted, colour), { Answer (highlighted, 0); return Answer (colour, 0); })              \
    TYPE (134, int32_t, SetControlHighlight,                                                                                     \
        (uint32_t typeId, int32_t instance, int32_t control, int16_t highlighted, int16_t colour),                              \
        (typeId, instance, control, highlighted, colour), { return 0; })                                                        \
    TYPE (135, int32_t, SetControlValueInternal, (uint32_t typeId, int32_t instance, int32_t control, int32_t value),            \
        (typeId, instance, control, value), { return 0; })                                                                      \
    TYPE (136, int32_t, AddToControlValueInternal, (uint32_t typeId, int32_t instance, int32_t control, int32_t delta),          \
        (typeId, instance, control, delta), { return 0; })                                                                      \
    TYPE (137, int32_t, GetControlAtPoint, (uint32_t typeId, int32_t instance, rtas::Point where, int32_t* control),             \
        (typeId, instance, where, control), { return 0; })                                                                      \
    TYPE (138, int32_t, GetControlDefaultValue, (uint32_t typeId, int32_t instance, int32_t control, int32_t* value),            \
        (typeId, instance, control, value), { return Answer (value, 0); })                                                      \
    TYPE (139, int32_t, Routine156,                                                                                              \
        (uint32_t typeId, int32_t instance, int32_t a, int32_t b, int32_t c, int32_t* out),                                     \
        (typeId, instance, a, b, c, out), { return kErrNotSupported; })                                                         \
    TYPE (140, int32_t, Routine59, (uint32_t typeId, int32_t instance, int32_t a, int32_t b, int16_t* out),                      \
        (typeId, instance, a, b, out), { return 0; })                                                                           \
    OP (141, int32_t, SetSharedValue, (int32_t a, int32_t value), (a, value), { sharedValue = value; return 0; })               \
    OP (142, int32_t, Routine123, (uint32_t a, int32_t b, int32_t c, rtas::SASPRegion* region), (a, b, c, region),              \
        { return 0; })                                                                                                          \
    OP (143, int32_t, Routine124, (uint32_t a, int32_t b, int32_t c, rtas::SASPRegion* region), (a, b, c, region),              \
        { return 0; })                                                                                                          \
    TYPE (144, int32_t, Routine130, (uint32_t typeId, int32_t instance, int32_t value), (typeId, instance, value),               \
        { return 0; })                                                                                                          \
    OP (145, int32_t, Lock, (), (), { return 0; })                                                                              \
    OP (146, bool, TryLock, (), (), { return false; })                                                                          \
    OP (147, int32_t, Unlock, (), (), { return 0; })                                                                            \
    OP (148, int32_t, YieldLock, (), (), { return YieldGroupLock(); })                                                          \
    OP (149, int32_t, SetRoutineBracketLevel, (int32_t level), (level), { return StoreRoutineBracketLevel (level); })           \
    TYPE (150, int32_t, SetPlugInSpec, (uint32_t typeId, int32_t instance, rtas::SFicPlugInSpec* spec),                          \
        (typeId, instance, spec), { return 0; })                                                                                \
    TYPE (151, int32_t, GetPlugInSpec, (uint32_t typeId, int32_t instance, rtas::SFicPlugInSpec* spec),                          \
        (typeId, instance, spec), { return 0; })                                                                                \
    TYPE (152, int32_t, Routine141,                                                                                              \
        (uint32_t typeId, int32_t instance, rtas::SFicPlugInSpec* spec, int32_t value, int32_t* out),                           \
        (typeId, instance, spec, value, out), { return 0; })                                                                    \
    TYPE (153, int32_t, Routine142,                                                                                              \
        (uint32_t typeId, int32_t instance, rtas::SFicPlugInSpec* spec, int32_t value, int32_t* out),                           \
        (typeId, instance, spec, value, out), { return 0; })                                                                    \
    TYPE (154, int32_t, Routine143, (uint32_t typeId, int32_t instance, int32_t value, uint8_t flag),                            \
        (typeId, instance, value, flag), { return 0; })                                                                         \
    TYPE (155, int32_t, Routine151, (uint32_t typeId, int32_t instance, int32_t a, int32_t b), (typeId, instance, a, b),         \
        { return 0; })                                                                                                          \
    TYPE (156, int32_t, Routine152, (uint32_t typeId, int32_t instance, int32_t a, int32_t* out),                                \
        (typeId, instance, a, out), { return 0; })                                                                              \
    TYPE (157, int32_t, Routine153, (uint32_t typeId, int32_t instance, int32_t* out), (typeId, instance, out),                  \
        { return 0; })                                                                                                          \
    TYPE (158, int32_t, Routine154, (uint32_t typeId, int32_t instance, int32_t a, int32_t b), (typeId, instance, a, b),         \
        { return 0; })                                                                                                          \
    TYPE (159, int32_t, Routine155, (uint32_t typeId, int32_t instance, int32_t a, int32_t* out),                                \
        (typeId, instance, a, out), { return 0; })                                                                              \
    TYPE (160, int32_t, Routine157, (uint32_t typeId, int32_t instance, int32_t value, uint8_t flag),                            \
        (typeId, instance, value, flag), { return 0; })                                                                         \
    TYPE (161, int32_t, GetStemInfoCount, (uint32_t typeId, int32_t instance, int32_t* count), (typeId, instance, count),        \
        { return kErrNotHandled; })                                                                                             \
    TYPE (162, int32_t, GetStemInfo, (uint32_t typeId, int32_t instance, int32_t stem, rtas::SFicPlugInStemInfo* info),          \
        (typeId, instance, stem, info), { return kErrNotHandled; })                                                             \
    TYPE (163, int32_t, Routine168, (uint32_t typeId, int32_t instance, void* data), (typeId, instance, data),                   \
        { return kErrNotHandled; })                                                                                             \
    TYPE (164, int32_t, Routine169, (uint32_t typeId, int32_t instance, rtas::SFileList* in, rtas::SFileList* out),              \
        (typeId, instance, in, out), { return kErrNotHandled; })                                                                \
    TYPE (165, int32_t, Routine170, (uint32_t typeId, int32_t instance, rtas::SFileList* in, rtas::SFileList* out, uint8_t flag), \
        (typeId, instance, in, out, flag), { return kErrNotHandled; })                                                          \
    TYPE (166, int32_t, Routine173, (uint32_t typeId, int32_t instance), (typeId, instance), { return kErrNotHandled; })         \
    TYPE (167, int32_t, GetUnknown, (uint32_t typeId, int32_t instance, rtas::IACFUnknown** unknown),                            \
        (typeId, instance, unknown), { return Answer (unknown, nullptr); })                                                     \
    OP (168, int32_t, GetTimeCodeWord1, (), (), { return timeCodeWord1; })                                                      \
    OP (169, int32_t, GetTimeCodeWord2, (), (), { return timeCodeWord2; })                                                      \
    OP (170, int32_t, GetSampleRate, (), (), { return sampleRate; })
