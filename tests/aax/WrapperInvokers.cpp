/*
 * Builds one Invoker for every operation of the nine host-interface wrappers by expanding each
 * wrapper's operation table with ORQ_INVOKER. Each table calls its argument once per operation,
 * passing slot, result, name, parameters, arguments, path and answer. ORQ_INVOKER keeps only slot
 * and name, and lets invokers::invoke derive the argument and result handling from the
 * member-function type.
 */
#include "tests/aax/WrapperInvokers.h"

using orq::aaxhost::AaxHostState;

// One Invoker per row of a wrapper's table; Target, Access and wrapperName
// come from ORQ_ADD_INVOKERS.
#define ORQ_INVOKER(slot, result, name, parameters, arguments, via, answer)                      \
    list.push_back ({ wrapperName, slot, #name,                                                   \
                      [] (Wrappers& target, Wrappers& from, const AaxHostState& state) {          \
                          return invokers::invoke<Target> (Access::of (target), &Target::name, from, state); \
                      } });

// Each expansion opens its own block, so Target, Access and wrapperName are scoped to one wrapper.
// The member expression sits in a static function of a local struct because the lambda in
// ORQ_INVOKER has to stay captureless to convert to Invoker's plain function pointer.
#define ORQ_ADD_INVOKERS(wrapper, interface, member, table)                    \
    {                                                                          \
        using Target = interface;                                              \
        struct Access                                                          \
        {                                                                      \
            static Target& of (Wrappers& w) { return member; }                 \
        };                                                                     \
        const char* wrapperName = wrapper;                                     \
        table (ORQ_INVOKER)                                                    \
    }

std::vector<Invoker> allInvokers()
{
    std::vector<Invoker> list;
    // The PropertyMap, EffectDescriptor and ComponentDescriptor rows dereference pointers made in
    // Wrappers, so they need all three objects to have been made.
    ORQ_ADD_INVOKERS ("HostServices", AAX_IHostServices, w.hostServices, AAX_HOST_SERVICES_OPERATIONS)
    ORQ_ADD_INVOKERS ("AutomationDelegate", AAX_IAutomationDelegate, w.automation, AAX_AUTOMATION_DELEGATE_OPERATIONS)
    ORQ_ADD_INVOKERS ("Controller", AAX_IController, w.controller, AAX_CONTROLLER_OPERATIONS)
    ORQ_ADD_INVOKERS ("Transport", AAX_ITransport, w.transport, AAX_TRANSPORT_OPERATIONS)
    ORQ_ADD_INVOKERS ("ViewContainer", AAX_IViewContainer, w.viewContainer, AAX_VIEW_CONTAINER_OPERATIONS)
    ORQ_ADD_INVOKERS ("PropertyMap", AAX_IPropertyMap, *w.propertyMap, AAX_PROPERTY_MAP_OPERATIONS)
    ORQ_ADD_INVOKERS ("Collection", AAX_ICollection, w.collection, AAX_COLLECTION_OPERATIONS)
    ORQ_ADD_INVOKERS ("EffectDescriptor", AAX_IEffectDescriptor, *w.effect, AAX_EFFECT_DESCRIPTOR_OPERATIONS)
    ORQ_ADD_INVOKERS ("ComponentDescriptor", AAX_IComponentDescriptor, *w.component, AAX_COMPONENT_DESCRIPTOR_OPERATIONS)
    return list;
}
