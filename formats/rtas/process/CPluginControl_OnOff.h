#pragma once

#include "formats/rtas/process/CPluginControl_Discrete.h"

namespace rtas
{
// A control of two states, off (0) and on (1), each with its text.
class CPluginControl_OnOff : public CPluginControl_Discrete
{
public:
    // Texts of up to 254 characters; without both, "On" and "Off".
    CPluginControl_OnOff (uint32_t id, const char* name, int32_t defaultValue, uint8_t flag,
                          const char* onText = nullptr, const char* offText = nullptr);

    int32_t GetNumSteps() const override;
    // The on text in any letter case is on; every other text is off.
    ControlValue ConvertTextToValue (const char* text) const override;
    bool IsValidKey (int32_t character) const override;
    // The state's text, or "0" / "1" when the length is below 2.
    void GetValueText (char* buffer, int32_t length, ControlValue value) const override;

    static constexpr size_t kTextSize = 255;

private:
    char onText[kTextSize] = {};
    char offText[kTextSize] = {};
};
} // namespace rtas
