#pragma once

// A Presto chip: an Onyx chip with its own command base, address offset and
// channel masks.

#include "formats/rtas/dsp/COnyxChipDSP.h"

namespace rtas
{
class CPrestoChipDSP : public COnyxChipDSP
{
public:
    CPrestoChipDSP()
    {
        onyxHostCommandBase = 74;
        addressOffset = 0x801800;
        firstChannelMask = 0x1ff;
        secondChannelMask = 0x1fe;
    }
};
} // namespace rtas
