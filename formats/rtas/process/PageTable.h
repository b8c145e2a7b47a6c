#pragma once

// A page table: the layouts a control surface uses to page through an
// instance's controls, read from the module's resource file.  Each entry is
// width (slots per page; 0 ends the table), pages, count and `count`
// control numbers, page after page, all 16-bit.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rtas
{
class PageTableData
{
public:
    struct Entry
    {
        int16_t width;
        int16_t pages;
        size_t first; // index of the first value in `values`
        size_t count;
    };

    // Null when the data is truncated or malformed (an entry running past
    // the end, a negative field).  The copy the toolbox hands over carries
    // two zero bytes after the resource, which end a table that lacks its
    // own end mark.
    static std::unique_ptr<PageTableData> parse (const uint8_t* bytes, size_t size);

    const std::vector<Entry>& entries() const noexcept { return table; }

    // The value at `index` of the entry, 0 beyond its values.
    int16_t value (const Entry& entry, int64_t index) const noexcept;

    // The entry for a surface of `slots` per page: -1 the first; else the
    // first of that width, else the first of width 1; null when none.
    const Entry* entryFor (int16_t slots) const noexcept;
    const Entry* entryOfWidth (int16_t width) const noexcept;

private:
    std::vector<Entry> table;
    std::vector<int16_t> values;
};
} // namespace rtas
