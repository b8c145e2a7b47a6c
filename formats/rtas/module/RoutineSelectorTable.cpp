/*
 * Builds the table from host selector to routine once, and hands out its entries. The selector
 * list expands three ways: GROUP entries become GroupRoutine instantiations that narrow the host's
 * slots and call a group operation, OWN entries take the hand-written routines here, and NOTHING
 * entries take a NothingRoutine with as many pointer-sized parameters as the list says.
 * Compile-time checks hold the list to 165 entries, 17 of them NOTHING, in strictly ascending
 * selector order below kNumRoutineSelectors. Every routine is stored under the one type
 * PlugInRoutine.
 */
#include "formats/rtas/module/RoutineSelectorTable.h"

#include "formats/rtas/module/RoutineFunctors.h"

#include <array>
#include <cstddef>
#include <utility>

namespace rtas
{
namespace
{
using Group = CProcessGroupInterface;
using namespace routinearg;

//==============================================================================
// The routines that do more than hand their arguments on.

// The type id and the instance index come first for the group.
int32_t ORQ_STDCALL Routine59 (int32_t a, uint32_t typeId, int32_t instance, int32_t d, int16_t* out)
{
    // The host passes a first, but the group takes the type id and instance first, so a moves to
    // third and d stays fourth.
    return RunGroupOperation<uint32_t, int32_t, int32_t, int32_t, int16_t*> (
        kUnguarded, BracketRule::always, &Group::Routine59, typeId, instance, a, d, out);
}

// Selectors 73 and 74 answer the operation's pointer, or null for any failure.
SFicTDMAutoElem** ORQ_STDCALL Routine73 (uint32_t typeId, int32_t instance, int32_t value)
{
    // Starts null, so an operation that does not write it still yields null.
    SFicTDMAutoElem** elements = nullptr;
    const auto result = RunGroupOperation<uint32_t, int32_t, int32_t, SFicTDMAutoElem***> (
        kUnguarded, BracketRule::always, &Group::GetTDMAutomationElementsInto, typeId, instance, value, &elements);
    return result == 0 ? elements : nullptr;
}

void* ORQ_STDCALL Routine74 (uint32_t typeId, int32_t instance, int32_t value)
{
    void* pointers = nullptr;
    const auto result = RunGroupOperation<uint32_t, int32_t, int32_t, void**> (
        kUnguarded, BracketRule::always, &Group::GetAutomationPointersInto, typeId, instance, value, &pointers);
    return result == 0 ? pointers : nullptr;
}

int32_t ORQ_STDCALL Routine90 (uint32_t typeId, int32_t instance, int32_t control, int32_t value, uint8_t* text,
                               int32_t maxLength)
{
    // The three values travel to the group as one record, passed by address; it lives only for
    // this call.
    const SControlSpecifier specifier { typeId, instance, control };
    return RunGroupOperation<const SControlSpecifier*, int32_t, uint8_t*, int32_t> (
        kGuarded, BracketRule::always, &Group::GetControlValueTextOf, &specifier, value, text, maxLength);
}

int32_t ORQ_STDCALL Routine96 (uint32_t typeId, int32_t instance, int32_t a, int32_t b, int32_t c, int16_t* out)
{
    // Each of the three becomes its low 16 bits, signed: 0x0001FFFF gives -1, 0x00010002 gives 2.
    const SParamSpecifier specifier { typeId, instance, S16::narrow (a), S16::narrow (b), S16::narrow (c) };
    return RunGroupOperation<const SParamSpecifier*, int16_t*> (kUnguarded, BracketRule::always, &Group::Routine96Of,
                                                                 &specifier, out);
}

int32_t ORQ_STDCALL Routine97 (uint32_t typeId, int32_t instance, int32_t a, int32_t b, int32_t c, int32_t d,
                               uint8_t* text)
{
    const SParamSpecifier specifier { typeId, instance, S16::narrow (a), S16::narrow (b), S16::narrow (c) };
    return RunGroupOperation<const SParamSpecifier*, int16_t, uint8_t*> (
        kUnguarded, BracketRule::always, &Group::Routine97Of, &specifier, S16::narrow (d), text);
}

// Reaches nothing; only clears the byte its fourth argument points at.
int32_t ORQ_STDCALL Routine98 (uintptr_t, uintptr_t, uintptr_t, uint8_t* flag, uintptr_t)
{
    // A null fourth argument is left alone; the answer is 0 either way.
    if (flag != nullptr)
        *flag = 0;
    return 0;
}

int32_t ORQ_STDCALL Routine121 (uint32_t typeId, int32_t instance, uint32_t kind, int32_t page, int32_t row,
                                int32_t column)
{
    const SProcessSpecifier specifier { typeId, instance };
    return RunGroupOperation<const SProcessSpecifier*, uint32_t, int16_t, int16_t, int16_t> (
        kUnguarded, BracketRule::always, &Group::GetPageEntryOf, &specifier, kind, S16::narrow (page),
        S16::narrow (row), S16::narrow (column));
}

int32_t ORQ_STDCALL Routine131 (uint32_t typeId, int32_t instance, int32_t control, uint8_t* name, int32_t maxLength,
                                uint32_t kind, int16_t* out)
{
    const SControlSpecifier specifier { typeId, instance, control };
    return RunGroupOperation<const SControlSpecifier*, uint8_t*, int32_t, uint32_t, int16_t*> (
        kUnguarded, BracketRule::always, &Group::GetControlNameOfLengthOf, &specifier, name, maxLength, kind, out);
}

// The fifth and third arguments make one record, the sixth and fourth another.
int32_t ORQ_STDCALL Routine138 (SFicPlugInSpec* spec, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    const SStemSpecifier first { d, b };
    const SStemSpecifier second { e, c };
    return RunGroupOperation<SFicPlugInSpec*, int32_t, const SStemSpecifier*, const SStemSpecifier*> (
        kUnguarded, BracketRule::always, &Group::FindTypeForStemsOf, spec, a, &first, &second);
}

//==============================================================================
template <size_t, typename Slot>
using SlotOf = Slot;

template <typename Indexes>
struct NothingWithArguments;

template <size_t... Index>
struct NothingWithArguments<std::index_sequence<Index...>>
{
    // One uintptr_t parameter per index: count 3 gives NothingRoutine<uintptr_t, uintptr_t,
    // uintptr_t>, so the listed number fixes the routine's parameter list.
    static constexpr auto routine = &NothingRoutine<SlotOf<Index, uintptr_t>...>;
};

template <typename Routine>
PlugInRoutine AsPlugInRoutine (Routine* routine) noexcept
{
    // Routines of every signature share the one table type; the host must call each through the
    // signature it was made with.
    return reinterpret_cast<PlugInRoutine> (routine);
}

// Strips the parentheses around a GROUP entry's argument list, so (TypeId, Index) becomes TypeId,
// Index inside RoutineArguments<...>.
#define ORQ_RTAS_UNPARENTHESISED(...) __VA_ARGS__

using RoutineTable = std::array<PlugInRoutine, kNumRoutineSelectors>;

RoutineTable MakeRoutineTable()
{
    // Value-initialised, so each selector the list leaves out stays null, which
    // GetRoutineDescriptor reports as unsupported.
    RoutineTable table {};

#define ORQ_RTAS_GROUP_ROUTINE(selector, operation, guard, rule, arguments)                                   \
    table[selector] = AsPlugInRoutine (                                                                        \
        &GroupRoutine<&Group::operation, guard, BracketRule::rule,                                             \
                      RoutineArguments<ORQ_RTAS_UNPARENTHESISED arguments>>::routine);
#define ORQ_RTAS_OWN_ROUTINE(selector, routine) table[selector] = AsPlugInRoutine (&routine);
#define ORQ_RTAS_NOTHING_ROUTINE(selector, count) \
    table[selector] = AsPlugInRoutine (NothingWithArguments<std::make_index_sequence<count>>::routine);

    ORQ_RTAS_ROUTINE_SELECTORS (ORQ_RTAS_GROUP_ROUTINE, ORQ_RTAS_OWN_ROUTINE, ORQ_RTAS_NOTHING_ROUTINE)

#undef ORQ_RTAS_GROUP_ROUTINE
#undef ORQ_RTAS_OWN_ROUTINE
#undef ORQ_RTAS_NOTHING_ROUTINE
    return table;
}

// The list in numbers: 165 routines, of which 18 reach nothing.
#define ORQ_RTAS_COUNT_ONE(...) +1
#define ORQ_RTAS_COUNT_NONE(...)
// Each counted entry expands to +1 after the 0; counting all three kinds gives every entry,
// counting only NOTHING gives 17. Adding or removing an entry means changing these numbers.
static_assert (0 ORQ_RTAS_ROUTINE_SELECTORS (ORQ_RTAS_COUNT_ONE, ORQ_RTAS_COUNT_ONE, ORQ_RTAS_COUNT_ONE) == 165);
static_assert (0 ORQ_RTAS_ROUTINE_SELECTORS (ORQ_RTAS_COUNT_NONE, ORQ_RTAS_COUNT_NONE, ORQ_RTAS_COUNT_ONE) == 17);
#undef ORQ_RTAS_COUNT_ONE
#undef ORQ_RTAS_COUNT_NONE

// Listed in ascending order, each selector once, all below 174.
constexpr bool SelectorsAscend()
{
    constexpr int selectors[] = {
#define ORQ_RTAS_SELECTOR_OF(selector, ...) selector,
        ORQ_RTAS_ROUTINE_SELECTORS (ORQ_RTAS_SELECTOR_OF, ORQ_RTAS_SELECTOR_OF, ORQ_RTAS_SELECTOR_OF)
#undef ORQ_RTAS_SELECTOR_OF
    };
    // A strict rise between neighbours rules out duplicates as well as disorder.
    for (size_t i = 1; i < std::size (selectors); ++i)
        if (selectors[i] <= selectors[i - 1])
            return false;
    // Since the list ascends, checking the last selector bounds them all.
    return selectors[std::size (selectors) - 1] < int (kNumRoutineSelectors);
}
static_assert (SelectorsAscend());
} // namespace

int32_t GetRoutineDescriptor (uint32_t selector, PlugInRoutine* routine) noexcept
{
    // Returns before the table is built, and *routine is not touched.
    if (routine == nullptr)
        return kErrNullArgument;

    // Built on the first call; C++ runs this initialisation once even when calls race.
    static const RoutineTable table = MakeRoutineTable();

    *routine = nullptr;
    // The unsigned selector cannot be negative, so one comparison bounds it; on failure *routine
    // stays null.
    if (selector >= kNumRoutineSelectors || table[selector] == nullptr)
        return kErrUnsupported;

    *routine = table[selector];
    return 0;
}
} // namespace rtas
