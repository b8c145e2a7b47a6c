/*
 * Converts a list of Entry values into controls-state bytes and back. DataSize and Write use the
 * same nameFieldSize and valueSize, so the offsets Write steps through add up to the size DataSize
 * reports, and callers must allocate that many bytes first. Read checks the header word and then
 * walks the fields from offset 4. A bounded NUL search finds each name field, and shapeOf turns
 * the field's first byte into a value layout. Numbers are read big-endian into Entry::value, in
 * the same bit form that the Entry factories produce.
 */
#include "formats/controlsstate/ControlsStateCodec.h"

#include <cstring>

namespace orq::controlsstate
{
namespace
{
// Adds 3 and clears the low two bits, so 5 becomes 8, 8 stays 8 and 0 stays 0.
constexpr size_t roundUpTo4 (size_t offset) noexcept
{
    return (offset + 3) & ~size_t (3);
}

// Two bytes for the prefix letter and underscore, then the name, then a NUL, all rounded up. For
// the name "gain": 2 + 4 + 1 = 7, which rounds up to 8.
size_t nameFieldSize (const Entry& entry) noexcept
{
    return roundUpTo4 (2 + entry.name.size() + 1);
}

// float32, int32 and int16 all take the default 4; an int16 is two bytes followed by two zeros. A
// text takes its bytes plus a NUL, rounded up: "abc" takes 4 and "abcd" takes 8. Type none takes
// 0, which matches DataSize skipping it.
size_t valueSize (const Entry& entry) noexcept
{
    switch (entry.type)
    {
        case EntryType::float64: return 8;
        case EntryType::text:    return roundUpTo4 (entry.text.size() + 1);
        case EntryType::none:    return 0;
        default:                 return 4;
    }
}

// The letter becomes the first byte of the name field. Type none maps to 0, but Write skips none
// entries before calling this.
char prefixOf (EntryType type) noexcept
{
    switch (type)
    {
        case EntryType::float32: return 'f';
        case EntryType::int32:   return 'l';
        case EntryType::float64: return 'd';
        case EntryType::int16:   return 's';
        case EntryType::text:    return 'r';
        case EntryType::none:    break;
    }
    return 0;
}

// Writes the low bytes of value, most significant first. With bytes 2 and value 0x1234 it writes
// 12 34; any higher bits are dropped.
void writeBigEndian (uint8_t* out, uint64_t value, size_t bytes) noexcept
{
    for (size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t> (value >> (8 * (bytes - 1 - i)));
}

// The inverse of writeBigEndian. With bytes 0 it returns 0.
uint64_t readBigEndian (const uint8_t* in, size_t bytes) noexcept
{
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value = (value << 8) | in[i];
    return value;
}

// bytesRead and bytesTaken differ only for int16 (2 read, 4 taken). Text has 0 for both because
// its length comes from a NUL search.
struct ValueShape
{
    EntryType type;
    size_t bytesRead;   // big-endian bytes holding the number
    size_t bytesTaken;  // room the value takes in the chunk
};

// Any other byte returns false, including the 0 that an empty name field yields. Read then keeps
// the entry as type none and consumes no value bytes.
bool shapeOf (char prefix, ValueShape& shape) noexcept
{
    switch (prefix)
    {
        case 'd': shape = { EntryType::float64, 8, 8 }; return true;
        case 'f': shape = { EntryType::float32, 4, 4 }; return true;
        case 'l': shape = { EntryType::int32, 4, 4 }; return true;
        case 's': shape = { EntryType::int16, 2, 4 }; return true;
        case 'r': shape = { EntryType::text, 0, 0 }; return true;
        default: return false;
    }
}

// Where the NUL-terminated run starting at from ends, searching no further
// than limit; limit when there is no NUL before it.
size_t findNul (const uint8_t* data, size_t from, size_t limit) noexcept
{
    // Returning here keeps limit - from from wrapping when from has already passed limit.
    if (from >= limit)
        return limit;
    const void* nul = std::memchr (data + from, 0, limit - from);
    // The result is an offset from data, not from from.
    return nul != nullptr ? static_cast<size_t> (static_cast<const uint8_t*> (nul) - data) : limit;
}
} // namespace

Entry Entry::Float64 (std::string name, double number)
{
    Entry entry;
    entry.type = EntryType::float64;
    entry.name = std::move (name);
    // Stores the double's raw bit pattern, so AsFloat64 returns exactly the number that was
    // stored.
    entry.value = BitsOfFloat64 (number);
    return entry;
}

Entry Entry::Int32 (std::string name, int32_t number)
{
    Entry entry;
    entry.type = EntryType::int32;
    entry.name = std::move (name);
    // Sign-extends, so -1 becomes all 64 bits set. Write emits only the low 4 bytes, and Read
    // extends them again the same way.
    entry.value = static_cast<uint64_t> (static_cast<int64_t> (number));
    return entry;
}

Entry Entry::Text (std::string name, std::string text)
{
    Entry entry;
    entry.type = EntryType::text;
    entry.name = std::move (name);
    entry.text = std::move (text);
    return entry;
}

double Entry::AsFloat64() const noexcept { return Float64FromBits (value); }
float Entry::AsFloat32() const noexcept   { return Float32FromBits (value); }
int32_t Entry::AsInt32() const noexcept   { return Int32FromBits (value); }

double Float64FromBits (uint64_t bits) noexcept
{
    double number;
    // memcpy reinterprets the bytes without breaking aliasing rules.
    std::memcpy (&number, &bits, sizeof (number));
    return number;
}

uint64_t BitsOfFloat64 (double number) noexcept
{
    uint64_t bits;
    std::memcpy (&bits, &number, sizeof (bits));
    return bits;
}

float Float32FromBits (uint64_t bits) noexcept
{
    // Only the low 32 bits count; the upper half of bits is ignored.
    const auto low = static_cast<uint32_t> (bits);
    float number;
    std::memcpy (&number, &low, sizeof (number));
    return number;
}

int32_t Int32FromBits (uint64_t bits) noexcept
{
    return static_cast<int32_t> (static_cast<uint32_t> (bits));
}

size_t DataSize (const std::vector<Entry>& entries)
{
    // Example: one Float64 entry named "gain" needs the 4-byte header, an 8-byte name field and an
    // 8-byte value, 20 bytes in all.
    size_t size = sizeof (kControlsStateHeader);
    for (auto& entry : entries)
        if (entry.type != EntryType::none)
            size += nameFieldSize (entry) + valueSize (entry);
    return size;
}

void Write (const std::vector<Entry>& entries, uint8_t* data)
{
    const auto size = DataSize (entries);
    // Zero-filling supplies every NUL terminator and padding byte, so the steps below copy only
    // prefix, name, number and text bytes.
    std::memset (data, 0, size);
    std::memcpy (data, kControlsStateHeader, sizeof (kControlsStateHeader));

    size_t p = sizeof (kControlsStateHeader);
    for (auto& entry : entries)
    {
        if (entry.type == EntryType::none)
            continue;

        // The '_' in the second byte is written but never checked by Read.
        data[p] = static_cast<uint8_t> (prefixOf (entry.type));
        data[p + 1] = '_';
        std::memcpy (data + p + 2, entry.name.data(), entry.name.size());
        p += nameFieldSize (entry);

        // float32 and int32 take the default 4-byte write. An int16 writes 2 bytes and leaves the
        // memset zeros after them. A text's NUL also comes from the memset.
        switch (entry.type)
        {
            case EntryType::float64: writeBigEndian (data + p, entry.value, 8); break;
            case EntryType::int16:   writeBigEndian (data + p, entry.value, 2); break;
            case EntryType::text:    std::memcpy (data + p, entry.text.data(), entry.text.size()); break;
            default:                 writeBigEndian (data + p, entry.value, 4); break;
        }
        p += valueSize (entry);
    }
}

ReadResult Read (const uint8_t* data, size_t size, Dialect dialect)
{
    ReadResult result;
    // A null or short buffer fails before any byte past the header is read.
    if (data == nullptr || size < sizeof (kControlsStateHeader)
        || std::memcmp (data, kControlsStateHeader, sizeof (kControlsStateHeader)) != 0)
    {
        result.wellFormed = false;
        return result;
    }

    // Returns a copy of result with the entries read so far, so callers keep the entries that come
    // before the fault.
    auto malformed = [&result] {
        result.wellFormed = false;
        return result;
    };

    size_t p = sizeof (kControlsStateHeader);
    while (p < size)
    {
        // Name field: at most kMaxNameFieldLength bytes, never past the end.
        const auto fieldLimit = p + kMaxNameFieldLength < size ? p + kMaxNameFieldLength : size;
        const auto fieldEnd = findNul (data, p, fieldLimit);
        // When fieldEnd equals size, the search reached the end of the data without finding a NUL.
        // When the limit was p + 255 instead and no NUL was found, the field is taken as those 255
        // bytes.
        if (fieldEnd == size)
            return malformed();

        Entry entry;
        const auto fieldLength = fieldEnd - p;
        // The name is set only when the field is longer than two bytes. A one-byte field such as
        // "f" then NUL gives prefix 'f' and an empty name, and a field of length 0 gives prefix 0.
        if (fieldLength > 2)
            entry.name.assign (reinterpret_cast<const char*> (data + p + 2), fieldLength - 2);
        const char prefix = fieldLength > 0 ? static_cast<char> (data[p]) : 0;
        // For "f_gain" starting at 4, the NUL is at 10, so the value starts at 12.
        p = roundUpTo4 (fieldEnd + 1);

        ValueShape shape {};
        if (! shapeOf (prefix, shape))
        {
            // The name is kept with type none so that callers still see the entry in chunk order.
            result.entries.push_back (std::move (entry));   // no value; the next field starts here
            continue;
        }

        entry.type = shape.type;
        if (shape.type == EntryType::text)
        {
            // A text may run to the end of the data; without a NUL before size, the data is
            // malformed.
            const auto textEnd = findNul (data, p, size);
            if (textEnd == size)
                return malformed();
            const auto textStart = p;
            p = roundUpTo4 (textEnd + 1);
            // p has already moved past the text, so skipping the push drops only the entry.
            if (dialect == Dialect::rtas)
                continue;   // stepped over and dropped: the RTAS library keeps no texts
            entry.text.assign (reinterpret_cast<const char*> (data + textStart), textEnd - textStart);
        }
        else
        {
            // p > size is possible because rounding up can step past the end, for example from 10
            // to 12 when size is 10. Checking it first also keeps size - p from wrapping.
            if (p > size || size - p < shape.bytesTaken)
                return malformed();
            entry.value = readBigEndian (data + p, shape.bytesRead);
            if (shape.type == EntryType::int32)   // held sign-extended, as Entry::Int32 makes it
                entry.value = static_cast<uint64_t> (static_cast<int64_t> (Int32FromBits (entry.value)));
            p += shape.bytesTaken;
        }
        result.entries.push_back (std::move (entry));
    }
    return result;
}

} // namespace orq::controlsstate
