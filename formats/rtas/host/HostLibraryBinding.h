#pragma once

#include "platform/Module.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace rtas
{
// One host library reached through the platform seams: loaded on first use
// and each entry looked up once.  A library or entry that is missing is
// asked for again on the next use, so a host that appears later is found.
class HostLibraryBinding
{
public:
    HostLibraryBinding (const char* windowsName, size_t numEntries);

    // Entry number `index` of the library's table, found by name or by ordinal; null when missing.
    void* entryByName (size_t index, const char* name);
    void* entryByOrdinal (size_t index, uint16_t ordinal);

    bool isLoaded() const noexcept { return handle.load() != nullptr; }

    // Frees the library and forgets every entry.
    void reset();

private:
    orq::ModuleHandle library();

    template <typename Find>
    void* entry (size_t index, Find&& find);

    const char* const windowsName;
    const size_t numEntries;
    std::unique_ptr<std::atomic<void*>[]> entries;
    std::atomic<orq::ModuleHandle> handle { nullptr };
    std::mutex loading;
};
} // namespace rtas
