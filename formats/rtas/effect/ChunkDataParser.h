#pragma once

#include "formats/controlsstate/ControlsStateCodec.h"
#include "formats/rtas/host/HostRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtas
{
// Reads and writes the typed name/value data of a settings chunk (the
// controls-state layout) behind the host's 56-byte chunk header.  It writes
// "d_" and "l_" entries only; it reads "f_", "l_", "d_" and "s_", keeps
// entries of an unknown prefix as entries of type none, and steps over
// "r_" texts without keeping them.
//
// Entry types are the codec's: 0 none, 1 "f_", 2 "l_", 3 "d_", 4 "s_".
class ChunkDataParser
{
public:
    ChunkDataParser() = default;
    virtual ~ChunkDataParser() = default;

    // No entries; the cursor and the version back to -1.
    void Clear();

    void AddLong (std::string_view name, int32_t value);
    void AddDouble (std::string_view name, double value);

    // Data bytes of the entries (at least the 4 of the header word), and
    // with the host's header.
    int32_t GetChunkDataSize() const;
    int32_t GetChunkSizeWithHeader() const;

    // Writes the size field and the data behind the header; the record must
    // have room for GetChunkSizeWithHeader bytes.  0.
    int32_t WriteChunk (SFicPlugInChunk* record) const;

    // Replaces the entries by those of the record, reading no byte past what
    // its size field gives.  False, with no entries, when the record is
    // null, too short to hold the header word (a size below 60), carries
    // another header word or ends inside an entry.
    bool LoadChunk (const SFicPlugInChunk* record);

    // The index of the entry of that exact name, searched from after the
    // last hit and round; -1 when there is none.
    int32_t FindEntry (std::string_view name);

    // True, and the value, when the entry exists and has that type;
    // otherwise false and nothing written.
    bool GetLong (std::string_view name, int32_t& value);
    bool GetDouble (std::string_view name, double& value);

    int32_t GetVersion() const noexcept { return version; }
    int32_t GetCursor() const noexcept { return lookup.Cursor(); }
    const std::vector<orq::controlsstate::Entry>& GetEntries() const noexcept { return entries; }

private:
    const orq::controlsstate::Entry* Find (std::string_view name, orq::controlsstate::EntryType type);

    orq::controlsstate::Lookup lookup;
    int32_t version = -1;
    std::vector<orq::controlsstate::Entry> entries;
};

// The data bytes that follow a record's header, when its size field holds
// at least the header (else 0).
size_t ChunkDataBytes (const SFicPlugInChunk& record) noexcept;
uint8_t* ChunkData (SFicPlugInChunk* record) noexcept;
const uint8_t* ChunkData (const SFicPlugInChunk* record) noexcept;
} // namespace rtas
