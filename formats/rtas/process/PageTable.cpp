/*
 * Copies a page-table resource into 16-bit values, then indexes its entries by where their control
 * numbers start, and answers lookups by width against that index.
 */
#include "formats/rtas/process/PageTable.h"

#include <cstring>

namespace rtas
{
std::unique_ptr<PageTableData> PageTableData::parse (const uint8_t* bytes, size_t size)
{
    auto table = std::make_unique<PageTableData>();
    if (bytes == nullptr)
        return nullptr;

    // An odd trailing byte is dropped, and the values are copied as they lie in memory, with no
    // byte swapping.
    const size_t words = size / 2;
    table->values.resize (words);
    if (words > 0)
        std::memcpy (table->values.data(), bytes, words * 2);

    const auto& v = table->values;
    // Example: values 4, 2, 8, then eight control numbers, then 0 give one entry {4, 2, first 3,
    // count 8}; the 0 at index 11 ends the table.
    for (size_t at = 0;;)
    {
        if (at >= words)
            return nullptr; // ran out before the end mark
        const auto width = v[at];
        if (width == 0)
            return table;
        // An entry's header needs three values: width, pages and count.
        if (width < 0 || at + 3 > words)
            return nullptr;

        const auto pages = v[at + 1];
        const auto count = v[at + 2];
        if (pages < 0 || count < 0 || at + 3 + size_t (count) > words)
            return nullptr;

        table->table.push_back ({ width, pages, at + 3, size_t (count) });
        at += 3 + size_t (count);
    }
}

int16_t PageTableData::value (const Entry& entry, int64_t index) const noexcept
{
    if (index < 0 || uint64_t (index) >= entry.count)
        return 0;
    return values[entry.first + size_t (index)];
}

const PageTableData::Entry* PageTableData::entryOfWidth (int16_t width) const noexcept
{
    for (const auto& entry : table)
        if (entry.width == width)
            return &entry;
    return nullptr;
}

const PageTableData::Entry* PageTableData::entryFor (int16_t slots) const noexcept
{
    if (table.empty())
        return nullptr;
    // -1 asks for the first entry, whatever its width.
    if (slots == -1)
        return &table.front();
    if (const auto* entry = entryOfWidth (slots))
        return entry;
    // A surface width with no entry of its own falls back to the width-1 layout.
    return entryOfWidth (1);
}
} // namespace rtas
