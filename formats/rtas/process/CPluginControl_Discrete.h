#pragma once

#include "formats/rtas/process/CPluginControl.h"

#include <string>

namespace rtas
{
// A control of integer steps from a minimum to a maximum.
class CPluginControl_Discrete : public CPluginControl
{
public:
    // Starts at the default value.
    CPluginControl_Discrete (uint32_t id, const char* name, int32_t minimum, int32_t maximum, int32_t defaultValue,
                             uint8_t flag);

    uint32_t GetID() const override;
    ControlValue GetDefaultValue() const override;
    void SetDefaultValue (ControlValue value) override;
    int32_t GetNumSteps() const override;
    // The text's leading decimal integer (0 when there is none), held to 32 bits.
    ControlValue ConvertTextToValue (const char* text) const override;
    bool IsValidKey (int32_t character) const override;
    void GetName (char* buffer, int32_t maximumLength) const override;
    int32_t GetCodeA() const override;
    int32_t GetCodeB() const override;
    bool IsContinuous() const override;
    // The decimal integer, or "*" when it does not fit.
    void GetValueText (char* buffer, int32_t length, ControlValue value) const override;
    uint8_t GetFlag() const override;

    int32_t GetMinimum() const noexcept { return minimum; }
    int32_t GetMaximum() const noexcept { return maximum; }
    int32_t GetCurrentInteger() const;

private:
    uint32_t id;
    std::string name;
    int32_t minimum, maximum, defaultValue;
    uint8_t flag;
};
} // namespace rtas
