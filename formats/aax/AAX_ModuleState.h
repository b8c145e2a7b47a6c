#pragma once

#include "platform/Atomics.h"

class AAX_VHostServices;

// The library-wide state of the AAX module, all of it in one place.

// Number of CACFUnknown objects alive; ACFCanUnloadNow answers it.
extern orq::platform::AtomicCount gACFLiveObjectCount;

// The host-services wrapper, set between ACFStartup and ACFShutdown.
extern AAX_VHostServices* gACFHostServices;

// Puts the module back as it is after loading (deletes the host-services
// wrapper, zeroes the live-object count).  For tests only.
void ACFResetModuleStateForTesting();
