#pragma once

#include "formats/aax/AAX_CString.h"
#include "formats/aax/AAX_SChunkBuffer.h"
#include "formats/controlsstate/ControlsStateCodec.h"

#include <vector>

// One entry of a controls-state chunk.
struct AAX_CChunkEntry
{
    enum Type : int32_t
    {
        kNone = 0,
        kFloat32 = 1,
        kInt32 = 2,
        kFloat64 = 3,
        kInt16 = 4,
        kText = 5,
    };

    int32_t type = kNone;
    AAX_CString name;
    uint64_t value = 0;   // the number's bits (see orq::controlsstate::Entry)
    AAX_CString text;
};

// Builds, writes, reads and searches the typed name/value entries of the
// controls-state chunk ("Complete Controls State").  The layout itself is
// the controls-state codec's.
class AAX_CChunkDataParser
{
public:
    static constexpr int32_t kBuiltVersion = -1;

    AAX_CChunkDataParser() = default;
    virtual ~AAX_CChunkDataParser() = default;

    // Empties the entries; the version and the lookup start over.
    void Clear();

    void AddDouble (AAX_CParamID name, double value);
    void AddInt32 (AAX_CParamID name, int32_t value);
    void AddText (AAX_CParamID name, const AAX_CString& text);

    // Data bytes the entries take (at least 4).
    int32_t GetChunkDataSize() const;

    // Writes the size field and the data; the chunk must have room for
    // GetChunkDataSize data bytes.  0, or kAAXErrChunkWrite.
    AAX_Result WriteChunk (AAX_SChunkBuffer* chunk) const;

    // Replaces the entries by those of the chunk, whose size field gives how
    // many data bytes follow its header.  A malformed chunk (negative size,
    // no header word, an entry running past the end) leaves no entries and
    // answers false.
    bool LoadChunk (const AAX_SChunkBuffer* chunk);

    // True, and the value written, when an entry of exactly this name has
    // exactly this type; otherwise nothing is written.
    bool FindDouble (AAX_CParamID name, double& outValue);
    bool FindInt32 (AAX_CParamID name, int32_t& outValue);
    bool FindText (AAX_CParamID name, AAX_CString& outText);

    int32_t GetVersion() const noexcept { return version; }
    const std::vector<AAX_CChunkEntry>& GetEntries() const noexcept { return entries; }

private:
    const AAX_CChunkEntry* Find (AAX_CParamID name, int32_t type);
    std::vector<orq::controlsstate::Entry> ToCodecEntries() const;

    orq::controlsstate::Lookup lookup;   // the lookup cursor
    int32_t version = kBuiltVersion;
    std::vector<AAX_CChunkEntry> entries;
};
