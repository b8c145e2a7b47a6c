#pragma once

#include "formats/rtas/dsp/CDSPProcessGroup.h"

#include <cstdint>
#include <set>
#include <string>

namespace rtas
{
class CEffectType;

// The group of an effect plug-in: its identity (manufacturer, name, version),
// the features it answers, its effect types and the checks that keep
// another plug-in's chunks and specifications out.  A deriving class makes
// the effect types in CreateEffectTypes.
class CEffectGroup : public CDSPProcessGroup
{
public:
    CEffectGroup();
    ~CEffectGroup() noexcept (false) override;

    int32_t Initialise() override;
    int32_t GetGroupVersion() override;
    int32_t GetManufacturerName (int32_t maxLength, uint8_t* name) override;
    int32_t GetTypeIdentity (int32_t typeIndex, uint32_t* manufacturerId, uint32_t* productId, uint32_t* typeId) override;
    int32_t Routine75() override;
    int32_t FillChunk (uint32_t typeId, int32_t instance, uint32_t chunkId, SFicPlugInChunk* chunk) override;
    int32_t ApplyChunk (uint32_t typeId, int32_t instance, uint32_t chunkId, SFicPlugInChunk* chunk) override;
    int32_t CompareChunk (uint32_t typeId, int32_t instance, SFicPlugInChunk* chunk, uint8_t* same) override;
    int32_t FindTypeForSpec (SFicPlugInSpec* spec, int32_t a, int32_t b) override;
    int32_t FindTypeForStems (SFicPlugInSpec* spec, int32_t category, int32_t inputs, int32_t outputs,
                              int32_t inputFormat, int32_t outputFormat) override;
    int32_t GetTypeProperty (uint32_t typeId, int32_t property, int32_t* value) override;
    int32_t CreateProcessTypes() override;
    int32_t GetGroupName (uint8_t* name, int32_t maxLength) override;

    // Makes every effect type, sets its identity, stems, properties and
    // factory, and adds it with AddEffectType.
    virtual void CreateEffectTypes() = 0;

    void SetManufacturer (const char* name, uint32_t code);
    void SetPlugInNameAndVersion (const char* name, int32_t newVersion);
    void AddFeatureSelector (int32_t selector);
    void AddEffectType (CEffectType* type);

    // "Plug-Ins/<manufacturer>/<plug-in>/<low byte of the version>", built at
    // the first call and kept; copied into the buffer, at most 255 characters
    // and a terminating zero.
    void PlugInPath (char (&buffer)[256]);

    uint32_t GetManufacturerCode() const noexcept { return manufacturerCode; }
    const std::string& GetPlugInName() const noexcept { return plugInName; }

    // Selector 28 asks whether a chunk id names the direct-MIDI chunk.
    static constexpr int32_t kChunkKindProperty = 28;
    static constexpr int32_t kMIDIChunkKind = 2;

private:
    // The effect type at a 1-based index or with a type id; null for a type
    // of another kind.  An absent one throws kErrUnknownProcessType.
    CEffectType* EffectTypeAt (int32_t typeIndex);
    CEffectType* EffectTypeWithID (uint32_t typeId);

    std::string manufacturerName;
    uint32_t manufacturerCode = 0;
    std::string plugInName;
    int32_t version = 0;
    std::set<int32_t> featureSelectors;
    std::string plugInPath;
};
} // namespace rtas
