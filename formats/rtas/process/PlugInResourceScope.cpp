/*
 * Ties BeginUsePlugInResources and EndUsePlugInResources to an object's lifetime, handing the file
 * the begin call returned back to the end call.
 */
#include "formats/rtas/process/PlugInResourceScope.h"

#include "formats/rtas/process/ProcessModelState.h"

namespace rtas
{
PlugInResourceScope::PlugInResourceScope() : savedFile (BeginUsePlugInResources()) {}

PlugInResourceScope::~PlugInResourceScope() { EndUsePlugInResources (savedFile); }
} // namespace rtas
