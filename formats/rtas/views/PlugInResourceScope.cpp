/*
 * Keeps plug-in resources in use for the object's lifetime and restores the saved file afterwards.
 */
#include "formats/rtas/views/PlugInResourceScope.h"

#include "formats/rtas/ProcessModelState.h"

namespace rtas
{
PlugInResourceScope::PlugInResourceScope() : savedFile (BeginUsePlugInResources()) {}

PlugInResourceScope::~PlugInResourceScope() { EndUsePlugInResources (savedFile); }
} // namespace rtas
