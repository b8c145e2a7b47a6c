#pragma once

// The module-wide services the views rely on: the views switch and the
// plug-in's resource file as the host names files.

#include "formats/rtas/host/DigiExtInterface.h"

namespace rtas
{
// ViewsDisabled() (ProcessModelSeams.h) also answers true once this is set.
void SetViewsDisabled (bool disabled);

// Built once from the resource-file path the module's open kept (at most
// 255 characters of it).
const HostFileRecord& GetPlugInResourceFileSpec();
void SetPlugInResourceFileSpec (const HostFileRecord& spec, int32_t companion);
} // namespace rtas
