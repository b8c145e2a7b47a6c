// Defines the interface identifiers that Vst3Sdk.h declares, and the SDK's
// FUnknown helpers, once for the host.
#define INIT_CLASS_IID
#include "hosts/vst3/Vst3Sdk.h"

#include "pluginterfaces/base/funknown.cpp"
