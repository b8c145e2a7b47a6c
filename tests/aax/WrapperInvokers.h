/*
 * Gives tests one uniform way to call every wrapper operation. An Invoker holds the wrapper's
 * name, slot and operation name, plus a function that calls the operation on one Wrappers set
 * using arguments drawn from another. invokers::invoke unpacks the member-function type, and
 * makeArgument builds a fixed argument for each parameter position. After the call, the Outcome
 * pairs the described result with the description the host state should have recorded for each
 * argument. Wrapper arguments are described by the host object behind them, since that is what the
 * host receives.
 */
#pragma once

// Calls any operation of the nine host-interface wrappers with made-up
// arguments, and says how the host should have recorded them.
#include "formats/aax/AAX_HostObjects.h"
#include "formats/aax/AAX_VAutomationDelegate.h"
#include "formats/aax/AAX_VCollection.h"
#include "formats/aax/AAX_VController.h"
#include "formats/aax/AAX_VHostServices.h"
#include "formats/aax/AAX_VTransport.h"
#include "formats/aax/AAX_VViewContainer.h"
#include "hosts/aax/AaxHostState.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// One of each wrapper, built over a host root and a view object (either may be null).
struct Wrappers
{
    // collection is declared before the three pointers, so it is built first and can make the
    // property map, effect and component; making the component needs effect to be non-null.
    Wrappers (IACFUnknown* root, IACFUnknown* viewObject)
        : hostServices (root), automation (root), controller (root), transport (root),
          viewContainer (viewObject), collection (root),
          propertyMap (collection.NewPropertyMap()),
          effect (collection.NewDescriptor()),
          component (effect->NewComponentDescriptor())
    {
    }

    AAX_VHostServices hostServices;
    AAX_VAutomationDelegate automation;
    AAX_VController controller;
    AAX_VTransport transport;
    AAX_VViewContainer viewContainer;
    AAX_VCollection collection;
    AAX_IPropertyMap* propertyMap;
    AAX_IEffectDescriptor* effect;
    AAX_IComponentDescriptor* component;
};

struct Outcome
{
    std::string result;                       // "17", "true", "object", "null", ...
    // One entry per parameter, in order, rendered by AaxHostState::describe as the argument the
    // host should have received.
    std::vector<std::string> expectedArguments;
};

namespace invokers
{
// Reference parameters are stored as reference_wrapper, so the argument tuple can hold them and
// still pass a reference into the call.
template <class P>
using Stored = std::conditional_t<std::is_reference_v<P>, std::reference_wrapper<std::remove_reference_t<P>>, P>;

// Eight 16-byte aligned blocks shared by every call, so a raw pointer at a given position is
// always the same address and its expected description stays stable; index must be below 8.
inline unsigned char* scratch (size_t index)
{
    alignas (16) static unsigned char storage[8][16] {};
    return storage[index];
}

template <class P>
Stored<P> makeArgument (Wrappers& from, size_t index)
{
    // Six texts, so a const char* parameter can appear only at positions 0 to 5.
    static const char* const texts[] { "first", "second", "third", "fourth", "fifth", "sixth" };
    // Wrapper-typed parameters come from the from set, and bool is always true. Other integers are
    // 100*(index+1)+7, for example 107 at position 0 and 307 at position 2, and floats are 0.25
    // plus the index. Each position therefore gets a distinct value, and swapped arguments show in
    // the record.
    if constexpr (std::is_same_v<P, AAX_IPropertyMap*>)
        return from.propertyMap;
    else if constexpr (std::is_same_v<P, const AAX_IPropertyMap&>)
        return std::cref (*from.propertyMap);
    else if constexpr (std::is_same_v<P, AAX_IComponentDescriptor*>)
        return from.component;
    else if constexpr (std::is_same_v<P, AAX_IEffectDescriptor*>)
        return from.effect;
    else if constexpr (std::is_same_v<P, bool>)
        return true;
    else if constexpr (std::is_integral_v<P>)
        return static_cast<P> (100 * (index + 1) + 7);
    else if constexpr (std::is_floating_point_v<P>)
        return static_cast<P> (0.25 + double (index));
    else if constexpr (std::is_same_v<P, const char*>)
        return texts[index];
    else
    {
        // Any remaining parameter type must be a pointer; it receives the scratch block for its
        // position.
        static_assert (std::is_pointer_v<P>);
        return reinterpret_cast<P> (scratch (index));
    }
}

// The host sees the host object behind a wrapper, not the wrapper.
template <class P>
std::string expectedDescription (const Stored<P>& argument, const orq::aaxhost::AaxHostState& state)
{
    // Wrapper pointers go through AAX_HostObjectOf for the matching wrapper class; the reference
    // case takes the address first.
    if constexpr (std::is_same_v<P, AAX_IPropertyMap*>)
        return state.describe (AAX_HostObjectOf<AAX_VPropertyMap> (argument));
    else if constexpr (std::is_same_v<P, const AAX_IPropertyMap&>)
        return state.describe (AAX_HostObjectOf<AAX_VPropertyMap> (&argument.get()));
    else if constexpr (std::is_same_v<P, AAX_IComponentDescriptor*>)
        return state.describe (AAX_HostObjectOf<AAX_VComponentDescriptor> (argument));
    else if constexpr (std::is_same_v<P, AAX_IEffectDescriptor*>)
        return state.describe (AAX_HostObjectOf<AAX_VEffectDescriptor> (argument));
    else
        return state.describe (argument);
}

template <class R>
std::string describeResult (R result)
{
    // bool is tested before the numeric case, which would render it as 1 or 0; for pointers, only
    // whether one came back is reported.
    if constexpr (std::is_same_v<R, bool>)
        return result ? "true" : "false";
    else if constexpr (std::is_pointer_v<R>)
        return result != nullptr ? "object" : "null";
    else
        return std::to_string (result);
}

template <class Interface, class R, class... P, size_t... I>
Outcome invokeWith (Interface& target, R (Interface::*operation) (P...), Wrappers& from,
                    const orq::aaxhost::AaxHostState& state, std::index_sequence<I...>)
{
    std::tuple<Stored<P>...> arguments { makeArgument<P> (from, I)... };
    // R must be a copyable non-void type, because the result is held and described after the call.
    const R result = (target.*operation) (std::get<I> (arguments)...);
    return { describeResult (result), { expectedDescription<P> (std::get<I> (arguments), state)... } };
}

template <class Interface, class R, class... P>
Outcome invoke (Interface& target, R (Interface::*operation) (P...), Wrappers& from,
                const orq::aaxhost::AaxHostState& state)
{
    // index_sequence_for gives each parameter its position, which feeds both makeArgument and
    // std::get.
    return invokeWith (target, operation, from, state, std::index_sequence_for<P...> {});
}
} // namespace invokers

// One wrapper operation, callable on any set of wrappers.
struct Invoker
{
    std::string wrapper;
    // The operation's slot as listed in the wrapper's table.
    int slot;
    std::string operation;
    // A plain function pointer, filled by a captureless lambda; it calls on target with arguments
    // made from argumentsFrom.
    Outcome (*call) (Wrappers& target, Wrappers& argumentsFrom, const orq::aaxhost::AaxHostState& state);
};

// Every operation of every wrapper, from the wrappers' own tables.
std::vector<Invoker> allInvokers();
