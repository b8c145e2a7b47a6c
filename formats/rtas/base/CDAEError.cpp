/*
 * Builds the library exception, holding its code within signed 16 bits.
 */
#include "formats/rtas/base/CDAEError.h"

namespace rtas
{
CDAEError::CDAEError (int32_t errorCode) noexcept : code (ErrorCodeIn16Bits (errorCode)) {}

CDAEError::~CDAEError() = default;
} // namespace rtas
