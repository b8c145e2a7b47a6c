#pragma once

// The routines' functors: one group operation and its arguments, called on
// the plug-in group at the moment the dispatch runs it.

#include "formats/rtas/process/CProcessGroupInterface.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/base/RoutineBoundary.h"

#include <cstdint>
#include <tuple>
#include <utility>

namespace rtas
{
// A group operation with its arguments.  Without a plug-in group the call
// answers kErrNoHostService and reaches nothing.
template <typename... Arguments>
struct SArgGroupFunc final : SGenFuncRetLong
{
    using Operation = int32_t (CProcessGroupInterface::*) (Arguments...);

    explicit SArgGroupFunc (Operation groupOperation, Arguments... values)
        : operation (groupOperation), arguments (values...)
    {
    }

    int32_t operator()() override
    {
        auto* group = PlugInGroupInstance();
        if (group == nullptr)
            return kErrNoHostService;

        return std::apply ([this, group] (Arguments... values) { return (group->*operation) (values...); },
                           arguments);
    }

    Operation operation;
    std::tuple<Arguments...> arguments;
};

using S0ArgGroupFunc = SArgGroupFunc<>;
template <typename A1> using S1ArgGroupFunc = SArgGroupFunc<A1>;
template <typename A1, typename A2> using S2ArgGroupFunc = SArgGroupFunc<A1, A2>;
template <typename A1, typename A2, typename A3> using S3ArgGroupFunc = SArgGroupFunc<A1, A2, A3>;
template <typename A1, typename A2, typename A3, typename A4> using S4ArgGroupFunc = SArgGroupFunc<A1, A2, A3, A4>;
template <typename A1, typename A2, typename A3, typename A4, typename A5>
using S5ArgGroupFunc = SArgGroupFunc<A1, A2, A3, A4, A5>;
template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6>
using S6ArgGroupFunc = SArgGroupFunc<A1, A2, A3, A4, A5, A6>;

//==============================================================================
// Whether a routine asks for the group lock, decided when it runs.
enum class BracketRule
{
    always,         // every routine but the five below
    levelAbove98,   // selectors 0 and 47
    levelAbove99    // selectors 75, 105 and 144
};

inline uint8_t BracketFlag (BracketRule rule) noexcept
{
    switch (rule)
    {
        case BracketRule::levelAbove98: return RoutineBracketLevel() > 98 ? 1 : 0;
        case BracketRule::levelAbove99: return RoutineBracketLevel() > 99 ? 1 : 0;
        case BracketRule::always:       break;
    }
    return 1;
}

inline constexpr uint8_t kGuarded = 1;
inline constexpr uint8_t kUnguarded = 0;

// Packs the operation and its arguments into a functor and dispatches it to
// the plug-in group.
template <typename... Arguments>
int32_t RunGroupOperation (uint8_t guard, BracketRule rule, int32_t (CProcessGroupInterface::*operation) (Arguments...),
                           std::common_type_t<Arguments>... values) noexcept
{
    SArgGroupFunc<Arguments...> functor (operation, values...);
    return DispatchRoutine (functor, guard, BracketFlag (rule), PlugInGroupInstance());
}

//==============================================================================
// How a routine argument travels: the slot the host passes it in, and what
// the group operation receives from that slot.
namespace routinearg
{
    template <typename T>
    struct Same
    {
        using Slot = T;
        using Value = T;
        static Value narrow (Slot slot) noexcept { return slot; }
    };

    using TypeId = Same<uint32_t>;   // T u32
    using Index = Same<int32_t>;     // I s32
    using S32 = Same<int32_t>;
    using U32 = Same<uint32_t>;
    using Text = Same<uint8_t*>;     // length-prefixed characters
    template <typename T> using Ptr = Same<T*>;

    // The low 16 bits of the slot, signed.
    struct S16
    {
        using Slot = int32_t;
        using Value = int16_t;
        static Value narrow (Slot slot) noexcept { return int16_t (uint16_t (uint32_t (slot) & 0xFFFF)); }
    };

    // The low 8 bits of the slot.
    struct Byte
    {
        using Slot = uint32_t;
        using Value = uint8_t;
        static Value narrow (Slot slot) noexcept { return uint8_t (slot & 0xFF); }
    };

    // 1 for any non-zero value.
    struct Flag
    {
        using Slot = int32_t;
        using Value = uint8_t;
        static Value narrow (Slot slot) noexcept { return slot != 0 ? 1 : 0; }
    };
} // namespace routinearg

// The argument list of a routine, as routinearg types.
template <typename... Arguments>
struct RoutineArguments
{
};

// The routine of a selector that reaches a group operation directly: the
// host calls it with the slots of its arguments.
template <auto Operation, uint8_t Guard, BracketRule Rule, typename Arguments>
struct GroupRoutine;

template <auto Operation, uint8_t Guard, BracketRule Rule, typename... Arguments>
struct GroupRoutine<Operation, Guard, Rule, RoutineArguments<Arguments...>>
{
    static int32_t ORQ_STDCALL routine (typename Arguments::Slot... slots)
    {
        return RunGroupOperation<typename Arguments::Value...> (Guard, Rule, Operation, Arguments::narrow (slots)...);
    }
};

// The routine of a selector that does nothing and answers 0.
template <typename... Slots>
int32_t ORQ_STDCALL NothingRoutine (Slots...)
{
    return 0;
}
} // namespace rtas
