/*
 * Keeps a chunk's entries in AAX form, converting them to the controls-state codec's entries
 * whenever they must be sized or written, and converting back from the codec's entries when a
 * chunk is read. Adds append in call order. LoadChunk first clears, then fills from the parsed
 * chunk. Find goes through the codec's lookup cursor over the current entries. Sizing and writing
 * both test the codec's size against int32's maximum, because the chunk's size field is an int32.
 */
#include "formats/aax/AAX_CChunkDataParser.h"

#include <limits>

namespace cs = orq::controlsstate;

namespace
{
// The codec's type is stored as its integer, and ToCodecEntries casts it back, so the two
// conversions round-trip the type.
AAX_CChunkEntry toChunkEntry (const cs::Entry& entry)
{
    AAX_CChunkEntry converted;
    converted.type = static_cast<int32_t> (entry.type);
    converted.name = entry.name.c_str();
    converted.value = entry.value;
    converted.text = entry.text.c_str();
    return converted;
}

// A null name is stored as an empty one, so the codec is never handed a null pointer.
const char* orEmpty (AAX_CParamID name)
{
    return name != nullptr ? name : "";
}
} // namespace

void AAX_CChunkDataParser::Clear()
{
    // The lookup's cursor indexes entries that are about to be emptied, so it is reset with them.
    lookup.Reset();
    version = kBuiltVersion;
    entries.clear();
}

void AAX_CChunkDataParser::AddDouble (AAX_CParamID name, double value)
{
    entries.push_back (toChunkEntry (cs::Entry::Float64 (orEmpty (name), value)));
}

void AAX_CChunkDataParser::AddInt32 (AAX_CParamID name, int32_t value)
{
    entries.push_back (toChunkEntry (cs::Entry::Int32 (orEmpty (name), value)));
}

void AAX_CChunkDataParser::AddText (AAX_CParamID name, const AAX_CString& text)
{
    entries.push_back (toChunkEntry (cs::Entry::Text (orEmpty (name), text.StdString())));
}

std::vector<cs::Entry> AAX_CChunkDataParser::ToCodecEntries() const
{
    std::vector<cs::Entry> converted;
    converted.reserve (entries.size());
    for (auto& entry : entries)
        converted.push_back ({ static_cast<cs::EntryType> (entry.type), entry.name.StdString(), entry.value,
                               entry.text.StdString() });
    return converted;
}

int32_t AAX_CChunkDataParser::GetChunkDataSize() const
{
    // A size above int32's maximum is reported as that maximum; WriteChunk refuses such a size
    // instead of writing it.
    const auto size = cs::DataSize (ToCodecEntries());
    return size <= size_t (std::numeric_limits<int32_t>::max()) ? static_cast<int32_t> (size)
                                                                 : std::numeric_limits<int32_t>::max();
}

AAX_Result AAX_CChunkDataParser::WriteChunk (AAX_SChunkBuffer* chunk) const
{
    if (chunk == nullptr)
        return kAAXErrChunkWrite;

    try
    {
        const auto codecEntries = ToCodecEntries();
        const auto size = cs::DataSize (codecEntries);
        // A larger size could not be stored in the int32 size field, so it fails here rather than
        // being written as a wrapped negative size.
        if (size > size_t (std::numeric_limits<int32_t>::max()))
            return kAAXErrChunkWrite;

        // The size field is set before the data, so the chunk describes exactly the bytes the
        // codec then writes.
        chunk->fSize = static_cast<int32_t> (size);
        cs::Write (codecEntries, AAX_ChunkData (chunk));
    }
    catch (...)   // the write's own promise: a failure is a result, not an exception
    {
        return kAAXErrChunkWrite;
    }
    return AAX_SUCCESS;
}

bool AAX_CChunkDataParser::LoadChunk (const AAX_SChunkBuffer* chunk)
{
    Clear();
    if (chunk == nullptr)
        return false;

    // The version is kept even when the chunk later proves malformed; only the entries stay empty.
    version = chunk->fVersion;
    // A negative size would turn into a huge size_t in the read below (-1 becomes SIZE_MAX), so it
    // is refused first.
    if (chunk->fSize < 0)
        return false;

    const auto read = cs::Read (AAX_ChunkData (chunk), static_cast<size_t> (chunk->fSize), cs::Dialect::aax);
    // Nothing is copied from a malformed read, so the entries stay as Clear left them.
    if (! read.wellFormed)
        return false;

    entries.reserve (read.entries.size());
    for (auto& entry : read.entries)
        entries.push_back (toChunkEntry (entry));
    return true;
}

const AAX_CChunkEntry* AAX_CChunkDataParser::Find (AAX_CParamID name, int32_t type)
{
    if (name == nullptr)
        return nullptr;
    // The lookup gets the count and a way to read the i-th name, and answers an index, or a
    // negative value when no name matches.
    const auto index = lookup.Find (entries.size(), name,
                                    [this] (size_t i) { return std::string_view (entries[i].name.StdString()); });
    // A name found with another type counts as absent: FindDouble on an Int32 entry gives null.
    if (index < 0 || entries[static_cast<size_t> (index)].type != type)
        return nullptr;
    return &entries[static_cast<size_t> (index)];
}

bool AAX_CChunkDataParser::FindDouble (AAX_CParamID name, double& outValue)
{
    const auto* entry = Find (name, AAX_CChunkEntry::kFloat64);
    // The entry holds the number's bits, which the codec turns back into a double.
    if (entry != nullptr)
        outValue = cs::Float64FromBits (entry->value);
    return entry != nullptr;
}

bool AAX_CChunkDataParser::FindInt32 (AAX_CParamID name, int32_t& outValue)
{
    const auto* entry = Find (name, AAX_CChunkEntry::kInt32);
    if (entry != nullptr)
        outValue = cs::Int32FromBits (entry->value);
    return entry != nullptr;
}

bool AAX_CChunkDataParser::FindText (AAX_CParamID name, AAX_CString& outText)
{
    const auto* entry = Find (name, AAX_CChunkEntry::kText);
    if (entry != nullptr)
        outText = entry->text;
    return entry != nullptr;
}
