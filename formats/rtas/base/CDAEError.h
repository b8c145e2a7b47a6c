#pragma once

#include <cstdint>

namespace rtas
{
// The library's exception: one signed host error code, turned back into the
// result of the routine or export that the host called.
class CDAEError
{
public:
    // Codes are kept within the signed 16-bit range that host results have;
    // a code beyond it is held at the nearest end, so it stays a failure of
    // the same sign when it is narrowed to 16 bits.
    explicit CDAEError (int32_t code) noexcept;
    CDAEError (const CDAEError&) noexcept = default;
    CDAEError& operator= (const CDAEError&) noexcept = default;
    virtual ~CDAEError();

    int32_t GetCode() const noexcept { return code; }

private:
    int32_t code;
};

// A 32-bit code held within -32768 ... 32767 (never wrapped).
constexpr int32_t ErrorCodeIn16Bits (int32_t code) noexcept
{
    return code < INT16_MIN ? INT16_MIN : (code > INT16_MAX ? INT16_MAX : code);
}
} // namespace rtas
