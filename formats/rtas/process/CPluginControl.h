#pragma once

#include "formats/rtas/process/ControlValueScaling.h"

#include <cstdint>

namespace rtas
{
// One automatable parameter of an instance: a four-character id, a name, the
// current value, and the conversions between that value, the control's own
// range and text.  Value texts go into a caller buffer of length + 1 bytes
// (at most `length` characters and a terminating zero); a negative length
// writes nothing.
class CPluginControl
{
public:
    CPluginControl() = default;
    CPluginControl (const CPluginControl&) = delete;
    CPluginControl& operator= (const CPluginControl&) = delete;

    virtual uint32_t GetID() const = 0;
    virtual ControlValue GetDefaultValue() const = 0;
    virtual void SetDefaultValue (ControlValue value);
    virtual int32_t GetNumSteps() const = 0;
    virtual ControlValue ConvertTextToValue (const char* text) const = 0;
    virtual bool IsValidKey (int32_t character) const = 0;
    virtual void GetName (char* buffer, int32_t maximumLength) const = 0;
    virtual int32_t GetCodeA() const = 0;
    virtual int32_t GetCodeB() const = 0;
    virtual bool IsContinuous() const = 0;
    virtual void GetValueText (char* buffer, int32_t length, ControlValue value) const = 0;
    virtual uint8_t GetFlag() const = 0;
    virtual ~CPluginControl();

    ControlValue GetValue() const noexcept { return value; }
    void SetValue (ControlValue newValue) noexcept { value = newValue; }

protected:
    // Copies the text into the buffer: at most `length` characters, then a
    // terminating zero.  A negative length or a null buffer writes nothing.
    static void CopyValueText (char* buffer, int32_t length, const char* text);

    // The editing keys every control accepts: backspace, the left and right
    // arrows, '+' and '-'.
    static bool IsEditingKey (int32_t character) noexcept;

private:
    ControlValue value = kControlValueMinimum;
};
} // namespace rtas
