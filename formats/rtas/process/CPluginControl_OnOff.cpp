/*
 * Narrows the discrete control to the range 0 to 1, with the two state texts held in fixed arrays.
 * Text input is compared only with the on text, in any letter case. The value text uses the state
 * texts when the buffer allows at least two characters.
 */
#include "formats/rtas/process/CPluginControl_OnOff.h"

#include <cctype>
#include <cstring>

namespace rtas
{
namespace
{
void CopyStateText (char (&destination)[CPluginControl_OnOff::kTextSize], const char* text)
{
    // Longer texts are cut to kTextSize - 1 characters, so the terminating zero always fits.
    const size_t length = strnlen (text, sizeof (destination) - 1);
    std::memcpy (destination, text, length);
    destination[length] = 0;
}

bool EqualIgnoringCase (const char* a, const char* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (std::tolower (static_cast<unsigned char> (*a)) != std::tolower (static_cast<unsigned char> (*b)))
            return false;
    // The texts are equal only if both end at the same point: "On" and "ONE" differ at the end.
    return *a == *b;
}
} // namespace

CPluginControl_OnOff::CPluginControl_OnOff (uint32_t controlId, const char* controlName, int32_t defaultState,
                                            uint8_t controlFlag, const char* on, const char* off)
    : CPluginControl_Discrete (controlId, controlName, 0, 1, defaultState, controlFlag)
{
    // Both texts are given, or neither is used: one text alone falls back to "On" and "Off".
    const bool bothGiven = on != nullptr && off != nullptr;
    CopyStateText (onText, bothGiven ? on : "On");
    CopyStateText (offText, bothGiven ? off : "Off");
}

int32_t CPluginControl_OnOff::GetNumSteps() const { return 2; }

ControlValue CPluginControl_OnOff::ConvertTextToValue (const char* text) const
{
    const bool on = text != nullptr && EqualIgnoringCase (text, onText);
    return IntegerToControlValue (on ? 1 : 0, 0, 1);
}

bool CPluginControl_OnOff::IsValidKey (int32_t character) const
{
    // Letter keys are checked against this fixed set of three, not against the state texts.
    return character == 'O' || character == 'n' || character == 'o' || CPluginControl_Discrete::IsValidKey (character);
}

void CPluginControl_OnOff::GetValueText (char* buffer, int32_t length, ControlValue value) const
{
    const bool on = ControlValueToInteger (value, 0, 1) != 0;
    // CopyValueText still cuts a long state text to the length: a length of 2 turns "Off" into
    // "Of".
    if (length >= 2)
        CopyValueText (buffer, length, on ? onText : offText);
    else
        CopyValueText (buffer, length, on ? "1" : "0");
}
} // namespace rtas
