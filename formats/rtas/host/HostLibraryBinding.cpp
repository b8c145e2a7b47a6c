/*
 * Binds one host library lazily: the module is loaded under a mutex on first need, and each entry
 * is kept in an atomic slot so later calls read it without the lock. Lookups that fail are not
 * kept, and reset frees the module and empties every slot.
 */
#include "formats/rtas/host/HostLibraryBinding.h"

#include "platform/DynamicLibrary.h"

namespace rtas
{
HostLibraryBinding::HostLibraryBinding (const char* name, size_t count)
    : windowsName (name), numEntries (count), entries (new std::atomic<void*>[count])
{
    // A null slot means "not found yet", so every entry is looked up on its first use.
    for (size_t i = 0; i < numEntries; ++i)
        entries[i] = nullptr;
}

orq::ModuleHandle HostLibraryBinding::library()
{
    // Fast path without the lock. The check is repeated under the lock so that two first callers
    // load the library once.
    if (auto loaded = handle.load())
        return loaded;

    std::lock_guard<std::mutex> guard (loading);
    if (handle.load() == nullptr)
        handle = orq::currentDynamicLibraries().loadLibrary (windowsName);

    return handle.load();
}

template <typename Find>
void* HostLibraryBinding::entry (size_t index, Find&& find)
{
    // An index past the table answers null rather than reading beyond the slots.
    if (index >= numEntries)
        return nullptr;

    if (auto* known = entries[index].load())
        return known;

    auto module = library();
    if (module == nullptr)
        return nullptr;

    auto* found = find (orq::currentDynamicLibraries(), module);
    // A null result is stored as null, so the next call looks the entry up again.
    entries[index] = found;
    return found;
}

void* HostLibraryBinding::entryByName (size_t index, const char* name)
{
    return entry (index, [name] (orq::DynamicLibraries& libraries, orq::ModuleHandle module)
                  { return libraries.findFunction (module, name); });
}

void* HostLibraryBinding::entryByOrdinal (size_t index, uint16_t ordinal)
{
    return entry (index, [ordinal] (orq::DynamicLibraries& libraries, orq::ModuleHandle module)
                  { return libraries.findOrdinal (module, ordinal); });
}

void HostLibraryBinding::reset()
{
    std::lock_guard<std::mutex> guard (loading);
    for (size_t i = 0; i < numEntries; ++i)
        entries[i] = nullptr;

    // The exchange empties the handle before the module is freed, so the module is freed at most
    // once.
    if (auto loaded = handle.exchange (nullptr))
        orq::currentDynamicLibraries().freeLibrary (loaded);
}
} // namespace rtas
