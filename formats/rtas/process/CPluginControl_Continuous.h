#pragma once

#include "formats/rtas/process/CPluginControl.h"

#include <string>
#include <vector>

namespace rtas
{
// A real-valued control with units.  The deriving class chooses the taper
// (RealToValue, ValueToReal) and the number of steps.
class CPluginControl_Continuous : public CPluginControl
{
public:
    // One scale of the units table: values beyond `factor` are shown divided
    // by it, with the text before the units ("k" for 1000).
    struct UnitsRecord
    {
        const char* text;
        double factor;
    };

    // The units records run from `firstUnits` to `lastUnits` inclusive (none
    // when either is null).
    CPluginControl_Continuous (uint32_t id, const char* name, double minimum, double maximum, double defaultValue,
                               uint8_t flag, const UnitsRecord* firstUnits, const UnitsRecord* lastUnits);

    uint32_t GetID() const override;
    ControlValue GetDefaultValue() const override;
    void SetDefaultValue (ControlValue value) override;
    // A number, optionally followed by one word: a scale of the units table
    // and/or the units text.  Unreadable text throws kErrUnexpected.
    ControlValue ConvertTextToValue (const char* text) const override;
    bool IsValidKey (int32_t character) const override;
    void GetName (char* buffer, int32_t maximumLength) const override;
    int32_t GetCodeA() const override;
    int32_t GetCodeB() const override;
    bool IsContinuous() const override;
    // The real value with the precision's digits, its scale and units, fewer
    // digits or "*" when it does not fit.
    void GetValueText (char* buffer, int32_t length, ControlValue value) const override;
    uint8_t GetFlag() const override;

    virtual ControlValue RealToValue (double real) const = 0;
    virtual double ValueToReal (ControlValue value) const = 0;

    double GetMinimum() const noexcept { return minimum; }
    double GetMaximum() const noexcept { return maximum; }
    void SetRange (double newMinimum, double newMaximum) noexcept;
    int32_t GetPrecision() const noexcept { return precision; }
    void SetPrecision (int32_t digits) noexcept { precision = digits; }
    double GetCurrentReal() const;

protected:
    void SetUnitsText (const char* units);

private:
    // The value text of a real, at most `width` characters long.
    std::string RealText (double x, int32_t width) const;

    uint32_t id;
    std::string name;
    double minimum, maximum, defaultValue;
    uint8_t flag;
    int32_t precision = 1;
    std::string unitsText;
    std::vector<UnitsRecord> units;
};
} // namespace rtas
