/*
 * Owns the effect's parameters, indexed twice. A vector of unique_ptr holds them in the order of
 * addition, and a map from a copy of each identifier to the same raw pointer serves lookups by
 * name. AddParameter fills both and hands each parameter the delegate held at that moment.
 * RemoveAllParameters, also run by the destructor, empties both.
 */
#include "formats/aax/AAX_CParameterRegistry.h"

#include <cstring>

AAX_CParameterRegistry::~AAX_CParameterRegistry()
{
    RemoveAllParameters();
}

bool AAX_CParameterRegistry::AddParameter (AAX_IParameter* parameter)
{
    // A null identifier cannot become a std::string map key, so it is refused just like a
    // duplicate.
    if (parameter == nullptr || parameter->GetIdentifier() == nullptr)
        return false;

    const std::string identifier = parameter->GetIdentifier();
    if (parametersByIdentifier.count (identifier) != 0)
        return false;

    // Room first, so that a failed allocation leaves the parameter with the caller.
    parameters.reserve (parameters.size() + 1);
    // If this insertion throws, the vector has not yet taken ownership.
    parametersByIdentifier.emplace (identifier, parameter);
    parameters.emplace_back (parameter);
    // Parameters added before SetAutomationDelegate keep the null delegate given here.
    parameter->AttachAutomationDelegate (automationDelegate);
    return true;
}

AAX_IParameter* AAX_CParameterRegistry::FindParameter (AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return nullptr;
    const auto found = parametersByIdentifier.find (identifier);
    return found != parametersByIdentifier.end() ? found->second : nullptr;
}

int32_t AAX_CParameterRegistry::IndexOfParameter (AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return -1;
    for (size_t i = 0; i < parameters.size(); ++i)
        if (std::strcmp (parameters[i]->GetIdentifier(), identifier) == 0)
            return static_cast<int32_t> (i);
    return -1;
}

AAX_IParameter* AAX_CParameterRegistry::ParameterAt (int32_t index) const
{
    if (index < 0 || index >= NumParameters())
        return nullptr;
    return parameters[static_cast<size_t> (index)].get();
}

void AAX_CParameterRegistry::RemoveAllParameters()
{
    // Deleted one by one in order, each leaving the host's automation as it goes.
    for (auto& parameter : parameters)
        parameter.reset();
    parameters.clear();
    parametersByIdentifier.clear();
}
