#pragma once

// Makes the chip object for a DSP from its card type.

#include "formats/rtas/dsp/CDSP.h"

namespace rtas
{
class CProcessDSP;

// Card type 18: CProcessDSP; 21: COnyxChipDSP; Presto: CPrestoChipDSP;
// DSP321: C321ChipDSP, tested in that order.  Any other DSP throws
// std::runtime_error; a failing driver query throws its CDAEError.  A
// factory installed with SetChipDSPFactory makes them instead.
CProcessDSP* GetNewCProcessDSP (DSPRecord* dsp);
} // namespace rtas
