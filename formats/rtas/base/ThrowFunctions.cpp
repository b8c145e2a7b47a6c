#include "formats/rtas/base/ThrowFunctions.h"
#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostToolbox.h"

namespace rtas
{
namespace
{
// The status is asked again for the code.  Should the second answer be 0
// (the host cleared it on reading) the first one is thrown, so a failure
// never becomes a code that reads as success.
int16_t ThrowIfStatusError (int16_t (*status)())
{
    const auto first = status();
    if (first != 0)
    {
        const auto second = status();
        throw CDAEError (second != 0 ? second : first);
    }
    return first;
}
} // namespace

uint8_t ThrowIfFalse (int32_t value)
{
    const auto byte = uint8_t (value);
    if (byte == 0)
        throw CDAEError (kErrCheckFailed);

    return byte;
}

void ThrowIfNull (const void* pointer)
{
    if (pointer == nullptr)
        throw CDAEError (kErrNullPointer);
}

void ThrowIfNull (int32_t value)
{
    if (value == 0)
        throw CDAEError (kErrNullPointer);
}

int32_t ThrowIfError (int32_t hostResult)
{
    const auto code = int16_t (uint16_t (uint32_t (hostResult)));
    if (code != 0)
        throw CDAEError (code);

    return 0;
}

void ThrowIfLongError (int32_t code)
{
    if (code != 0)
        throw CDAEError (code);
}

int16_t ThrowIfResourceError() { return ThrowIfStatusError (&toolbox::ResourceStatus); }

int16_t ThrowIfToolboxError() { return ThrowIfStatusError (&toolbox::ToolboxStatus); }

int32_t ThrowIfRawError (int16_t code)
{
    if (code == 0)
        return 0;

    // Worked out in 32 bits and held in the 16-bit range by CDAEError: a
    // code below -23568 would otherwise wrap to a positive one.
    throw CDAEError (code < 100 ? int32_t (code) - 9200 : int32_t (code));
}
} // namespace rtas
