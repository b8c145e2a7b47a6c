#pragma once

// The chip DSP objects as the DSP-card group makes them, with a seam that
// tests use to make their own.

#include "formats/rtas/dsp/ChipDSPFactory.h"
#include "formats/rtas/dsp/CProcessDSP.h"

namespace rtas
{
// Makes the chip object for a DSP record in place of the card-type factory
// (null: the factory itself).
using ChipDSPFactory = CProcessDSP* (*) (dsi::DSPRecord* record);
void SetChipDSPFactory (ChipDSPFactory factory);
} // namespace rtas
