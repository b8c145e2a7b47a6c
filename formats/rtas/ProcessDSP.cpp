/*
 * Stores the chip-object factory among the library-wide values.
 */
#include "formats/rtas/ProcessDSP.h"

#include "formats/rtas/LibraryState.h"

namespace rtas
{
void SetChipDSPFactory (ChipDSPFactory factory) { TheLibraryState().values.chipDSPFactory = factory; }
} // namespace rtas
