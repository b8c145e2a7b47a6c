/*
 * Stores the factory in the library state, where GetNewCProcessDSP consults it first.
 */
#include "formats/rtas/dsp/ProcessDSP.h"

#include "formats/rtas/host/LibraryState.h"

namespace rtas
{
void SetChipDSPFactory (ChipDSPFactory factory) { TheLibraryState().values.chipDSPFactory = factory; }
} // namespace rtas
