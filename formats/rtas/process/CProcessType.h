#pragma once

#include "formats/rtas/base/AnswerOut.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/process/PageTable.h"
#include "formats/rtas/process/ProcessTypeOperations.h"
#include "platform/FourCC.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace rtas
{
class CProcess;
class CProcessGroup;

// The page-table kinds every type caches, in the order it asks for them.
inline constexpr std::array<uint32_t, 10> kPageTableKinds {
    orq::fourCC ("PgTL"), orq::fourCC ("MkTL"), orq::fourCC ("PcTL"), orq::fourCC ("FrTL"), orq::fourCC ("HgTL"),
    orq::fourCC ("DgEQ"), orq::fourCC ("DgCP"), orq::fourCC ("DgGT"), orq::fourCC ("BkCS"), orq::fourCC ("BkSF")
};
inline constexpr uint32_t kControlNamePageTableKind = orq::fourCC ("PcTL");

// One variant of the plug-in that the host can instantiate: owns its
// instances (numbered from 1), answers the type-level operations and hands
// the instance-level ones to the instance a routine names.
class CProcessType
{
public:
    // Reads the sample rate and time code from the plug-in group, which
    // must exist.
    CProcessType();

#define ORQ_RTAS_TYPE_DECLARE(slot, result, name, parameters, arguments, ...) virtual result name parameters;
#define ORQ_RTAS_TYPE_DECLARE_PURE(slot, result, name, parameters, arguments) virtual result name parameters = 0;
    ORQ_RTAS_PROCESS_TYPE_OPERATIONS (ORQ_RTAS_TYPE_DECLARE, ORQ_RTAS_TYPE_DECLARE, ORQ_RTAS_TYPE_DECLARE,
                                      ORQ_RTAS_TYPE_DECLARE, ORQ_RTAS_TYPE_DECLARE_PURE)
#undef ORQ_RTAS_TYPE_DECLARE
#undef ORQ_RTAS_TYPE_DECLARE_PURE

    // Slot 145: disposes of any instances left and frees the cached tables.
    virtual ~CProcessType();

    CProcessType (const CProcessType&) = delete;
    CProcessType& operator= (const CProcessType&) = delete;

    // The instance with that 1-based index; null for 0, a negative index or none.
    CProcess* FindProcessInstance (int32_t index) const;

    // Takes the instance out of the list and disposes of it.
    void RemoveInstance (CProcess* instance);

    // The answers of GetNumInputs/GetNumOutputs for instance -1, a failure thrown as CDAEError.
    int16_t GetNumInputsOrThrow();
    int16_t GetNumOutputsOrThrow();
    // The same for any operation answering a count for an instance.
    int16_t AskOrThrow (int32_t (CProcessType::*operation) (int32_t instance, int16_t* count));

    CProcessGroup* GetGroup() const noexcept { return processGroup; }
    int16_t GetTypeIndexValue() const noexcept { return typeIndex; }
    int32_t GetTypeCategoryValue() const noexcept { return typeCategory; }
    bool IsCategoryAccepted() const noexcept { return categoryAccepted != 0; }
    void SetCategoryAccepted() noexcept { categoryAccepted = 1; }
    int32_t GetSampleRateValue() const noexcept { return sampleRate; }
    const std::vector<CProcess*>& Instances() const noexcept { return instances; }

    // Whether the cache holds a table of that kind (without counting as a use).
    bool IsPageTableCached (uint32_t kind) const noexcept;

protected:
    // Puts a new instance in the list with the smallest free index and sets
    // it up; on a throw closes and removes it again.  What CreateInstanceCore
    // of a type with an instance factory calls.
    int32_t AddNewInstance (CProcess* instance, int32_t* index);

    // Disposes of an instance already out of the list.
    static void DisposeInstance (CProcess* instance);

    int16_t categoryAccepted = 0;
    int32_t typeCategory = 0;
    CProcessGroup* processGroup = nullptr;
    int16_t typeIndex = -1;
    int32_t sampleRate = 0;
    int32_t sharedValue = 0;
    int32_t secondValue = 0;
    int32_t timeCodeWord1 = 0;
    int32_t timeCodeWord2 = 0;
    uint8_t spareByte = 0;
    std::vector<CProcess*> instances;

    struct PageTableCacheEntry
    {
        std::unique_ptr<PageTableData> data;
        uint32_t kind;
        uint32_t lastUse;
    };
    std::array<PageTableCacheEntry, kPageTableKinds.size()> pageTableCache;

private:
    template <typename Operation>
    int32_t Broadcast (Operation&& operation);
};
} // namespace rtas
