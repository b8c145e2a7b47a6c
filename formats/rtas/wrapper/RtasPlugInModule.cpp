// The RTAS module's entry: its exports come with the module objects, and
// the group of the plug-in is the wrapper's.

#include "formats/rtas/module/PlugInModule.h"
#include "formats/rtas/wrapper/JuceRtasGroup.h"

ORQ_RTAS_PLUGIN_MODULE (orq::wrapper::rtas::JuceRtasGroup::create)
