/*
 * Implements an integer control over a minimum-to-maximum range. Its stored value converts to and
 * from the integer through IntegerToControlValue and ControlValueToInteger with that range. Text
 * input uses only the leading integer, and the value text is that integer in decimal, or "*" when
 * it is too long. The constructor sets the current value from the default, so a new control reads
 * as its default.
 */
#include "formats/rtas/process/CPluginControl_Discrete.h"

#include "formats/rtas/process/NameChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace rtas
{
namespace
{
// The decimal integer at the start of a text (after blanks, with an optional
// sign), held to 32 bits; 0 when there is none.
int32_t LeadingInteger (const char* text)
{
    if (text == nullptr)
        return 0;

    while (std::isspace (static_cast<unsigned char> (*text)))
        ++text;

    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;

    int64_t magnitude = 0;
    // The magnitude stops growing at 2^31, so a long run of digits cannot overflow. "-99999999999"
    // gives -2147483648, and "99999999999" gives 2147483647.
    for (; *text >= '0' && *text <= '9'; ++text)
        magnitude = std::min<int64_t> (magnitude * 10 + (*text - '0'), int64_t (INT32_MAX) + 1);

    const int64_t value = negative ? -magnitude : magnitude;
    return int32_t (std::min<int64_t> (value, INT32_MAX));
}
} // namespace

CPluginControl_Discrete::CPluginControl_Discrete (uint32_t controlId, const char* controlName, int32_t minimumValue,
                                                  int32_t maximumValue, int32_t defaultInteger, uint8_t controlFlag)
    : id (controlId),
      name (controlName != nullptr ? controlName : ""),
      minimum (minimumValue),
      maximum (maximumValue),
      defaultValue (defaultInteger),
      flag (controlFlag)
{
    // During construction only this class's version can run; the qualification names it.
    SetValue (CPluginControl_Discrete::GetDefaultValue());
}

uint32_t CPluginControl_Discrete::GetID() const { return id; }

ControlValue CPluginControl_Discrete::GetDefaultValue() const
{
    return IntegerToControlValue (defaultValue, minimum, maximum);
}

void CPluginControl_Discrete::SetDefaultValue (ControlValue value)
{
    defaultValue = ControlValueToInteger (value, minimum, maximum);
}

int32_t CPluginControl_Discrete::GetNumSteps() const
{
    // Held to 32 bits for a range as wide as the integers themselves.
    return int32_t (std::min<int64_t> (int64_t (maximum) - int64_t (minimum) + 1, INT32_MAX));
}

ControlValue CPluginControl_Discrete::ConvertTextToValue (const char* text) const
{
    // Text without a leading integer converts as 0, which is then mapped through the range like
    // any other integer.
    return IntegerToControlValue (LeadingInteger (text), minimum, maximum);
}

bool CPluginControl_Discrete::IsValidKey (int32_t character) const
{
    // Apart from the digits and editing keys, '.', ':' and '|' are accepted; LeadingInteger stops
    // reading at any of them.
    return (character >= '0' && character <= '9') || IsEditingKey (character) || character == '.' || character == ':'
        || character == '|';
}

void CPluginControl_Discrete::GetName (char* buffer, int32_t maximumLength) const
{
    ChooseNameForLength (buffer, name.c_str(), maximumLength);
}

int32_t CPluginControl_Discrete::GetCodeA() const { return 0; }
int32_t CPluginControl_Discrete::GetCodeB() const { return 0; }
bool CPluginControl_Discrete::IsContinuous() const { return false; }

void CPluginControl_Discrete::GetValueText (char* buffer, int32_t length, ControlValue value) const
{
    const auto digits = std::to_string (ControlValueToInteger (value, minimum, maximum));
    // Compared in 64 bits against the signed length: -12 is three characters, so a length of 2
    // gives "*".
    CopyValueText (buffer, length, int64_t (digits.size()) > length ? "*" : digits.c_str());
}

uint8_t CPluginControl_Discrete::GetFlag() const { return flag; }

int32_t CPluginControl_Discrete::GetCurrentInteger() const
{
    return ControlValueToInteger (GetValue(), minimum, maximum);
}
} // namespace rtas
