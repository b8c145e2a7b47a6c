#pragma once

// Puts the whole library back to its state at load: the plug-in group, the
// host libraries and their entries, and every layer's library-wide values.
// It stands above the layers whose state it resets.

namespace rtas
{
// Deletes any plug-in group, frees the host libraries, forgets their entries
// and restores every value.
void ResetLibraryState();
} // namespace rtas
