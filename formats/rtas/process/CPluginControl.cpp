/*
 * Holds the pieces shared by all controls: a default-value setter that ignores its argument,
 * value-text copying and the editing-key test.
 */
#include "formats/rtas/process/CPluginControl.h"

#include <cstring>

namespace rtas
{
void CPluginControl::SetDefaultValue (ControlValue) {}

CPluginControl::~CPluginControl() = default;

void CPluginControl::CopyValueText (char* buffer, int32_t length, const char* text)
{
    if (buffer == nullptr || length < 0)
        return;

    // strnlen stops at length, so the zero is written at buffer[length] at the furthest.
    const size_t copied = text != nullptr ? strnlen (text, size_t (length)) : 0;
    std::memmove (buffer, text, copied);
    buffer[copied] = 0;
}

bool CPluginControl::IsEditingKey (int32_t character) noexcept
{
    return character == 8 || character == 28 || character == 29 || character == '+' || character == '-';
}
} // namespace rtas
