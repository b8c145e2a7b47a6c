#include "formats/rtas/ProcessDSP.h"

#include "formats/rtas/LibraryState.h"

namespace rtas
{
CProcessDSP* GetNewCProcessDSP (dsi::DSPRecord* record)
{
    auto factory = TheLibraryState().values.chipDSPFactory;
    return factory != nullptr ? factory (record) : nullptr;
}

void SetChipDSPFactory (ChipDSPFactory factory) { TheLibraryState().values.chipDSPFactory = factory; }
} // namespace rtas
