#pragma once

#include "formats/aax/AAX_Description.h"

#include <map>
#include <string>
#include <vector>

namespace orq::aaxhost
{
// What a plug-in described to the host when it registered, as the host keeps
// it: enough to create, run and show its effects.

// One component (processing layout) of an effect: the fields of its
// processing context and its processing callback.
struct DescribedComponent
{
    struct DataPort
    {
        AAX_CFieldIndex field;
        uint32_t size;
        int32_t type;
    };

    struct PrivateData
    {
        AAX_CFieldIndex field;
        int32_t size;
        int32_t options;
    };

    std::vector<AAX_CFieldIndex> audioInputs, audioOutputs, bufferLengths;
    std::vector<DataPort> dataInPorts;
    std::vector<PrivateData> privateData;
    AAX_CProcessProc processProc = nullptr;
    bool hasProperties = false;
    std::map<AAX_CPropertyID, AAX_CPropertyValue> properties;

    // One past the highest field index described (the context's length).
    int fieldCount() const;
    // A property's value, or fallback when it was not given.
    AAX_CPropertyValue property (AAX_CPropertyID id, AAX_CPropertyValue fallback = 0) const;
};

struct DescribedEffect
{
    std::string identifier;
    std::vector<std::string> names;
    std::vector<uint32_t> categories;
    std::map<AAX_CTypeID, void*> procedures;   // by AddProcPtr kind
    std::vector<DescribedComponent> components;

    // The creation procedure of that kind, or null.
    AAX_CCreateObjectProc creator (AAX_CTypeID kind) const;
};

struct PlugInDescription
{
    std::string manufacturer;
    std::vector<std::string> packageNames;
    uint32_t packageVersion = 0;
    std::vector<DescribedEffect> effects;
};
} // namespace orq::aaxhost
