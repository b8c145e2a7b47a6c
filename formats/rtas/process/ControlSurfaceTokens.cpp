/*
 * Builds and reads control-surface token records. Outgoing tokens share a header that names the
 * same id as both source and destination, and their payload is written at fixed offsets after the
 * header. Received tokens are checked against their stated size before any field is read. The file
 * also builds instance names by appending a counter of instances created. It renames duplicate
 * control-surface names so that each one differs from every earlier name in the list.
 */
#include "formats/rtas/process/ControlSurfaceTokens.h"

#include "formats/rtas/base/LengthPrefixedText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace rtas
{
namespace
{
SDSControlToken MakeToken (uint32_t nameId, uint32_t type, uint32_t subtype, uint16_t size)
{
    SDSControlToken record {};
    record.destinationNameId = nameId;
    record.type = type;
    record.subtype = subtype;
    record.manufacturer = token::kManufacturer;
    record.protocol = token::kProtocol;
    record.sourceNameId = nameId;
    record.size = size;
    return record;
}

template <typename T>
void Put (SDSControlToken& record, size_t offset, T value)
{
    // Copying byte by byte lets a value sit at any offset, whether aligned or not.
    std::memcpy (reinterpret_cast<uint8_t*> (&record) + offset, &value, sizeof (T));
}

template <typename T>
T Get (const uint8_t* bytes, size_t offset)
{
    T value;
    std::memcpy (&value, bytes + offset, sizeof (T));
    return value;
}

// name[0] is the length byte, and the characters follow it.
std::string CharactersOf (const ControlSurfaceName& name) { return std::string (name.begin() + 1, name.begin() + 1 + name[0]); }

void SetCharacters (ControlSurfaceName& name, const std::string& characters)
{
    // Characters beyond the array's room, its size minus the length byte, are cut off.
    const auto length = std::min<size_t> (characters.size(), name.size() - 1);
    name[0] = uint8_t (length);
    std::memcpy (name.data() + 1, characters.data(), length);
}
} // namespace

SDSControlToken MakeValueToken (uint32_t nameId, uint32_t type, int32_t value)
{
    auto record = MakeToken (nameId, type, token::kControlValue, token::kValueTokenSize);
    Put (record, kControlTokenHeaderSize, value);
    return record;
}

SDSControlToken MakeTouchToken (uint32_t nameId, bool touched)
{
    auto record = MakeToken (nameId, token::kSetValue, token::kControlTouch, token::kTouchTokenSize);
    // The touch payload is a 16-bit state followed two bytes later by a 32-bit 1.
    Put (record, kControlTokenHeaderSize, int16_t (touched ? 1 : 0));
    Put (record, kControlTokenHeaderSize + 2, int32_t (1));
    return record;
}

SDSControlToken MakeTouchNoticeToken (uint32_t rootNameId)
{
    return MakeToken (rootNameId, token::kSetValue, token::kTouchNotice, token::kNoticeTokenSize);
}

//==============================================================================
bool ReceivedToken::IsWhole() const noexcept
{
    // A token counts as whole only if its stated size covers at least the header. Each reader also
    // checks the size its own fields need.
    return token != nullptr && token->size >= kControlTokenHeaderSize;
}

bool ReceivedToken::ReadValue (int32_t& value) const noexcept
{
    if (! IsWhole() || token->size < token::kValueTokenSize)
        return false;
    value = Get<int32_t> (bytes(), kControlTokenHeaderSize);
    return true;
}

bool ReceivedToken::ReadHighlight (Highlight& highlight) const noexcept
{
    if (! IsWhole() || token->size < token::kHighlightTokenSize)
        return false;
    highlight.flag = Get<int16_t> (bytes(), 38);
    highlight.detail = Get<int16_t> (bytes(), 40);
    // The text points into the token instead of being copied, so it is only valid while the token
    // is.
    highlight.text = bytes() + 42;
    highlight.colour = Get<int16_t> (bytes(), 54);
    return true;
}

//==============================================================================
void BuildInstanceName (const uint8_t* baseName, uint32_t instancesCreated, Str255& name)
{
    // For example, instancesCreated 3 gives the six-character suffix "/Inst3". The base name then
    // keeps at most kMaxTextLength - 6 characters, so the suffix always fits whole.
    const auto suffix = "/Inst" + std::to_string (instancesCreated);
    const auto room = kMaxTextLength - int32_t (suffix.size());

    ClearText (name);
    AppendText (room, baseName, name);
    AppendCharacters (kMaxTextLength, suffix.data(), suffix.size(), name);
}

void MakeControlNamesDistinct (std::vector<ControlSurfaceName>& names)
{
    // The first name is kept as it is. Each later name is compared only with the names before it,
    // which are already distinct.
    for (size_t i = 1; i < names.size(); ++i)
    {
        auto taken = [&] (const std::string& candidate) {
            return std::any_of (names.begin(), names.begin() + std::ptrdiff_t (i),
                                [&] (const ControlSurfaceName& earlier) { return CharactersOf (earlier) == candidate; });
        };

        const auto wanted = CharactersOf (names[i]);
        auto candidate = wanted;
        for (int extra = 0; taken (candidate); ++extra)
        {
            // For example, a third name equal to an earlier one becomes its text, shortened if
            // needed, plus "#3". If that is taken too, "#3.1", "#3.2" and so on are tried until
            // one is free.
            auto suffix = "#" + std::to_string (i + 1);
            if (extra > 0)
                suffix += "." + std::to_string (extra);
            // The base text is trimmed so that text plus suffix fit within the name's room of size
            // - 1 characters.
            candidate = wanted.substr (0, std::min (wanted.size(), names[i].size() - 1 - suffix.size())) + suffix;
        }
        SetCharacters (names[i], candidate);
    }
}
} // namespace rtas
