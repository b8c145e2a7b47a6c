/*
 * Lists the user-interface operations once as a table. The class expands the table into virtual
 * declarations and the .cpp expands it into definitions, so each entry's signature and base answer
 * change in a single place. Most base answers are kErrUnsupported; operation 4 answers 0, 13
 * answers false and 14 does nothing. Entries that take out pointers clear them through ClearOut.
 * CDefaultPlugInUserInterface replaces nine of these answers with kErrNoHostService.
 */
#pragma once

#include "formats/rtas/host/ErrorCodes.h"

#include <cstdint>

namespace rtas
{
class CPlugIn;

// The virtual operations of CPlugInUserInterface after its deleting
// destructor, in declaration order, with the base's answer for each.
// OP (slot, result, name, (parameters), answer)
#define ORQ_RTAS_PLUGIN_USER_INTERFACE_OPERATIONS(OP)                                                      \
    OP (1, int32_t, Operation1, (), { return kErrUnsupported; })                                           \
    OP (2, int32_t, Operation2, (int32_t, uint8_t* out), { return ClearOut (out, kErrUnsupported); })      \
    OP (3, int32_t, Operation3, (), { return kErrUnsupported; })                                           \
    OP (4, int32_t, Operation4, (), { return 0; })                                                         \
    OP (5, int32_t, Operation5, (), { return kErrUnsupported; })                                           \
    OP (6, int32_t, Operation6, (), { return kErrUnsupported; })                                           \
    OP (7, int32_t, Operation7, (), { return kErrUnsupported; })                                           \
    OP (8, int32_t, Operation8, (), { return kErrUnsupported; })                                           \
    OP (9, int32_t, Operation9, (), { return kErrUnsupported; })                                           \
    OP (10, int32_t, Operation10, (), { return kErrUnsupported; })                                         \
    OP (11, int32_t, Operation11, (), { return kErrUnsupported; })                                         \
    OP (12, int32_t, Operation12, (), { return kErrUnsupported; })                                         \
    OP (13, bool, Operation13, (), { return false; })                                                      \
    OP (14, void, Operation14, (), {})                                                                     \
    OP (15, int32_t, Operation15, (int32_t, uint8_t* flag, int32_t* value),                                \
        { ClearOut (flag, 0); return ClearOut (value, kErrUnsupported); })                                 \
    OP (16, int32_t, Operation16, (), { return kErrUnsupported; })

// The user interface of a plug-in of the older API.
class CPlugInUserInterface
{
public:
    // The owner is stored as given, and none of the base operations use it.
    explicit CPlugInUserInterface (CPlugIn* plugIn) noexcept : owner (plugIn) {}
    virtual ~CPlugInUserInterface() = default;

    CPlugInUserInterface (const CPlugInUserInterface&) = delete;
    CPlugInUserInterface& operator= (const CPlugInUserInterface&) = delete;

// Each table entry becomes one virtual declaration, so the virtuals are declared in the table's
// order.
#define ORQ_RTAS_DECLARE_USER_INTERFACE_OPERATION(slot, result, name, parameters, answer) virtual result name parameters;
    ORQ_RTAS_PLUGIN_USER_INTERFACE_OPERATIONS (ORQ_RTAS_DECLARE_USER_INTERFACE_OPERATION)
#undef ORQ_RTAS_DECLARE_USER_INTERFACE_OPERATION

    CPlugIn* GetOwner() const noexcept { return owner; }

protected:
    // Lets an answer clear an optional out value and return its code in one expression.
    // Operation15 calls it twice and returns only the second result.
    template <typename Value>
    static int32_t ClearOut (Value* out, int32_t result) noexcept
    {
        if (out != nullptr)
            *out = 0;
        return result;
    }

private:
    CPlugIn* owner;
};

// The user interface a type answers for a plug-in that has none.
class CDefaultPlugInUserInterface : public CPlugInUserInterface
{
public:
    using CPlugInUserInterface::CPlugInUserInterface;

    // Only operations 1 to 3 and 5 to 10 are overridden. Operation4 still answers 0, and 11 to 16
    // keep the base answers.
    int32_t Operation1() override { return kErrNoHostService; }
    // The out byte is still zeroed before the failure code is returned.
    int32_t Operation2 (int32_t, uint8_t* out) override { return ClearOut (out, kErrNoHostService); }
    int32_t Operation3() override { return kErrNoHostService; }
    int32_t Operation5() override { return kErrNoHostService; }
    int32_t Operation6() override { return kErrNoHostService; }
    int32_t Operation7() override { return kErrNoHostService; }
    int32_t Operation8() override { return kErrNoHostService; }
    int32_t Operation9() override { return kErrNoHostService; }
    int32_t Operation10() override { return kErrNoHostService; }
};
} // namespace rtas
