#pragma once

#include "formats/rtas/dsp/CDSPProcessType.h"
#include "platform/FourCC.h"

#include <cstdint>
#include <set>
#include <string>

namespace rtas
{
class CProcess;

// One effect type (a channel layout) of an effect plug-in: its identity,
// channel counts and stem formats, the properties the host asks before it
// makes an instance, and the factory of its instances.  It refuses chunks
// of another product.
class CEffectType : public CDSPProcessType
{
public:
    using InstanceFactory = CProcess* (*) ();

    static constexpr uint32_t kDefaultProductCode = orq::fourCC ("Tkw4");
    static constexpr uint32_t kDefaultPlugInTypeCode = orq::fourCC ("grID");
    static constexpr int32_t kEffectCategory = 3;

    // Property ids the type knows.
    static constexpr int32_t kSideChainInputProperty = 5;
    static constexpr int32_t kProperty21 = 21;
    static constexpr int32_t kStemFormatsProperty = 29;
    static constexpr int32_t kProperty32 = 32;
    static constexpr int32_t kAuxiliaryStemsProperty = 41;

    explicit CEffectType (uint32_t id);
    ~CEffectType() override;

    // Overrides of the process type's operations.
    int32_t HandleTypeEvent (int32_t instance, EventRecord* event) override;
    int32_t GetTypeName (int32_t maxLength, uint8_t* name) override;
    int32_t GetTypeID (uint32_t* id) override;
    int32_t GetStemFormats (int32_t instance, SFicPlugInStemFormats* formats) override;
    int32_t GetNumInputs (int32_t instance, int16_t* count) override;
    int32_t GetNumOutputs (int32_t instance, int16_t* count) override;
    int32_t FillChunk (int32_t instance, uint32_t chunkId, SFicPlugInChunk* chunk) override;
    int32_t ApplyChunk (int32_t instance, uint32_t chunkId, SFicPlugInChunk* chunk) override;
    int32_t CompareChunk (int32_t instance, SFicPlugInChunk* chunk, uint8_t* same) override;
    int32_t GetTypeProperty (int32_t property, int32_t* value) override;
    int32_t GetPageTableName (uint8_t* name) override;

    // A new instance from the factory; null without one.
    using CDSPProcessType::CreateInstance;
    CProcess* CreateInstance() override;

    // Inserts the property id; 41 (auxiliary stems) brings 30 with it.
    virtual void AddPropertyID (int32_t id);

    void SetTypeName (const char* name);
    void SetInstanceFactory (InstanceFactory newFactory) noexcept { factory = newFactory; }
    // Adds property 29, stores the two formats and no auxiliary format, and
    // the channel count of each format that is not -1.
    void SetStemFormats (int32_t inputFormat, int32_t outputFormat);
    void SetProperty32ForHost (int32_t value) noexcept { property32ForHost = value; }
    // Card types 18, 21, 26 and 29; any other reads as 1 and is not stored.
    void SetProperty32ForCard (int32_t cardType, int32_t value) noexcept;
    int32_t GetProperty32ForCard (int32_t cardType) const noexcept;
    void SetPageTableName (const char* name);
    // The group's host context, linked when the type is added to its group.
    void SetGroupContext (uintptr_t* context) noexcept { groupContext = context; }
    uintptr_t* GetGroupContext() const noexcept { return groupContext; }

    struct Codes
    {
        uint32_t product;
        uint32_t plugInType;
    };
    Codes GetCodes() const noexcept { return { productCode, plugInTypeCode }; }

    bool HasPropertyID (int32_t id) const { return propertyIds.count (id) != 0; }
    int16_t GetInputCount() const noexcept { return int16_t (inputCount); }
    int16_t GetOutputCount() const noexcept { return int16_t (outputCount); }
    int32_t GetInputStemFormat() const noexcept { return inputStemFormat; }
    int32_t GetOutputStemFormat() const noexcept { return outputStemFormat; }

protected:
    std::set<int32_t> propertyIds;

private:
    std::string typeName;
    uint32_t typeId;
    uint32_t productCode = kDefaultProductCode;
    uint32_t plugInTypeCode = kDefaultPlugInTypeCode;
    int32_t property21 = 513;
    int32_t inputCount = 0;
    int32_t outputCount = 0;
    int32_t inputStemFormat = -100;
    int32_t outputStemFormat = -100;
    int32_t auxiliaryStemFormat = -100;
    InstanceFactory factory = nullptr;
    std::string pageTableName;
    int32_t property32ForHost = 1;
    int32_t property32ForCards[4] = { 1, 1, 1, 1 };   // card types 18, 21, 26, 29
    uintptr_t* groupContext = nullptr;
};

// The type of real-time host processing; the only one this system makes.
class CEffectTypeRTAS : public CEffectType
{
public:
    explicit CEffectTypeRTAS (uint32_t id);

    // Instances are made and disposed of by the process type alone; real-time
    // instances take no part in the DSP bookkeeping.
    using CEffectType::CreateInstance;
    int32_t CreateInstance (int32_t* index) override;
    int32_t DeleteInstance (int32_t instance) override;

    // 41 (auxiliary stems) brings 30 and 38 with it.
    void AddPropertyID (int32_t id) override;
};
} // namespace rtas
