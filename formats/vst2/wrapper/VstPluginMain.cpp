// The VST 2 entry of the plug-in library: a host calls it with its callback
// and receives the record of a new instance.

#include "formats/vst2/wrapper/Vst2PluginEntry.h"
#include "platform/Export.h"

ORQ_EXPORT VstPluginRecord* ORQ_CDECL VSTPluginMain (HostCallback hostCallback);

ORQ_EXPORT VstPluginRecord* ORQ_CDECL VSTPluginMain (HostCallback hostCallback)
{
    return orq::vst2wrap::createPluginInstance (hostCallback);
}
