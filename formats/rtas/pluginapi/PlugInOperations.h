#pragma once

// The virtual operations of CPlugIn after its deleting destructor (slot 0),
// in declaration order, with the base's answer for each.  Operations whose
// purpose the host's use does not show are named after their slot.
//
// OP (slot, result, name, (parameters), answer)
//
// Out pointers are written only when they are not null.

#define ORQ_RTAS_PLUGIN_OPERATIONS(OP)                                                                        \
    OP (1, rtas::SPlugInSpecifier*, GetSpecifier, (rtas::SPlugInSpecifier* out), { return CopySpecifier (out); }) \
    OP (2, int32_t, GetNumInputs, (), { return int32_t (inputs.GetCount()); })                               \
    OP (3, int32_t, SetNumInputs, (int32_t count), { return ChangeNumPorts (PortDirection::input, count); })  \
    OP (4, rtas::CPlugInPort*, GetInput, (int32_t index), { return PortOrDefault (inputs, index); })          \
    OP (5, int32_t, GetNumOutputs, (), { return int32_t (outputs.GetCount()); })                             \
    OP (6, int32_t, SetNumOutputs, (int32_t count), { return ChangeNumPorts (PortDirection::output, count); }) \
    OP (7, rtas::CPlugInPort*, GetOutput, (int32_t index), { return PortOrDefault (outputs, index); })        \
    OP (8, int32_t, GetNumControls, (), { return int32_t (controls.GetCount()); })                           \
    OP (9, rtas::CSNPlugInControl*, GetControl, (int32_t index), { return ControlOrDefault (index); })        \
    OP (10, rtas::CPlugInUserInterface*, GetUserInterface, (), { return UserInterfaceOrDefault(); })           \
    OP (11, int32_t, Operation11, (), { return 0; })                                                          \
    OP (12, int32_t, Operation12, (int32_t), { return 0; })                                                   \
    OP (13, void, Operation13, (int32_t, char* text), { ClearText (text); })                                 \
    OP (14, void, Operation14, (int32_t, int32_t* out), { Answer (out, 0); })                                 \
    OP (15, int32_t, Operation15, (int32_t), { return 0; })                                                   \
    OP (16, int32_t, Operation16, (int32_t, int32_t), { return 0; })                                          \
    OP (17, bool, Operation17, (), { return false; })                                                         \
    OP (18, void, Operation18, (), {})                                                                        \
    OP (19, void, Operation19, (int32_t, int32_t, int32_t), {})                                               \
    OP (20, void, Operation20, (int32_t), {})                                                                 \
    OP (21, void, Operation21, (int32_t, int32_t, int32_t), {})                                               \
    OP (22, void, Operation22, (), {})                                                                        \
    OP (23, void, Operation23, (int32_t, int32_t), {})                                                        \
    OP (24, int32_t, Operation24, (), { return 0; })                                                          \
    OP (25, int32_t, Operation25, (int32_t, int32_t), { return kErrUnsupported; })                           \
    OP (26, bool, Operation26, (int32_t), { return false; })                                                  \
    OP (27, int32_t, Operation27, (int32_t, int32_t), { return kErrUnsupported; })                           \
    OP (28, bool, Operation28, (int32_t), { return false; })                                                  \
    OP (29, int32_t, Operation29, (), { return kErrUnsupported; })                                           \
    OP (30, int32_t, Operation30, (int32_t, int32_t), { return kErrUnsupported; })                           \
    OP (31, int32_t, Operation31, (int32_t, int32_t second), { return second; })                              \
    OP (32, int32_t, Operation32, (int32_t), { return kErrUnsupported; })                                    \
    OP (33, int32_t, Operation33, (int32_t), { return kErrUnsupported; })                                    \
    OP (34, int32_t, Operation34, (int32_t), { return kErrUnsupported; })                                    \
    OP (35, void, Operation35, (int32_t, char* text), { ClearText (text); })                                 \
    OP (36, int32_t, Operation36, (), { return 0; })                                                          \
    OP (37, int32_t, Operation37, (), { return 0; })                                                          \
    OP (38, int32_t, Operation38, (), { return 0; })                                                          \
    OP (39, int32_t, Operation39, (), { return 0; })                                                          \
    OP (40, void, Operation40, (), {})                                                                        \
    OP (41, int32_t, Operation41, (), { return 0; })                                                          \
    OP (42, uint32_t, Operation42, (int32_t), { return orq::fourCC ("    "); })                              \
    OP (43, void, Operation43, (int32_t, char* text), { ClearText (text); })                                 \
    OP (44, int32_t, Operation44, (int32_t), { return 0; })                                                   \
    OP (45, int32_t, Operation45, (int32_t, int32_t), { return kErrWrongManufacturer; })                         \
    OP (46, int32_t, Operation46, (int32_t, int32_t), { return kErrWrongManufacturer; })                         \
    OP (47, bool, Operation47, (int32_t), { return false; })                                                  \
    OP (48, int32_t, Operation48, (int32_t), { return 0; })                                                   \
    OP (49, int32_t, Operation49, (int32_t), { return 0; })                                                   \
    OP (50, int32_t, Operation50, (int32_t), { return 0; })                                                   \
    OP (51, int32_t, Operation51, (int32_t, int32_t), { return 0; })                                          \
    OP (52, int32_t, Operation52, (int32_t), { return 0; })                                                   \
    OP (53, int32_t, Operation53, (int32_t), { return 0; })                                                   \
    OP (54, int32_t, Operation54, (int32_t), { return 0; })                                                   \
    OP (55, void, PublishPlugInDescription, (), { PublishDescription(); })                                    \
    OP (56, void, PublishBracket, (bool begin), { PublishBracketWord (begin); })                              \
    OP (57, int32_t, Operation57, (int32_t, int32_t, int32_t* out), { return Answer (out, 0); })             \
    OP (58, int32_t, Operation58, (int32_t, int32_t, int32_t* out), { return Answer (out, 0); })             \
    OP (59, int32_t, Operation59, (int32_t), { return 0; })                                                   \
    OP (60, int32_t, ClearSpecifierOfSpec, (rtas::SFicPlugInSpec* spec), { return ClearSpecifierWords (spec); }) \
    OP (61, int32_t, Operation61, (int32_t* out), { Answer (out, 0); return kErrNoHostService; })               \
    OP (62, rtas::CPlugInPort*, GetDefaultPort, (), { return TypeDefaultPort(); })                             \
    OP (63, rtas::CSNPlugInControl*, GetDefaultControl, (), { return TypeDefaultControl(); })                  \
    OP (64, rtas::CPlugInUserInterface*, GetDefaultUserInterface, (), { return TypeDefaultUserInterface(); })   \
    OP (65, bool, CanChangeNumInputs, (), { return false; })                                                  \
    OP (66, rtas::CPlugInPort*, NewInput, (int32_t number), { return MakePort (PortDirection::input, number); }) \
    OP (67, bool, CanChangeNumOutputs, (), { return false; })                                                 \
    OP (68, rtas::CPlugInPort*, NewOutput, (int32_t number), { return MakePort (PortDirection::output, number); })
