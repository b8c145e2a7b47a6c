/*
 * Collects typed name/value entries, writes them behind a chunk header, and parses a chunk back
 * into entries. Values are then looked up by name through a cursor that resumes after the last
 * hit. LoadChunk always clears first, so entries never mix across loads.
 */
#include "formats/rtas/effect/ChunkDataParser.h"

#include <cstring>
#include <limits>

namespace rtas
{
namespace cs = orq::controlsstate;

size_t ChunkDataBytes (const SFicPlugInChunk& record) noexcept
{
    // A size below the header answers 0 rather than wrapping. With the 56-byte header, size 100
    // gives 44 data bytes and size 40 gives 0.
    return record.size >= int32_t (kChunkHeaderSize) ? size_t (record.size) - kChunkHeaderSize : 0;
}

uint8_t* ChunkData (SFicPlugInChunk* record) noexcept
{
    // Pointer arithmetic only; the size field is not checked here.
    return reinterpret_cast<uint8_t*> (record) + kChunkHeaderSize;
}

const uint8_t* ChunkData (const SFicPlugInChunk* record) noexcept
{
    return reinterpret_cast<const uint8_t*> (record) + kChunkHeaderSize;
}

void ChunkDataParser::Clear()
{
    // Resetting the lookup makes the next search start from the first entry.
    lookup.Reset();
    version = -1;
    entries.clear();
}

void ChunkDataParser::AddLong (std::string_view name, int32_t value)
{
    entries.push_back (cs::Entry::Int32 (std::string (name), value));
}

void ChunkDataParser::AddDouble (std::string_view name, double value)
{
    entries.push_back (cs::Entry::Float64 (std::string (name), value));
}

int32_t ChunkDataParser::GetChunkDataSize() const
{
    // Held below the largest record size, so adding the header cannot overflow.
    constexpr auto largest = size_t (std::numeric_limits<int32_t>::max()) - kChunkHeaderSize;
    const auto size = cs::DataSize (entries);
    // The size is clamped so that GetChunkSizeWithHeader still fits in int32_t.
    return static_cast<int32_t> (size < largest ? size : largest);
}

int32_t ChunkDataParser::GetChunkSizeWithHeader() const
{
    return GetChunkDataSize() + int32_t (kChunkHeaderSize);
}

int32_t ChunkDataParser::WriteChunk (SFicPlugInChunk* record) const
{
    record->size = GetChunkSizeWithHeader();
    cs::Write (entries, ChunkData (record));
    return 0;
}

bool ChunkDataParser::LoadChunk (const SFicPlugInChunk* record)
{
    // The clear happens before any check, so every false return leaves no entries. A non-null
    // record still sets the version, even when its header word is then refused.
    Clear();
    if (record == nullptr)
        return false;

    version = record->version;
    const auto bytes = ChunkDataBytes (*record);
    const auto* data = ChunkData (record);
    // The header word is compared only when the data is long enough to hold it, so no byte past
    // the record's size is read.
    if (bytes < sizeof (cs::kControlsStateHeader)
        || std::memcmp (data, cs::kControlsStateHeader, sizeof (cs::kControlsStateHeader)) != 0)
        return false;

    // A record cut inside an entry is not whole: none of it is kept, so a
    // cut chunk cannot pass for a shorter state.
    auto read = cs::Read (data, bytes, cs::Dialect::rtas);
    if (! read.wellFormed)
        return false;
    entries = std::move (read.entries);
    return true;
}

int32_t ChunkDataParser::FindEntry (std::string_view name)
{
    return lookup.Find (entries.size(), name, [this] (size_t index) -> const std::string& { return entries[index].name; });
}

const cs::Entry* ChunkDataParser::Find (std::string_view name, cs::EntryType type)
{
    const auto index = FindEntry (name);
    // A name of another type is answered as missing.
    if (index < 0 || entries[size_t (index)].type != type)
        return nullptr;
    return &entries[size_t (index)];
}

bool ChunkDataParser::GetLong (std::string_view name, int32_t& value)
{
    const auto* entry = Find (name, cs::EntryType::int32);
    if (entry != nullptr)
        value = entry->AsInt32();
    return entry != nullptr;
}

bool ChunkDataParser::GetDouble (std::string_view name, double& value)
{
    const auto* entry = Find (name, cs::EntryType::float64);
    if (entry != nullptr)
        value = entry->AsFloat64();
    return entry != nullptr;
}
} // namespace rtas
