#include "formats/rtas/views/PlugInResourceScope.h"

namespace rtas
{
// The plug-in group's resource bracket makes the module's file current; the
// views read from whatever is current until that bracket is in place.
PlugInResourceScope::PlugInResourceScope() = default;
PlugInResourceScope::~PlugInResourceScope() = default;
} // namespace rtas
