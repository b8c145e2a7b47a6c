/*
 * Answers lookups on a registered plug-in's description: the context length a component needs, its
 * property values and an effect's creation procedures.
 */
#include "hosts/aax/AaxPlugInDescription.h"

#include <algorithm>

namespace orq::aaxhost
{
int DescribedComponent::fieldCount() const
{
    int count = 0;
    // Keeps the highest index plus one: fields 0, 2 and 5 give 6, and no fields give 0.
    const auto cover = [&count] (AAX_CFieldIndex field) { count = std::max (count, int (field) + 1); };
    for (auto field : audioInputs)   cover (field);
    for (auto field : audioOutputs)  cover (field);
    for (auto field : bufferLengths) cover (field);
    for (auto& port : dataInPorts)   cover (port.field);
    for (auto& data : privateData)   cover (data.field);
    return count;
}

AAX_CPropertyValue DescribedComponent::property (AAX_CPropertyID id, AAX_CPropertyValue fallback) const
{
    const auto found = properties.find (id);
    return found != properties.end() ? found->second : fallback;
}

AAX_CCreateObjectProc DescribedEffect::creator (AAX_CTypeID kind) const
{
    const auto found = procedures.find (kind);
    // Procedures are stored as untyped addresses by kind. An unknown kind gives null.
    return found != procedures.end() ? reinterpret_cast<AAX_CCreateObjectProc> (found->second) : nullptr;
}
} // namespace orq::aaxhost
