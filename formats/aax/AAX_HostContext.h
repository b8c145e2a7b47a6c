#pragma once

#include "formats/aax/IACFUnknown.h"

// Keeps or lets go of the host's services for the module: a host root
// interface creates the one AAX_VHostServices (a second one is ignored),
// null deletes it.  Not safe to run on two threads at once.
void SetHostContext (IACFUnknown* hostRoot);
