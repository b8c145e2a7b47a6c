/*
 * Puts the library back to its state at load: the plug-in group is deleted first, then the host
 * interfaces and their entries are dropped, then each layer's values are restored.
 */
#include "formats/rtas/module/LibraryReset.h"

#include "formats/rtas/base/DSIBinding.h"
#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/process/ProcessModelState.h"

namespace rtas
{
void ResetLibraryState()
{
    ReleasePlugInGroup();

    auto& state = TheLibraryState();
    state.audioEngine.reset();
    state.toolbox.reset();
    state.dsiImports.reset();
    FreeDSIFunctions();
    // Assigning a default-built record restores every plain value at once.
    state.values = LibraryValues {};
    ResetProcessModelState();
    ResetChipDSPState();
    ResetViewLibraryValues (state.views);
}
} // namespace rtas
