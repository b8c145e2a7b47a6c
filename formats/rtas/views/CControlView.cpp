/*
 * Holds one control's value, steps, default, name and highlight. It also keeps a singly linked
 * chain of bound editors, headed by firstEditor and threaded through each editor's next pointer.
 * AttachEditor appends and binds an editor; DetachEditor unlinks and unbinds it. Highlight changes
 * and UpdateEditors make each editor take the value and redraw, while NotifyEditors only calls
 * ValueChanged. Steps convert to values through the scaling helpers, with the middle of an odd
 * count pinned at 0.
 */
#include "formats/rtas/views/CControlView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/ControlValueScaling.h"
#include "formats/rtas/base/TextNumbers.h"
#include "formats/rtas/views/CControlEditor.h"
#include "formats/rtas/views/DescriptionNodes.h"

#include <cstring>

namespace rtas
{
CControlView::~CControlView()
{
    // Editors are children elsewhere in the tree; none may keep pointing here.
    DetachAllEditors();
}

int32_t CControlView::GetNumSteps() { return numSteps; }
int32_t CControlView::GetDefaultValue() { return defaultValue; }
int32_t CControlView::GetValue() { return value; }
void CControlView::SetValue (int32_t newValue) { value = newValue; }

void CControlView::GetName (TextBuffer out) { CopyText (name, out); }

void CControlView::SetName (const uint8_t* newName) { CopyText (newName, name); }

void CControlView::GetValueText (int32_t forValue, TextBuffer out, int32_t)
{
    ClearText (out);
    // Only the upper 16 bits are shown: 0x00030000 shows as 3.
    AppendPaddedNumber (forValue >> 16, out, 0);
}

int32_t CControlView::ValueFromText (int32_t* out, const char*)
{
    // This class does no parsing: out is set to 0, and 0 is returned.
    if (out != nullptr)
        *out = 0;
    return 0;
}

void CControlView::AcceptsCharacter (int16_t, uint8_t* accepted)
{
    if (accepted != nullptr)
        *accepted = 0;
}

void CControlView::SetControlHighlighted (bool flag)
{
    const uint8_t newFlag = flag ? 1 : 0;
    // Editors are redrawn only when the flag actually changes.
    if (newFlag == highlighted)
        return;
    highlighted = newFlag;
    UpdateEditors();
}

void CControlView::SetControlHighlight (int16_t colour, int16_t detail, const uint8_t* text)
{
    // Only colour or detail decides a redraw; new text alone is stored without redrawing. The
    // stored 32-bit detail is compared as 16 bits.
    const bool changed = colour != highlightColour || int16_t (highlightDetail) != detail;
    highlightColour = colour;
    highlightDetail = detail;
    const auto* characters = reinterpret_cast<const char*> (text);
    // strnlen caps the copy at 255 characters, so the terminator always fits in the 256-byte
    // buffer.
    const size_t length = characters != nullptr ? strnlen (characters, kHighlightTextLength) : 0;
    if (length > 0)
        std::memcpy (highlightText, characters, length);
    highlightText[length] = '\0';
    if (changed)
        UpdateEditors();
}

bool CControlView::IsProcessControl() { return false; }
bool CControlView::IsControlHighlighted() { return highlighted != 0; }

void CControlView::GetControlHighlight (int16_t* colour, int16_t* detail, uint8_t* text)
{
    if (colour != nullptr)
        *colour = highlightColour;
    if (detail != nullptr)
        *detail = int16_t (highlightDetail);
    // The caller's buffer needs the text plus terminator, up to 256 bytes, as GetColorScheme
    // provides.
    if (text != nullptr)
        std::memcpy (text, highlightText, std::strlen (highlightText) + 1);
}

IControlBinding* CControlView::GetParentBinding() { return dynamic_cast<IControlBinding*> (parent); }

int32_t CControlView::StepToValue (int32_t step)
{
    const auto steps = GetNumSteps();
    // With fewer than 2 steps, every step maps to kMinimumValue and every value maps to step 0.
    if (steps < 2)
        return kMinimumValue;
    // For example, with 5 steps, step 2 is exactly 0. Other steps are scaled over 0..4 by
    // IntegerToControlValue.
    if (steps % 2 == 1 && step == steps / 2)
        return 0;
    return IntegerToControlValue (step, 0, steps - 1);
}

int32_t CControlView::ValueToStep (int32_t forValue)
{
    const auto steps = GetNumSteps();
    if (steps < 2)
        return 0;
    // This is the inverse of the pinned middle: with 5 steps, value 0 gives step 2 before any
    // scaling.
    if (steps % 2 == 1 && forValue == 0)
        return steps / 2;
    return ControlValueToInteger (forValue, 0, steps - 1);
}

void CControlView::AttachEditor (CControlEditor* editor)
{
    if (editor == nullptr)
        return;
    // An editor bound anywhere is already in a chain: linking it again would
    // loop that chain, so it is refused before anything changes.
    if (editor->GetControlView() != nullptr)
        throw CDAEError (kErrCheckFailed);
    if (firstEditor == nullptr)
        firstEditor = editor;
    else
    {
        auto* last = firstEditor;
        // Walking to the tail keeps editors in attach order, which is the order they are notified
        // in.
        while (last->GetNextEditor() != nullptr)
            last = last->GetNextEditor();
        last->SetNextEditor (editor);
    }
    // Binding comes before ValueChanged, so the editor already reads its value through this view.
    // The next pointer is cleared last because the editor is the new tail.
    editor->BindControlView (this);
    editor->ValueChanged();
    editor->SetNextEditor (nullptr);
}

void CControlView::DetachEditor (CControlEditor* editor)
{
    if (editor == nullptr)
        return;
    // An editor not in the chain matches nothing, and is only unbound and cleared.
    if (firstEditor == editor)
        firstEditor = editor->GetNextEditor();
    else
        for (auto* before = firstEditor; before != nullptr; before = before->GetNextEditor())
            if (before->GetNextEditor() == editor)
            {
                before->SetNextEditor (editor->GetNextEditor());
                break;
            }
    editor->BindControlView (nullptr);
    editor->SetNextEditor (nullptr);
}

void CControlView::DetachAllEditors()
{
    // Each pass removes the current head, because DetachEditor moves firstEditor to the next
    // editor, so the loop ends when the chain is empty.
    while (firstEditor != nullptr)
        DetachEditor (firstEditor);
}

void CControlView::NotifyEditors()
{
    for (auto* editor = firstEditor; editor != nullptr; editor = editor->GetNextEditor())
        editor->ValueChanged();
}

// The instance redraws a control through this too, after its value
// changed: each editor takes the current value before it redraws.
void CControlView::UpdateEditors()
{
    for (auto* editor = firstEditor; editor != nullptr; editor = editor->GetNextEditor())
    {
        editor->ValueChanged();
        editor->Update (nullptr);
    }
}

void CControlView::ApplyDescription (ViewDescription& description)
{
    CCustomView::ApplyDescription (description);
    ApplyControlList (description);
}

void CControlView::ApplyControlList (ViewDescription& description)
{
    DescriptionNodes list (description.TakeOwnList());
    // The items are taken in a fixed order: name, step count, value, then an optional default.
    SetName (list.Take (kNodeString).value.string);
    numSteps = list.TakeInteger();
    SetValue (list.TakeInteger());
    if (! list.AtEnd())
        defaultValue = list.TakeInteger();
    list.End();
}
} // namespace rtas
