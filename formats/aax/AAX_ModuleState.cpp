/*
 * Defines the module's shared globals and a test-only reset that deletes and clears them.
 */
#include "formats/aax/AAX_ModuleState.h"

#include "formats/aax/AAX_VHostServices.h"

orq::platform::AtomicCount gACFLiveObjectCount { 0 };
AAX_VHostServices* gACFHostServices = nullptr;

void ACFResetModuleStateForTesting()
{
    delete gACFHostServices;
    gACFHostServices = nullptr;
    gACFLiveObjectCount.store (0);
}
