/*
 * Sets this chip's command base, address offset and channel masks in its constructor. It maps host
 * bits A and B to bits 5 and 7, always through the bound host-bit entries whatever the access
 * mode.
 */
#include "formats/rtas/dsp/C321ChipDSP.h"

namespace rtas
{
namespace
{
constexpr int16_t kHostBitA = 5, kHostBitB = 7;
}

C321ChipDSP::C321ChipDSP()
{
    hostCommandBase = 58;
    addressOffset = 0x801800;
    firstChannelMask = 0x1ff;
    secondChannelMask = 0x1fe;
}

bool C321ChipDSP::TestHostBitA() { return GetBoundHostBit (kHostBitA) == 1; }
bool C321ChipDSP::TestHostBitB() { return GetBoundHostBit (kHostBitB) == 1; }
void C321ChipDSP::SetHostBitA() { SetBoundHostBit (kHostBitA, true); }
void C321ChipDSP::ClearHostBitA() { SetBoundHostBit (kHostBitA, false); }
} // namespace rtas
