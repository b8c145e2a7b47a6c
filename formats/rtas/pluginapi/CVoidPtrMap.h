#pragma once

#include <cstdint>
#include <map>

namespace rtas
{
// A map from 32-bit keys to pointers: the older plug-in API's type registry.
class CVoidPtrMap
{
public:
    CVoidPtrMap() = default;

    CVoidPtrMap (const CVoidPtrMap&) = delete;
    CVoidPtrMap& operator= (const CVoidPtrMap&) = delete;

    void* Find (uint32_t key) const;

    // Stores or replaces; a null value throws the 16-bit code -1.
    void Set (uint32_t key, void* value);

    void Remove (uint32_t key);

    // Writes every entry to standard output, for debugging.
    void Dump() const;

private:
    std::map<uint32_t, void*> index;
};
} // namespace rtas
