#pragma once

#include "formats/aax/IACFUnknown.h"
#include "platform/Export.h"

// Controls of the test AAX module (beside the seven ACF exports).

// What the module's effect-description entry does.
enum class DescriptionMode : int32_t
{
    describeOneEffect = 0,   // describes one effect with one component; answers 0
    fail = 1,                // answers kTestDescriptionFailure
    raise = 2,               // throws
};

constexpr AAX_Result kTestDescriptionFailure = -12345;

ORQ_EXPORT void OrqAaxTestSetDescriptionMode (DescriptionMode mode);
// A new host-visible object of the module, with no reference taken yet.
ORQ_EXPORT IACFUnknown* OrqAaxTestCreateObject();
// Puts the module's state back as after loading.
ORQ_EXPORT void OrqAaxTestResetModule();

using OrqAaxTestSetDescriptionModeProc = decltype (&OrqAaxTestSetDescriptionMode);
using OrqAaxTestCreateObjectProc = decltype (&OrqAaxTestCreateObject);
using OrqAaxTestResetModuleProc = decltype (&OrqAaxTestResetModule);
