#pragma once

// A DSP321 chip: its own command base, address offset and channel masks, and
// host bits 5 and 7 through the bound entries only.

#include "formats/rtas/dsp/CGenericDSP.h"

namespace rtas
{
class C321ChipDSP : public CGenericDSP
{
public:
    C321ChipDSP();

    bool TestHostBitA() override;   // host bit 5
    bool TestHostBitB() override;   // host bit 7
    void SetHostBitA() override;
    void ClearHostBitA() override;
};
} // namespace rtas
