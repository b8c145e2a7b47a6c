/*
 * Keeps the key-to-pointer registry in a std::map: Set inserts or overwrites, Find answers null
 * for an absent key, and Remove ignores absent keys.
 */
#include "formats/rtas/pluginapi/CVoidPtrMap.h"

#include "formats/rtas/pluginapi/PlugInApiErrors.h"

#include <cstdio>
#include <new>

namespace rtas
{
void* CVoidPtrMap::Find (uint32_t key) const
{
    const auto found = index.find (key);
    return found != index.end() ? found->second : nullptr;
}

void CVoidPtrMap::Set (uint32_t key, void* value)
{
    if (value == nullptr)
        ThrowShortCode (kContainerAllocationFailed);

    try
    {
        // For a new key, operator[] first inserts a null entry and then overwrites it; a
        // std::bad_alloc from that insertion becomes the 16-bit code.
        index[key] = value;
    }
    catch (const std::bad_alloc&)
    {
        ThrowShortCode (kContainerAllocationFailed);
    }
}

void CVoidPtrMap::Remove (uint32_t key)
{
    index.erase (key);
}

void CVoidPtrMap::Dump() const
{
    std::printf ("Dumping CVoidPtrMap  0x%08X\n", unsigned (reinterpret_cast<uintptr_t> (this)));
    for (const auto& [key, value] : index)
    {
        // Only the low 32 bits of the pointer are printed, in both signed and hex form.
        const auto word = unsigned (reinterpret_cast<uintptr_t> (value));
        std::printf (" item:  key: %d (0x%x)  value: %d (0x%x)\n", int (key), unsigned (key), int (word), word);
    }
}
} // namespace rtas
