#include "formats/rtas/host/LibraryState.h"

#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/process/ProcessModelState.h"

namespace rtas
{
LibraryState& TheLibraryState()
{
    static LibraryState state { HostLibraryBinding (kDAELibraryName, dae::kNumEntries),
                                HostLibraryBinding (kDigiExtLibraryName, toolbox::kNumEntries),
                                LibraryValues {},
                                HostLibraryBinding (kDSILibraryName, dsi::kNumImportedEntries),
                                DSIBoundFunctions {},
                                ViewLibraryValues {} };
    return state;
}

void ResetLibraryState()
{
    ReleasePlugInGroup();

    auto& state = TheLibraryState();
    state.audioEngine.reset();
    state.toolbox.reset();
    state.dsiImports.reset();
    FreeDSIFunctions();
    state.values = LibraryValues {};
    ResetProcessModelState();
    ResetChipDSPState();
    ResetViewLibraryValues (state.views);
}
} // namespace rtas
