#pragma once

// The toolbox stand-in's resource file on disk: what a plug-in module's
// build writes beside it and what the stand-in serves once a host adds the
// file.  All numbers big-endian, as the resources' own data:
//
//     'ORSR', resource count,
//     per resource: type (4), id (2, signed), name length (1), name,
//                   data size (4), data

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rtas_host
{
struct FileResource
{
    uint32_t type = 0;
    int16_t id = 0;
    std::string name; // at most 255 characters
    std::vector<uint8_t> data;
};

namespace ResourceFileFormat
{
inline constexpr uint32_t magic = 0x4F525352; // 'ORSR'

// Appends the low `width` bytes of a number, most significant first.
void putNumber (std::vector<uint8_t>& bytes, uint32_t value, int width);

std::vector<uint8_t> encode (const std::vector<FileResource>& resources);

// Nothing for data that is not a whole file of this form: every count,
// length and size is checked against what is left.
std::optional<std::vector<FileResource>> decode (const std::vector<uint8_t>& bytes);

// False when the file cannot be written whole.
bool write (const std::string& path, const std::vector<FileResource>& resources);
// Nothing when the file is missing, unreadable or not of this form.
std::optional<std::vector<FileResource>> read (const std::string& path);
} // namespace ResourceFileFormat
} // namespace rtas_host
