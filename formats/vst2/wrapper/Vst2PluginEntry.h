#pragma once

// What the library's exported VST 2 entry runs.  Free of JUCE, so the entry's
// own file needs nothing but this.

#include "formats/vst2/VstPluginRecord.h"
#include "formats/vst2/VstHeaderCheck.h"

namespace orq::vst2wrap
{
// Creates one instance of the plug-in for a VST 2 host and answers its
// record.  Null when there is no host callback, when the host does not
// answer its version query, or when the instance cannot be made; no
// exception leaves it.
VstPluginRecord* createPluginInstance (HostCallback hostCallback) noexcept;
} // namespace orq::vst2wrap
