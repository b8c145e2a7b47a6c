#pragma once

#include "formats/aax/IACFUnknown.h"

class AAX_ICollection;

// The plug-in's effect-description entry: describes the effects, their
// components and processing through the collection.  The plug-in library
// defines it (JUCE's AAX wrapper, or a test module); 0 is success.
AAX_Result GetEffectDescriptions (AAX_ICollection* collection);

// Runs GetEffectDescriptions over a collection on the host and hands the
// host's plug-in definition out through outDefinition (one reference).
AAX_Result RegisterEffectsWithHost (IACFUnknown* hostRoot, IACFUnknown** outDefinition);
