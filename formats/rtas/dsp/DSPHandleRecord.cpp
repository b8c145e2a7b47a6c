/*
 * Keeps the records that DSP handles point at, where each handle is its record's address. Lookups
 * check list membership before casting, and deletion removes the handle and frees the record
 * together.
 */
#include "formats/rtas/dsp/DSPHandleRecord.h"

#include "formats/rtas/dsp/CProcessDSP.h"

#include <algorithm>

namespace rtas
{
int32_t DSPHandleRecord::UseCount() const noexcept { return dsp != nullptr ? dsp->GetUseCount() : 0; }

DSPHandleRecord* FindDSPHandleRecord (const DSPHandleList* list, DSPHandle handle) noexcept
{
    if (list == nullptr || handle == 0 || std::find (list->begin(), list->end(), handle) == list->end())
        return nullptr;
    return reinterpret_cast<DSPHandleRecord*> (handle);
}

DSPHandleRecord* FindDSPHandleRecord (const DSPHandleList* list, const CProcessDSP* dsp) noexcept
{
    if (list == nullptr || dsp == nullptr)
        return nullptr;
    for (auto handle : *list)
        if (auto* record = reinterpret_cast<DSPHandleRecord*> (handle); record->dsp == dsp)
            return record;
    return nullptr;
}

bool DeleteDSPHandleRecord (DSPHandleList* list, DSPHandle handle)
{
    auto* record = FindDSPHandleRecord (list, handle);
    if (record == nullptr)
        return false;
    // Every copy of the handle is erased, but its record is freed once.
    list->erase (std::remove (list->begin(), list->end(), handle), list->end());
    delete record;
    return true;
}

void DeleteDSPHandleRecords (DSPHandleList* list) noexcept
{
    if (list == nullptr)
        return;
    for (auto handle : *list)
        delete reinterpret_cast<DSPHandleRecord*> (handle);
    // The list is cleared after freeing, so no handle to a freed record remains in it.
    list->clear();
}
} // namespace rtas
