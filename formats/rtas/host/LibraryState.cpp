/*
 * Holds the one library-wide state as a function-local static, built on the first call to
 * TheLibraryState.
 */
#include "formats/rtas/host/LibraryState.h"

#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/HostToolbox.h"

namespace rtas
{
LibraryState& TheLibraryState()
{
    // Each binding is sized from its own table's entry count, so every Entry position falls within
    // its slots. The initialisers follow LibraryState's field order.
    static LibraryState state { HostLibraryBinding (kDAELibraryName, dae::kNumEntries),
                                HostLibraryBinding (kDigiExtLibraryName, toolbox::kNumEntries),
                                LibraryValues {},
                                HostLibraryBinding (kDSILibraryName, dsi::kNumImportedEntries),
                                DSIBoundFunctions {},
                                ViewLibraryValues {} };
    return state;
}
} // namespace rtas
