#pragma once

// The host's lock service, found through the engine's gestalt 'pisi'.

#include "formats/rtas/host/DAEInterface.h"

namespace rtas
{
// The service, asked of the engine once and kept; when the engine does not
// answer nothing is kept and the next call asks again.  Null without one.
IHostLockService* QueryHostLockService();

// Whether lock operations may be asked of the service: it exists and its
// version is above 0.
bool IsHostLockServiceUsable (IHostLockService* service);
} // namespace rtas
