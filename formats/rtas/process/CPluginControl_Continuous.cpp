/*
 * Implements a real-valued control whose stored value maps to a real through the deriving class's
 * RealToValue and ValueToReal. ConvertTextToValue reads a number and at most one word, strips the
 * units text from that word, and multiplies the number by the factor of the matching scale.
 * GetValueText picks a scale, formats the real with the precision, and drops digits, then units,
 * until the text fits the width. RealText stops at the first factor the value does not exceed, so
 * it expects the table's factors in ascending order.
 */
#include "formats/rtas/process/CPluginControl_Continuous.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/process/NameChoice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace rtas
{
namespace
{
std::string FixedText (double x, int32_t digits)
{
    // The first call only measures the text. The string gets one extra byte for the zero that
    // snprintf writes, and is then cut back to the measured length. A negative length gives an
    // empty string.
    const int length = std::snprintf (nullptr, 0, "%.*f", digits, x);
    std::string text (size_t (std::max (length, 0)) + 1, '\0');
    std::snprintf (text.data(), text.size(), "%.*f", digits, x);
    text.resize (size_t (std::max (length, 0)));
    return text;
}

const char* TextOf (const CPluginControl_Continuous::UnitsRecord& record)
{
    // A record with a null text acts as an empty scale text.
    return record.text != nullptr ? record.text : "";
}

bool EndsWith (const std::string& word, const std::string& ending)
{
    return ending.size() <= word.size() && word.compare (word.size() - ending.size(), ending.size(), ending) == 0;
}
} // namespace

CPluginControl_Continuous::CPluginControl_Continuous (uint32_t controlId, const char* controlName, double minimumValue,
                                                      double maximumValue, double defaultReal, uint8_t controlFlag,
                                                      const UnitsRecord* firstUnits, const UnitsRecord* lastUnits)
    : id (controlId),
      name (controlName != nullptr ? controlName : ""),
      minimum (minimumValue),
      maximum (maximumValue),
      defaultValue (defaultReal),
      flag (controlFlag)
{
    // A reversed or half-null pair leaves the table empty; lastUnits + 1 makes the range
    // inclusive.
    if (firstUnits != nullptr && lastUnits != nullptr && firstUnits <= lastUnits)
        units.assign (firstUnits, lastUnits + 1);
}

uint32_t CPluginControl_Continuous::GetID() const { return id; }

ControlValue CPluginControl_Continuous::GetDefaultValue() const { return RealToValue (defaultValue); }

void CPluginControl_Continuous::SetDefaultValue (ControlValue value) { defaultValue = ValueToReal (value); }

ControlValue CPluginControl_Continuous::ConvertTextToValue (const char* text) const
{
    std::istringstream stream (text != nullptr ? text : "");
    double number = 0;
    // The text must begin with a number, after any blanks.
    if (! (stream >> number))
        throw CDAEError (kErrUnexpected);

    std::string word, further;
    stream >> word;
    // At most one word may follow the number: "12 k Hz" is refused, while "12 kHz" is accepted.
    if (stream >> further)
        throw CDAEError (kErrUnexpected);

    // With the units text "Hz", the word "kHz" becomes "k". An empty units text matches the end of
    // every word and strips nothing.
    if (EndsWith (word, unitsText))
        word.resize (word.size() - unitsText.size());

    double factor = 1;
    // With a table, the remaining word must equal one record's text. A bare number passes only if
    // some record has an empty or null text. For example, "2.5 kHz" with a record of "k" and 1000
    // gives RealToValue (2500).
    if (! units.empty())
    {
        const auto scale = std::find_if (units.begin(), units.end(),
                                         [&] (const UnitsRecord& record) { return word == TextOf (record); });
        if (scale == units.end())
            throw CDAEError (kErrUnexpected);
        factor = scale->factor;
    }
    else if (! word.empty())
    {
        throw CDAEError (kErrUnexpected);
    }

    return RealToValue (number * factor);
}

bool CPluginControl_Continuous::IsValidKey (int32_t character) const
{
    // Other characters pass only if they occur in the units text or in a scale's text.
    if ((character >= '0' && character <= '9') || character == '.' || IsEditingKey (character))
        return true;
    // This keeps strchr to character codes 1 to 255; with 0, strchr would match every text's
    // terminator.
    if (character <= 0 || character > 255)
        return false;

    const auto inText = [character] (const char* text) { return std::strchr (text, character) != nullptr; };
    return inText (unitsText.c_str())
        || std::any_of (units.begin(), units.end(), [&] (const UnitsRecord& record) { return inText (TextOf (record)); });
}

void CPluginControl_Continuous::GetName (char* buffer, int32_t maximumLength) const
{
    ChooseNameForLength (buffer, name.c_str(), maximumLength);
}

int32_t CPluginControl_Continuous::GetCodeA() const { return 0; }
int32_t CPluginControl_Continuous::GetCodeB() const { return 0; }
bool CPluginControl_Continuous::IsContinuous() const { return true; }

void CPluginControl_Continuous::GetValueText (char* buffer, int32_t length, ControlValue value) const
{
    // Checked here as well, so no text is built for a call that would write nothing.
    if (buffer == nullptr || length < 0)
        return;
    CopyValueText (buffer, length, RealText (ValueToReal (value), length).c_str());
}

uint8_t CPluginControl_Continuous::GetFlag() const { return flag; }

void CPluginControl_Continuous::SetRange (double newMinimum, double newMaximum) noexcept
{
    minimum = newMinimum;
    maximum = newMaximum;
}

double CPluginControl_Continuous::GetCurrentReal() const { return ValueToReal (GetValue()); }

void CPluginControl_Continuous::SetUnitsText (const char* newUnits) { unitsText = newUnits != nullptr ? newUnits : ""; }

std::string CPluginControl_Continuous::RealText (double x, int32_t width) const
{
    // The scale: the last record in order whose factor the value exceeds.
    std::string prefix;
    double divisor = 1;
    // Zero gets no prefix and a divisor of 1. Otherwise the first record always applies. With the
    // records "k" 1000 and "M" 1e6, a value of 2500000 takes "M" and 1e6, while 500 stays on "k"
    // and 1000 and shows as 0.5.
    if (x != 0 && ! units.empty())
    {
        prefix = TextOf (units.front());
        divisor = units.front().factor;
        for (const auto& record : units)
        {
            if (! (std::fabs (x) > record.factor))
                break;
            prefix = TextOf (record);
            divisor = record.factor;
        }
    }

    // A negative value that shows as zero shows no minus sign.
    const int32_t digits = std::max (precision, 0);
    // With a precision of 1, any x between -0.1 and 0 becomes 0, so -0.04 shows as "0.0" rather
    // than "-0.0".
    if (x < 0 && x > -std::pow (10.0, -double (digits)))
        x = 0;

    // Fewer digits until it fits; more digits than the width never fit, so
    // the search starts there.
    int32_t n = std::min (digits, std::max (width, 0));
    // With width 4, precision 2, x 12.5 and no prefix, "12.50" is 5 characters long, so one digit
    // goes and "12.5" fits.
    std::string number = FixedText (x / divisor, n);
    while (int64_t (number.size() + prefix.size()) > width && n > 0)
        number = FixedText (x / divisor, --n);

    const auto fits = [width] (size_t length) { return int64_t (length) <= int64_t (width); };
    // The number is tried with spaced units, then unspaced units, then with the prefix alone. If
    // none of these fits, "*" is tried the same way, and a bare "*" is returned even when the
    // width is below 1.
    for (const std::string& shown : { number, std::string ("*") })
    {
        if (! unitsText.empty() && fits (shown.size() + prefix.size() + 1 + unitsText.size()))
            return shown + " " + prefix + unitsText;
        if (fits (shown.size() + prefix.size() + unitsText.size()))
            return shown + prefix + unitsText;
        if (fits (shown.size() + prefix.size()))
            return shown + prefix;
    }
    return "*";
}
} // namespace rtas
