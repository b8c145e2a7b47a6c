#pragma once

#include "formats/aax/AAX_IParameter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AAX_IAutomationDelegate;

// The effect's parameters, owned, in the order of addition and by identifier.
class AAX_CParameterRegistry
{
public:
    AAX_CParameterRegistry() = default;
    ~AAX_CParameterRegistry();

    AAX_CParameterRegistry (const AAX_CParameterRegistry&) = delete;
    AAX_CParameterRegistry& operator= (const AAX_CParameterRegistry&) = delete;

    // The host's automation, given to every parameter added from now on;
    // not owned.
    void SetAutomationDelegate (AAX_IAutomationDelegate* delegate) noexcept { automationDelegate = delegate; }
    AAX_IAutomationDelegate* GetAutomationDelegate() const noexcept { return automationDelegate; }

    // Takes the parameter over, unless one with its identifier is already
    // registered: then nothing happens, the caller keeps it and gets false.
    bool AddParameter (AAX_IParameter* parameter);

    // Exact match of the identifier; null for none (and for a null identifier).
    AAX_IParameter* FindParameter (AAX_CParamID identifier) const;
    // Position in the order of addition; -1 for none.
    int32_t IndexOfParameter (AAX_CParamID identifier) const;
    AAX_IParameter* ParameterAt (int32_t index) const;
    int32_t NumParameters() const noexcept { return static_cast<int32_t> (parameters.size()); }

    // Deletes every parameter, in the order of addition.
    void RemoveAllParameters();

private:
    AAX_IAutomationDelegate* automationDelegate = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> parameters;
    std::map<std::string, AAX_IParameter*> parametersByIdentifier;
};
