/*
 * Encodes and decodes the resource file laid out in the header, and reads and writes it whole.
 * encode writes every number through putNumber, most significant byte first. decode walks the
 * bytes with a Reader whose number and take do no bounds checks of their own, so decode calls has
 * before each of them. Any shortfall, wrong magic or trailing byte makes decode answer nothing.
 */
#include "hosts/rtas/ResourceFileFormat.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rtas_host::ResourceFileFormat
{
void putNumber (std::vector<uint8_t>& bytes, uint32_t value, int width)
{
    // For example, 0x1234 at width 2 uses shifts 8 then 0 and pushes 0x12 then 0x34. Higher bytes
    // than `width` covers are dropped.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.push_back (uint8_t (value >> shift));
}

namespace
{
class Reader
{
public:
    explicit Reader (const std::vector<uint8_t>& b) : bytes (b) {}

    // The check subtracts from the size rather than adding to the position, so a huge count cannot
    // overflow. This only holds while position never passes the size, which the checks before each
    // read ensure.
    bool has (size_t count) const noexcept { return count <= bytes.size() - position; }
    bool atEnd() const noexcept { return position == bytes.size(); }

    uint32_t number (int width)
    {
        uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | bytes[position++];
        return value;
    }

    const uint8_t* take (size_t count)
    {
        const auto* start = bytes.data() + position;
        position += count;
        return start;
    }

private:
    const std::vector<uint8_t>& bytes;
    size_t position = 0;
};
} // namespace

std::vector<uint8_t> encode (const std::vector<FileResource>& resources)
{
    std::vector<uint8_t> bytes;
    putNumber (bytes, magic, 4);
    putNumber (bytes, uint32_t (resources.size()), 4);
    for (const auto& resource : resources)
    {
        // The name's length has to fit its one byte and the data's size its four.
        if (resource.name.size() > 255 || resource.data.size() > UINT32_MAX)
            throw std::length_error ("resource name or data too long");
        putNumber (bytes, resource.type, 4);
        // A negative id is written as its 16-bit pattern: -1 becomes 0xFFFF, and decode turns it
        // back into -1.
        putNumber (bytes, uint16_t (resource.id), 2);
        putNumber (bytes, uint32_t (resource.name.size()), 1);
        bytes.insert (bytes.end(), resource.name.begin(), resource.name.end());
        putNumber (bytes, uint32_t (resource.data.size()), 4);
        bytes.insert (bytes.end(), resource.data.begin(), resource.data.end());
    }
    return bytes;
}

std::optional<std::vector<FileResource>> decode (const std::vector<uint8_t>& bytes)
{
    Reader reader (bytes);
    // Eight bytes are needed for the magic and the count.
    if (! reader.has (8) || reader.number (4) != magic)
        return std::nullopt;

    // The count only bounds the loop and reserves nothing, so a false, huge count fails on the
    // first missing bytes.
    const auto count = reader.number (4);
    std::vector<FileResource> resources;
    for (uint32_t i = 0; i < count; ++i)
    {
        FileResource resource;
        // Seven bytes: the type (4), the id (2) and the name length (1).
        if (! reader.has (7))
            return std::nullopt;
        resource.type = reader.number (4);
        resource.id = int16_t (uint16_t (reader.number (2)));
        const auto nameLength = reader.number (1);
        if (! reader.has (nameLength))
            return std::nullopt;
        const auto* name = reader.take (nameLength);
        resource.name.assign (name, name + nameLength);
        if (! reader.has (4))
            return std::nullopt;
        const auto size = reader.number (4);
        if (! reader.has (size))
            return std::nullopt;
        const auto* data = reader.take (size);
        resource.data.assign (data, data + size);
        resources.push_back (std::move (resource));
    }
    // Bytes left after the last resource make the whole file invalid.
    if (! reader.atEnd())
        return std::nullopt;
    return resources;
}

bool write (const std::string& path, const std::vector<FileResource>& resources)
{
    const auto bytes = encode (resources);
    // An existing file is truncated. If it cannot be opened, the write does nothing and the stream
    // tests false.
    std::ofstream file (path, std::ios::binary | std::ios::trunc);
    file.write (reinterpret_cast<const char*> (bytes.data()), std::streamsize (bytes.size()));
    return bool (file);
}

std::optional<std::vector<FileResource>> read (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    if (! file)
        return std::nullopt;
    // The extra parentheses stop this being read as a function declaration. bad(), and not eof,
    // tells a read error from simply reaching the end.
    const std::vector<uint8_t> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return decode (bytes);
}
} // namespace rtas_host::ResourceFileFormat
