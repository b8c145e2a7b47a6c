#pragma once

// The control-surface token records an instance sends to the host audio
// engine, the checked reading of the tokens it receives, and the names it
// reserves for itself and its controls.

#include "formats/rtas/host/HostRecords.h"

#include <array>
#include <cstdint>
#include <vector>

namespace rtas
{
namespace token
{
    // Sizes of the tokens sent: header, s32 value; header, s16 state, s32 1.
    inline constexpr uint16_t kValueTokenSize = 42;
    inline constexpr uint16_t kTouchTokenSize = 44;
    inline constexpr uint16_t kNoticeTokenSize = 38;

    // What a received token must hold for its fields to be read.
    inline constexpr uint16_t kHighlightTokenSize = 56;
} // namespace token

// 'CURV' or 'SETV' / 'CAVL' with the value, from and to the name.
SDSControlToken MakeValueToken (uint32_t nameId, uint32_t type, int32_t value);

// 'SETV' / 'CTCH' with the touch state (1 touched, 0 released).
SDSControlToken MakeTouchToken (uint32_t nameId, bool touched);

// 'SETV' / 'GIAC' to the root name as a touch begins.
SDSControlToken MakeTouchNoticeToken (uint32_t rootNameId);

// A received token, read no further than its own size field allows.
class ReceivedToken
{
public:
    explicit ReceivedToken (const SDSControlToken* token) noexcept : token (token) {}

    // Whether it holds at least a whole header.
    bool IsWhole() const noexcept;

    uint32_t Type() const noexcept { return token->type; }
    uint32_t Subtype() const noexcept { return token->subtype; }

    // The s32 value at byte 38; false when the token is too short for it.
    bool ReadValue (int32_t& value) const noexcept;

    // The highlight fields: flag at byte 38, detail at 40, the text from 42
    // and the colour at 54; false when the token is too short for them.
    struct Highlight
    {
        int16_t flag = 0;
        int16_t detail = 0;
        int16_t colour = 0;
        const uint8_t* text = nullptr;
    };
    bool ReadHighlight (Highlight& highlight) const noexcept;

private:
    const uint8_t* bytes() const noexcept { return reinterpret_cast<const uint8_t*> (token); }

    const SDSControlToken* token;
};

// "<base name>/Inst<n>": the base name gives way so that "/Inst" and the
// digits always fit in the 255 characters of the text.
void BuildInstanceName (const uint8_t* baseName, uint32_t instancesCreated, Str255& name);

// Names of at most 31 characters, one per control (entry i for control i +
// 1): a name equal to an earlier one is cut to make room for "#<control>",
// and the suffix grows until the name is distinct from every name before it.
using ControlSurfaceName = std::array<uint8_t, 32>;
void MakeControlNamesDistinct (std::vector<ControlSurfaceName>& names);
} // namespace rtas
