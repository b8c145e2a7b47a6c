#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The data of a controls-state chunk: the header word 01 01 01 01, then
// entries, each starting at a multiple of 4:
//
//   prefix ("f_", "l_", "d_", "s_", "r_"), name, NUL, zeros to a multiple of 4,
//   value: big-endian number (4 bytes; 8 for "d_"; "s_" 2 bytes and 2 zeros)
//          or, for "r_", the text, NUL and zeros to a multiple of 4.
//
// Only the data is handled here; the chunk record around it (size, version,
// identifier, name) belongs to each format library.
namespace orq::controlsstate
{
enum class EntryType : int32_t
{
    none = 0,      // a prefix this reader does not know: no value
    float32 = 1,   // "f_"
    int32 = 2,     // "l_"
    float64 = 3,   // "d_"
    int16 = 4,     // "s_"
    text = 5,      // "r_"
};

struct Entry
{
    EntryType type = EntryType::none;
    std::string name;     // without the prefix
    uint64_t value = 0;   // float64: its bits; int32: sign-extended; float32: low 32 bits; int16: low 16 bits
    std::string text;     // text entries only

    static Entry Float64 (std::string name, double number);
    static Entry Int32 (std::string name, int32_t number);   // sign-extended to 64 bits
    static Entry Text (std::string name, std::string text);

    double AsFloat64() const noexcept;
    float AsFloat32() const noexcept;
    int32_t AsInt32() const noexcept;   // the low 32 bits

    friend bool operator== (const Entry& a, const Entry& b)
    {
        return a.type == b.type && a.name == b.name && a.value == b.value && a.text == b.text;
    }
};

inline constexpr uint8_t kControlsStateHeader[4] { 1, 1, 1, 1 };

// Longest name field (prefix and name) a reader looks at for its NUL.
inline constexpr size_t kMaxNameFieldLength = 255;

// Bytes that Write needs: the header word and every entry of a known type
// (entries of type none take no room and are not written).
size_t DataSize (const std::vector<Entry>& entries);

// Writes the header and the entries into data, which holds DataSize bytes.
void Write (const std::vector<Entry>& entries, uint8_t* data);

// How a reader treats "r_" texts.  Both step over the text's bytes; the
// AAX library keeps the entry, the RTAS library, which has no texts, drops it.
enum class Dialect
{
    aax,
    rtas,
};

struct ReadResult
{
    std::vector<Entry> entries;   // in chunk order; when malformed, those before the fault
    // False when the data is shorter than the header word, the header word
    // is wrong, or a name, text or value runs past the end.
    bool wellFormed = true;
};

// Reads size bytes of data; never looks at a byte past data + size.
ReadResult Read (const uint8_t* data, size_t size, Dialect dialect);

// The numbers behind an entry's value bits.
double Float64FromBits (uint64_t bits) noexcept;
uint64_t BitsOfFloat64 (double number) noexcept;
float Float32FromBits (uint64_t bits) noexcept;   // the low 32 bits
int32_t Int32FromBits (uint64_t bits) noexcept;   // the low 32 bits

// Finds entries by name the way both libraries do: starting after the last
// hit and wrapping round, so names looked up in chunk order are each found
// at the first step.
class Lookup
{
public:
    // Index of the first entry (in search order) whose nameAt (index) equals
    // name byte for byte, or -1; a hit becomes the new cursor.
    template <class NameAt>
    int32_t Find (size_t count, std::string_view name, NameAt nameAt)
    {
        const auto entries = static_cast<int32_t> (count);
        if (entries <= 0)
            return -1;

        // From the entry after the cursor round to the cursor itself.
        const int32_t start = (cursor < 0 || cursor >= entries - 1) ? 0 : cursor + 1;
        for (int32_t step = 0; step < entries; ++step)
        {
            const auto index = (start + step) % entries;
            if (std::string_view (nameAt (static_cast<size_t> (index))) == name)
            {
                cursor = index;
                return index;
            }
        }
        return -1;
    }

    void Reset() noexcept { cursor = -1; }
    int32_t Cursor() const noexcept { return cursor; }

private:
    int32_t cursor = -1;
};
} // namespace orq::controlsstate
