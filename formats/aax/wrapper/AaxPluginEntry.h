#pragma once

// The creation procedures that the effect description registers.  Free of
// JUCE, so the description entry needs nothing but this.

#include "formats/aax/IACFUnknown.h"

namespace orq::aaxwrap
{
// A new effect-parameters object (one processor) with no reference taken,
// or null when it cannot be made; no exception leaves it.
IACFUnknown* createEffectParameters() noexcept;

// A new effect-GUI object with no reference taken, or null; no exception
// leaves it.
IACFUnknown* createEffectGUI() noexcept;
} // namespace orq::aaxwrap
