#pragma once

#include "formats/aax/AAX_CString.h"

// Picks what to show of a parameter's (short) name where at most maxLength
// characters fit.  The name may hold alternatives of decreasing length, one
// a line: the longest line that fits is written, going through the lines in
// order; when none fits, the whole text; an empty text writes nothing.
void AAX_FitParameterName (const AAX_CString& shortName, int32_t maxLength, AAX_IString& outName);
