#pragma once

#include <cstdint>

namespace orq::wrapper::rtas
{
// A control value spans the whole signed 32-bit range over the parameter's
// normalised range: -2^31 is 0 and 2^31 - 1 is 1, both exactly, and every
// value between maps linearly.  A normalised value outside 0..1 is held to
// it; one that is not a number counts as 0.
int32_t controlValueFromNormalised (float normalised) noexcept;
float normalisedFromControlValue (int32_t value) noexcept;
} // namespace orq::wrapper::rtas
