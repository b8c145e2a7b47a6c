#pragma once

#include <cstdint>

namespace rtas
{
// The library's checks: each throws a CDAEError when its check fails and
// otherwise returns.

// Only the low byte of the value counts; throws kErrCheckFailed when it is 0.
uint8_t ThrowIfFalse (int32_t value);

// Throws kErrNullPointer for a null pointer (or a zero 32-bit value).
void ThrowIfNull (const void* pointer);
void ThrowIfNull (int32_t value);

// A host result: only its low 16 bits count, sign-extended into the code.
int32_t ThrowIfError (int32_t hostResult);

// Throws the code itself when it is not 0.
void ThrowIfLongError (int32_t code);

// Ask the toolbox's resource status (or toolbox status) twice: a non-zero
// first answer throws the second one.
int16_t ThrowIfResourceError();
int16_t ThrowIfToolboxError();

// A raw toolbox code: below 100 it is moved into the library's range by
// subtracting 9200; 100 and above are thrown as they are.
int32_t ThrowIfRawError (int16_t code);
} // namespace rtas
