/*
 * Lists the control operations once as a table. The class expands the table into virtual
 * declarations and the .cpp expands it into definitions, so a slot's signature and base answer
 * change in one place. Most base answers are constants: operation 1 answers 3, operation 18
 * answers 1, and the plain getters answer 0. The name, text and out-value entries route to three
 * private helpers. CDefaultPlugInControl overrides six operations so that they answer kErrNoView.
 */
#pragma once

#include "formats/rtas/pluginapi/CSet.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/pluginapi/NameBuffer.h"

#include <cstdint>

namespace rtas
{
class CPlugIn;

// The virtual operations of CSNPlugInControl after its deleting destructor,
// in declaration order, with the base's answer for each.
// OP (slot, result, name, (parameters), answer)
#define ORQ_RTAS_SN_CONTROL_OPERATIONS(OP)                                                                 \
    OP (1, int32_t, Operation1, (), { return 3; })                                                         \
    OP (2, int32_t, Operation2, (), { return 0; })                                                         \
    OP (3, int32_t, Operation3, (), { return 0; })                                                         \
    OP (4, int32_t, Operation4, (int32_t), { return kErrUnsupported; })                                    \
    OP (5, int32_t, Operation5, (int32_t), { return kErrUnsupported; })                                    \
    OP (6, int32_t, Operation6, (int32_t), { return kErrUnsupported; })                                    \
    OP (7, int32_t, Operation7, (int32_t), { return kErrUnsupported; })                                    \
    OP (8, bool, Operation8, (), { return false; })                                                        \
    OP (9, int32_t, Operation9, (), { return kErrUnsupported; })                                           \
    OP (10, int32_t, Operation10, (), { return 0; })                                                       \
    OP (11, int32_t, Operation11, (), { return 0; })                                                       \
    OP (12, int32_t, Operation12, (), { return 0; })                                                       \
    OP (13, int32_t, Operation13, (), { return 0; })                                                       \
    OP (14, int32_t, GetNameOfControl, (rtas::NameBuffer& buffer), { return ChooseName (buffer); })       \
    OP (15, int32_t, Operation15, (rtas::NameBuffer& buffer, uint8_t* out), { return ChooseName (buffer, out); }) \
    OP (16, int32_t, Operation16, (int32_t, char* text), { return WriteText (text, "0"); })              \
    OP (17, int32_t, Operation17, (char* text), { return WriteText (text, ""); })                         \
    OP (18, int32_t, Operation18, (), { return 1; })                                                       \
    OP (19, int32_t, Operation19, (), { return 0; })                                                       \
    OP (20, int32_t, Operation20, (int32_t* first, int32_t* second), { return ClearOuts (first, second); }) \
    OP (21, int32_t, Operation21, (int32_t), { return kErrUnsupported; })                                  \
    OP (22, int32_t, Operation22, (int32_t), { return kErrUnsupported; })                                  \
    OP (23, int32_t, Operation23, (int32_t), { return kErrUnsupported; })

// A control of the older plug-in API: names of several lengths, registered
// in its plug-in's controls for its lifetime.
class CSNPlugInControl
{
public:
    // Adds the control to the owner's controls and announces it. The owner must not be null.
    explicit CSNPlugInControl (CPlugIn* owner);
    virtual ~CSNPlugInControl();

    CSNPlugInControl (const CSNPlugInControl&) = delete;
    CSNPlugInControl& operator= (const CSNPlugInControl&) = delete;

// Each table entry becomes one virtual declaration, so the virtuals are declared in the table's
// order.
#define ORQ_RTAS_DECLARE_SN_CONTROL_OPERATION(slot, result, name, parameters, answer) virtual result name parameters;
    ORQ_RTAS_SN_CONTROL_OPERATIONS (ORQ_RTAS_DECLARE_SN_CONTROL_OPERATION)
#undef ORQ_RTAS_DECLARE_SN_CONTROL_OPERATION

    // Takes ownership of a name made with new.
    void AddName (NameBuffer* name) { controlNames.Add (name); }

private:
    // out defaults to null, so slot 14 shares this helper with slot 15, which also clears a flag
    // byte.
    int32_t ChooseName (NameBuffer& buffer, uint8_t* out = nullptr) const noexcept;
    // Writes a short C text into the host's buffer. The buffer must have room for the value and
    // its terminator.
    static int32_t WriteText (char* text, const char* value) noexcept;
    // Shared by Operation20 so that both of its outs start from 0.
    static int32_t ClearOuts (int32_t* first, int32_t* second) noexcept;

    // Owned by the control and freed in its destructor.
    CSet<NameBuffer> controlNames;
    // Used by the destructor to leave the owner's controls, so the owner must still exist at that
    // point.
    CPlugIn* plugIn;
};

// The control a type answers for a plug-in that has none at an index.
class CDefaultPlugInControl : public CSNPlugInControl
{
public:
    using CSNPlugInControl::CSNPlugInControl;

    // Operation8, Operation22, Operation23 and the getters keep their base answers, so 22 and 23
    // still answer kErrUnsupported.
    int32_t Operation4 (int32_t) override { return kErrNoView; }
    int32_t Operation5 (int32_t) override { return kErrNoView; }
    int32_t Operation6 (int32_t) override { return kErrNoView; }
    int32_t Operation7 (int32_t) override { return kErrNoView; }
    int32_t Operation9() override { return kErrNoView; }
    int32_t Operation21 (int32_t) override { return kErrNoView; }
};
} // namespace rtas
