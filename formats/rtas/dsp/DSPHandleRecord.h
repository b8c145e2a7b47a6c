#pragma once

// What a DSP handle of a DSP process type leads to: the chip object that
// runs the type's instances and the host's two identifiers of the DSP
// allocation behind it.  The type makes one per recorded chip; its address
// is the handle the DSP-process list holds.

#include "formats/rtas/host/DSPManagerInterface.h"

#include <cstdint>
#include <vector>

namespace rtas
{
class CProcessDSP;

using DSPHandleList = std::vector<DSPHandle>;

struct DSPHandleRecord
{
    CProcessDSP* dsp = nullptr;  // null once the group has let the chip go
    uintptr_t hostDSP = 0;       // widened
    uintptr_t hostHandle = 0;    // widened

    // Non-zero while instances still run on the chip.
    int32_t UseCount() const noexcept;
};

// The record of a handle in the list; null for a handle the list does not
// hold, which is never read (handles come back from the host).
DSPHandleRecord* FindDSPHandleRecord (const DSPHandleList* list, DSPHandle handle) noexcept;

// The record that leads to the chip, null when none does.
DSPHandleRecord* FindDSPHandleRecord (const DSPHandleList* list, const CProcessDSP* dsp) noexcept;

// Takes the handle out of the list and frees its record; false when the
// list does not hold it.
bool DeleteDSPHandleRecord (DSPHandleList* list, DSPHandle handle);

// Frees every record the list still holds and empties it.
void DeleteDSPHandleRecords (DSPHandleList* list) noexcept;
} // namespace rtas
