/*
 * CTextEditEditor edits text in a host text-edit record held in textEdit. A click on an active
 * editor with no record calls BeginEditing, and later clicks go to the record. Keys the control
 * view accepts are typed into the record, while the up and down arrows (swapped by "reverse") step
 * the control. CTextControlEditor binds the child static text keyed 'text' in Link and opens the
 * record over that view's text frame, loaded with its text. EndEditing converts the typed text
 * through the control view into a new value, and ValueChanged makes the static text, and any open
 * record, show the control's value text.
 */
#include "formats/rtas/views/CTextEditEditor.h"

#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/CStaticTextView.h"
#include "formats/rtas/views/DescriptionNodes.h"
#include "formats/rtas/views/TextEditing.h"
#include "formats/rtas/views/ViewGeometry.h"
#include "formats/rtas/views/ViewKeywordTable.h"
#include "platform/FourCC.h"

#include <cstring>
#include <optional>

namespace rtas
{
namespace
{
// The font, size and mode set while a click goes to the record; UseTextViewSettings reuses only
// the mode and takes font, size and face from the text view.
constexpr int16_t kEditTextFont = 3, kEditTextSize = 9, kEditTextMode = 2;
// Same value as CStaticTextView::kJustifyRight; BeginEditing makes the record with it.
constexpr int16_t kJustifyRight = -1;
} // namespace

CTextEditEditor::~CTextEditEditor() { textedit::Dispose (textEdit); }

// A non-empty run of four-character codes, the last of them the control
// key, and the word "reverse".
void CTextEditEditor::ApplyDescription (ViewDescription& description)
{
    CCustomView::ApplyDescription (description);
    // The editor's own list must hold at least one node; an empty one throws kErrNullPointer.
    DescriptionNodes list (description.TakeOwnList());
    if (list.AtEnd())
        throw CDAEError (kErrNullPointer);
    // Each four-character node overwrites controlKey, so the last one counts; every other node is
    // taken as a style, and any style but kStyleReverse throws kErrCheckFailed.
    while (! list.AtEnd())
    {
        const auto& node = *list.Peek();
        if (node.kind == kNodeFourChar)
            controlKey = list.TakeFourChar();
        else if (list.Take (kNodeStyle).value.integer == kStyleReverse)
            reverse = 1;
        else
            throw CDAEError (kErrCheckFailed);
    }
}

bool CTextEditEditor::WantsFocus() { return true; }

void CTextEditEditor::Idle (int32_t value)
{
    CControlEditor::Idle (value);
    if (textEdit != nullptr)
        toolbox::TextEditIdle (textEdit);
}

void CTextEditEditor::HandleKey (int16_t key, uint8_t* handled)
{
    uint8_t accepted = 0;
    // The control view decides which keys are typed; without a record or a view, accepted stays 0
    // and the caller is told the key was not handled.
    if (textEdit != nullptr && controlView != nullptr)
        controlView->AcceptsCharacter (key, &accepted);
    if (handled != nullptr)
        *handled = accepted;
    if (textEdit == nullptr || controlView == nullptr)
        return;

    // An accepted key goes into the record drawn black on white, marks the text modified so
    // EndEditing will convert it, and redraws the visible part.
    if (accepted != 0)
    {
        SavedColours colours;
        toolbox::SetForeColorCode (textedit::kBlack);
        toolbox::SetBackColorCode (textedit::kWhite);
        toolbox::TextEditKey (key, textEdit);
        modified = 1;
        Rect visible {};
        GetVisibleBounds (&visible);
        toolbox::TextEditUpdate (&visible, textEdit);
        return;
    }

    // Arrows reach here only while a record is open, and with reverse set the down arrow steps up.
    // Steps stop at 0 and GetNumSteps() − 1: with 5 steps at step 4, up changes nothing but the
    // key still counts as handled.
    const bool up = key == (reverse != 0 ? kDownArrow : kUpArrow);
    const bool down = key == (reverse != 0 ? kUpArrow : kDownArrow);
    if (! up && ! down)
        return;
    const auto current = GetCurrentStep();
    if (up && current < GetNumSteps() - 1)
        SetStep (current + 1);
    else if (down && current > 0)
        SetStep (current - 1);
    // Stepping sets the value directly, so the typed text no longer counts as modified and is not
    // converted when editing ends.
    modified = 0;
    if (handled != nullptr)
        *handled = 1;
}

bool CTextEditEditor::TrackMouse (const EventRecord* event, bool)
{
    // The click is measured in the edit font, size and mode; with no record yet an active editor
    // starts editing instead, and the answer is true either way.
    SavedTextSettings settings (port);
    toolbox::SetTextMode (kEditTextMode);
    toolbox::SetTextFont (kEditTextFont);
    toolbox::SetTextSize (kEditTextSize);
    if (textEdit != nullptr && event != nullptr)
        toolbox::TextEditClick (event->where, (event->modifiers & kExtendModifier) != 0 ? 1 : 0, textEdit);
    else if (textEdit == nullptr && IsActive())
        BeginEditing();
    return true;
}

void CTextEditEditor::EndEditing (bool) { textedit::Dispose (textEdit); }

void CTextEditEditor::Activate()
{
    CControlEditor::Activate();
    if (textEdit != nullptr)
        Update (nullptr);
}

void CTextEditEditor::Deactivate()
{
    CControlEditor::Deactivate();
    if (textEdit != nullptr)
        Update (nullptr);
}

bool CTextEditEditor::IsControlHighlighted() { return false; }

//==============================================================================
void CTextControlEditor::Link()
{
    // The static text keyed 'text' is sized to the editor's bounds before the base Link; a child
    // of another class leaves textView null.
    textView = dynamic_cast<CStaticTextView*> (FindViewByKey (orq::fourCC ("text")));
    if (textView != nullptr)
        textView->SetBounds (bounds);
    CControlEditor::Link();
}

void CTextControlEditor::Unlink()
{
    textView = nullptr;
    CControlEditor::Unlink();
}

void CTextControlEditor::ValueChanged()
{
    if (textView == nullptr)
        return;
    // Without a control view wanted stays empty, so the text view is emptied; when both texts
    // already match nothing is redrawn.
    Str255 shown {}, wanted {};
    if (controlView != nullptr)
        controlView->GetValueText (GetValue(), wanted, kMaxTextLength);
    textView->GetText (shown);
    if (EqualTexts (shown, wanted))
        return;
    textView->SetText (wanted);
    // An open record is reloaded with the value text too, drawn black on white within the editor's
    // focus.
    if (textEdit == nullptr || port == nullptr)
        return;

    FocusScope focus (*this, nullptr);
    SavedColours colours;
    toolbox::SetForeColorCode (textedit::kBlack);
    toolbox::SetBackColorCode (textedit::kWhite);
    textedit::Load (textEdit, wanted);
    Rect visible {};
    GetVisibleBounds (&visible);
    toolbox::TextEditUpdate (&visible, textEdit);
}

void CTextControlEditor::UseTextViewSettings()
{
    toolbox::SetTextFont (textView->GetTextFont());
    toolbox::SetTextSize (textView->GetTextSize());
    toolbox::SetTextFace (textView->GetTextFace());
    toolbox::SetTextMode (kEditTextMode);
}

void CTextControlEditor::RestoreColours()
{
    toolbox::SetForeColor (&savedFore);
    toolbox::SetBackColor (&savedBack);
}

void CTextControlEditor::BeginEditing()
{
    // Without a text view or port there is nothing to edit; an open record only gets the text
    // settings applied.
    if (textView == nullptr || port == nullptr)
        return;
    SavedTextSettings settings (port);
    UseTextViewSettings();
    if (textEdit != nullptr)
        return;

    {
        FocusScope focus (*this, nullptr);
        Rect frame {};
        // The frame starts as the visible bounds, and the text view's GetTextFrame turns it into
        // the record's frame.
        GetVisibleBounds (&frame);
        textView->GetTextFrame (&frame);
        // The colours in use before black on white go to savedFore and savedBack, which
        // RestoreColours puts back once the record is disposed.
        toolbox::GetForeColor (&savedFore);
        toolbox::GetBackColor (&savedBack);
        toolbox::SetForeColorCode (textedit::kBlack);
        toolbox::SetBackColorCode (textedit::kWhite);
        textEdit = textedit::Make (frame, kJustifyRight);
        textView->SetHilited (true);
        Update (nullptr);
        Str255 shown {};
        textView->GetText (shown);
        toolbox::SetBackColorCode (textedit::kWhite);
        textedit::Load (textEdit, shown);
        toolbox::TextEditUpdate (&frame, textEdit);
        toolbox::TextEditActivate (textEdit);
    }
    // A fresh record counts as unmodified, so ending without typing converts nothing.
    modified = 0;
}

void CTextControlEditor::EndEditing (bool accept)
{
    // Without a port the record is dropped with no conversion and no ValueChanged.
    if (port == nullptr)
    {
        if (textView != nullptr)
            textView->SetHilited (false);
        if (textEdit != nullptr)
        {
            textedit::Dispose (textEdit);
            RestoreColours();
        }
        return;
    }

    // Text settings are saved and set only with a text view, since UseTextViewSettings uses it
    // without a test.
    std::optional<SavedTextSettings> settings;
    if (textView != nullptr)
    {
        settings.emplace (port);
        UseTextViewSettings();
    }
    // result stays 1 unless the control view converts; only an answer of 0 sets the value.
    int32_t result = 1;
    int32_t converted = 0;
    if (textEdit != nullptr)
    {
        // The control converts at most 30 characters of what was typed.
        char typed[kMaxConvertedLength + 1] {};
        const auto length = textedit::CopyOut (textEdit, typed, kMaxConvertedLength);
        // Conversion needs typed characters, a modification, acceptance and a control view; 45
        // typed characters reach ValueFromText as their first 30.
        if (length > 0 && modified != 0 && accept && controlView != nullptr)
            result = controlView->ValueFromText (&converted, typed);
        textedit::Dispose (textEdit);
        RestoreColours();
    }
    if (textView != nullptr)
        textView->SetHilited (false);
    settings.reset();

    // Either way the text shows the control's value: the old one again, or the new one.
    if (result == 0)
        SetValue (converted);
    ValueChanged();
}

void CTextControlEditor::DrawContent (const Rect* rect)
{
    // The record draws only while editing and active; a null rect means the whole bounds.
    if (textEdit != nullptr && IsActive())
        toolbox::TextEditUpdate (rect != nullptr ? rect : &bounds, textEdit);
}

// The children first and the editor last, so the record lies over the text.
void CTextControlEditor::Draw (const Rect* rect)
{
    // Each child draws just its overlap with the area; children outside the area are skipped.
    const auto area = rect != nullptr ? *rect : bounds;
    for (auto* child = firstSubview; child != nullptr; child = child->GetNextSibling())
    {
        Rect meet;
        if (IntersectRect (child->Bounds(), area, meet))
            child->Draw (&meet);
    }
    DrawContent (&area);
}
} // namespace rtas
