#pragma once

// Number-to-text conversions offered to effects for their display texts.
// Each writes at most `length` characters and a terminating zero into `text`;
// a null buffer is left alone and a negative length counts as 0.

#include <cstdint>

namespace ValueText
{
// Copies `source`, cut to `length` characters.
void write (const char* source, char* text, int32_t length) noexcept;

// Values of 100000000 and more give "Huge!"; 0 gives the empty text.
void intToText (int32_t value, char* text, int32_t length) noexcept;

// Eight characters when the integer part is short ("1.500000", "-1.50000"),
// fraction cut rather than rounded; "Huge!" beyond 99999999 (9999999 when
// negative), "NaN" for a NaN.
void floatToText (float value, char* text, int32_t length) noexcept;

// Decibels of a gain factor; "-oo" for a gain of 0 or less.
void gainToDbText (float gain, char* text, int32_t length) noexcept;

// Milliseconds of a sample count at the given rate.
void samplesToMsText (float samples, float sampleRate, char* text, int32_t length) noexcept;

// The frequency whose period is the given sample count at the given rate.
void samplesToHzText (float samples, float sampleRate, char* text, int32_t length) noexcept;
} // namespace ValueText
