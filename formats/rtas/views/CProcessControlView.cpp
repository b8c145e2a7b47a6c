/*
 * Passes a control view's value, step count, default, text conversion and key checks to one
 * control of a process once it is bound; while no process is bound each call goes to CControlView
 * instead. BindToProcess sets the process and control index, loads the current value from the
 * process and can notify editors. SetValue always stores the value in the base view, and passes it
 * to the process only when one is bound. Idle runs the process's idle work, then the host callback
 * if one is set, then the base idle.
 */
#include "formats/rtas/views/CProcessControlView.h"

#include "formats/rtas/process/CProcess.h"
#include "formats/rtas/host/LibraryState.h"

namespace rtas
{
namespace
{
constexpr int16_t kHostIdleSelector = 16;
}

int32_t CProcessControlView::GetNumSteps()
{
    if (process == nullptr)
        return CControlView::GetNumSteps();
    int32_t steps = 0;
    // The call's own return value is ignored; steps starts at 0, so 0 is returned if the call does
    // not write it.
    process->GetControlNumSteps (controlIndex, &steps);
    return steps;
}

int32_t CProcessControlView::GetValue()
{
    if (process == nullptr)
        return CControlView::GetValue();
    int32_t current = 0;
    process->GetControlValue (controlIndex, &current);
    return current;
}

int32_t CProcessControlView::GetDefaultValue()
{
    if (process == nullptr)
        return CControlView::GetDefaultValue();
    int32_t fallback = 0;
    process->GetControlDefaultValue (controlIndex, &fallback);
    return fallback;
}

void CProcessControlView::SetValue (int32_t newValue)
{
    // The base view keeps the value whether or not a process is bound, so the view still holds it
    // after a later unbind.
    CControlView::SetValue (newValue);
    if (process != nullptr)
        process->SetControlValue (controlIndex, newValue);
}

void CProcessControlView::GetValueText (int32_t forValue, TextBuffer out, int32_t maximum)
{
    if (process == nullptr)
        return CControlView::GetValueText (forValue, out, maximum);
    // The instance writes a 256-byte text; only what the caller's buffer holds is kept.
    Str255 text {};
    // The text is asked for at the smaller of the caller's maximum and the output capacity, and
    // then CopyText copies it into out.
    process->GetControlValueString (controlIndex, text, std::min (maximum, out.capacity()), forValue);
    CopyText (text, out);
}

int32_t CProcessControlView::ValueFromText (int32_t* out, const char* text)
{
    if (process == nullptr)
        return CControlView::ValueFromText (out, text);
    // The process's result code is returned unchanged to the caller.
    return process->TextToControlValue (controlIndex, text, out);
}

void CProcessControlView::AcceptsCharacter (int16_t character, uint8_t* accepted)
{
    if (process == nullptr)
        return CControlView::AcceptsCharacter (character, accepted);
    process->IsValidControlKey (controlIndex, character, accepted);
}

void CProcessControlView::Idle (int32_t idleValue)
{
    if (process != nullptr)
        process->DoIdle();
    // The callback comes from library-wide state and is called only when set, with the idle
    // selector and two null arguments.
    if (auto callback = TheLibraryState().values.hostCallback)
        callback (kHostIdleSelector, nullptr, nullptr);
    CControlView::Idle (idleValue);
}

bool CProcessControlView::IsProcessControl() { return true; }

void CProcessControlView::BindToProcess (CProcess* newProcess, int32_t index, bool notify)
{
    process = newProcess;
    controlIndex = index;
    // This fills the inherited value directly instead of going through SetValue, so binding does
    // not send the value back to the process.
    if (process != nullptr)
        process->GetControlValue (controlIndex, &value);
    // Editors are told of the new binding only when the caller asks for it.
    if (notify)
        NotifyEditors();
}
} // namespace rtas
