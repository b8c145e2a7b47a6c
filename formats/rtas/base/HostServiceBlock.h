#pragma once

// How the library hands a parameter record to the host callback: in a host
// memory block that is allocated, (optionally) prepared, locked, filled,
// passed, unlocked and freed.

#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/base/ToolboxHolders.h"

#include <cstring>

namespace rtas
{
// kErrNoHostCallback without a callback, kErrHostBlock without a block;
// otherwise 0, with the callback's 16-bit answer in `result`.
template <typename Record>
int32_t CallHostWithBlock (int16_t selector, const Record& record, bool prepareBlock, int16_t& result)
{
    auto callback = TheLibraryState().values.hostCallback;
    if (callback == nullptr)
        return kErrNoHostCallback;

    HostBlockHolder block (toolbox::NewBlock (int32_t (sizeof (Record))));
    if (block.get() == nullptr)
        return kErrHostBlock;

    if (prepareBlock)
        toolbox::PrepareBlock (block.get());

    HostBlockLockHolder locked (block.get());
    if (*block.get() == nullptr)
        return kErrHostBlock;

    std::memcpy (*block.get(), &record, sizeof (Record));
    result = callback (selector, nullptr, block.get());
    return 0;
}
} // namespace rtas
