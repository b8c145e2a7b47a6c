/*
 * Draws a length-prefixed text in a fixed font inside its bounds, using the justification from its
 * description. The text colour depends on the control's highlight and the view's colour scheme.
 * SetText copies new text and redraws through the parent. Editing runs in order: BeginEditing
 * loads the text into a host text-edit record, HandleKey types into it or pastes over it, and
 * EndEditing copies the result back through SetText and disposes the record. Idle, Activate and
 * Deactivate keep a live record idled and redrawn.
 */
#include "formats/rtas/views/CStaticTextView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/ToolboxHelpers.h"
#include "formats/rtas/views/TextEditing.h"
#include "formats/rtas/views/ViewDescription.h"
#include "platform/FourCC.h"

#include <algorithm>
#include <cstring>

namespace rtas
{
namespace
{
constexpr int16_t kTextFont = 3, kTextSize = 9, kTextFace = 0, kTextModeOr = 1;
constexpr uint32_t kTextFlavor = orq::fourCC ("TEXT");
constexpr RGBColor kSelectedText { 0x0000, 0x6666, 0xFFFF }, kHighlightedText { 0x0000, 0x0000, 0xAAAA };

constexpr int32_t kStyleLeft = 0, kStyleRight = 1, kStyleCenter = 4, kStyleDefault = 5;

} // namespace

int16_t CStaticTextView::GetTextFont() { return kTextFont; }
int16_t CStaticTextView::GetTextSize() { return kTextSize; }
int16_t CStaticTextView::GetTextFace() { return kTextFace; }
// A static text view never asks for focus.
bool CStaticTextView::WantsFocus() { return false; }

void CStaticTextView::GetTextFrame (Rect* rect)
{
    if (rect == nullptr)
        return;
    // The frame is inset 3 at top and bottom, 1 at left and 3 at right; a 0,0,30,100 rect gives
    // height 24, moves down (13 / 2 + 1) = 7, and ends as 8,1,34,97, past the rect's bottom.
    Rect frame { int16_t (rect->top + 3), int16_t (rect->left + 1), int16_t (rect->bottom - 3), int16_t (rect->right - 3) };
    const int32_t height = frame.bottom - frame.top;
    if (height > 11)
    {
        const auto down = int16_t ((height - 11) / 2 + 1);
        frame.top = int16_t (frame.top + down);
        frame.bottom = int16_t (frame.bottom + down);
    }
    frame.top = int16_t (frame.top - 2);
    *rect = frame;
}

void CStaticTextView::GetTextFromClipboard (uint8_t* out)
{
    if (out == nullptr)
        return;
    // The output is cleared first, so any failure below leaves an empty text.
    out[0] = 0;

    HostClipboard clipboard = nullptr;
    int32_t size = 0;
    // A missing clipboard, no text flavour, or a size of zero or less gives an empty result.
    if (toolbox::GetCurrentClipboard (&clipboard) != 0
        || toolbox::GetClipboardFlavorSize (clipboard, kTextFlavor, &size) != 0 || size <= 0)
        return;

    char buffer[kMaxTextLength + 1] = {};
    int32_t got = std::min<int32_t> (size, kMaxTextLength);
    const auto asked = got;
    if (toolbox::GetClipboardFlavorData (clipboard, kTextFlavor, &got, buffer) != 0)
        return;
    // got is clamped to what was asked for before the terminator is written, in case the host
    // reports another count.
    buffer[std::clamp (got, 0, asked)] = '\0';
    // The output is taken to be 256 bytes long, so callers must pass at least a Str255.
    CopyText (toolbox::CTextToLengthPrefixed (buffer), TextBuffer (out, 256));
}

void CStaticTextView::SetText (const uint8_t* newText)
{
    // Equal text does nothing, so nothing is redrawn.
    if (EqualTexts (newText, text))
        return;
    CopyText (newText, text);
    // A null input clears the text.
    if (newText == nullptr)
        ClearText (text);

    // A redraw happens only when the view has a port; the parent updates over this view's bounds,
    // so the parent's background is drawn under the text.
    if (port != nullptr)
    {
        FocusScope focus (*this, nullptr);
        const auto area = bounds;
        (parent != nullptr ? parent : static_cast<CPlugInView*> (this))->Update (&area);
    }
}

void CStaticTextView::SetTextString (const char* newText)
{
    Str255 converted {};
    // Text longer than kMaxTextLength is cut, and a null input gives an empty text.
    if (newText != nullptr)
        AppendCharacters (kMaxTextLength, newText, std::strlen (newText), converted);
    SetText (converted);
}

void CStaticTextView::GetText (TextBuffer out) const { CopyText (text, out); }

void CStaticTextView::DrawContent (const Rect* rect)
{
    DrawBackground (rect);
    DrawText();
}

void CStaticTextView::DrawText()
{
    const Rect frame { int16_t (bounds.top + kTextInset), int16_t (bounds.left + kTextInset),
                       int16_t (bounds.bottom - kTextInset), int16_t (bounds.right - kTextInset) };

    SavedColours savedColours;
    SavedTextSettings savedText (port);
    RGBColor colour {};
    // This calls the view's own GetForeColor, which takes highlight and scheme into account, not
    // the toolbox colour.
    GetForeColor (&colour);
    toolbox::SetForeColor (&colour);
    GetBackColor (&colour);
    toolbox::SetBackColor (&colour);
    toolbox::SetTextFont (GetTextFont());
    toolbox::SetTextSize (GetTextSize());
    toolbox::SetTextFace (GetTextFace());
    toolbox::SetTextMode (kTextModeOr);

    // text[0] holds the length and the characters start at text + 1.
    DrawTextLines (reinterpret_cast<const char*> (text + 1), text[0], &frame, justification);
}

void CStaticTextView::DrawTextLines (const char* characters, int32_t length, const Rect* rect,
                                     int16_t lineJustification)
{
    if (characters == nullptr || rect == nullptr || length < 0)
        return;

    FontInfo metrics {};
    toolbox::GetFontMetrics (&metrics);
    const int32_t lineHeight = metrics.ascent + metrics.descent + metrics.leading;

    Rect area = *rect;
    // When at least one line fits, the host text box draws the text and wraps it.
    if (area.bottom - area.top >= lineHeight)
        return toolbox::DrawTextBox (characters, length, &area, lineJustification);

    // Lower than a line: whole lines from 2 pixels higher, as many as fit.
    area.top = int16_t (area.top - 2);
    const int32_t height = area.bottom - area.top;
    if (height < 1 || lineHeight <= 0)
        return;

    const int32_t lines = height / lineHeight;
    int32_t start = 0;
    for (int32_t line = 0; line < lines && start < length; ++line)
    {
        int32_t end = start;
        while (end < length && characters[end] != '\r' && characters[end] != '\n')
            ++end;
        // The break is counted in the line, so the next line starts after it.
        if (end < length)
            ++end; // the line keeps its line break

        const Rect lineRect { int16_t (area.top + line * lineHeight), area.left,
                              int16_t (area.top + (line + 1) * lineHeight), area.right };
        // DrawLine returns how many characters it used, and that moves start forward.
        start += DrawLine (characters + start, end - start, lineRect, lineJustification, metrics);
    }
}

int32_t CStaticTextView::DrawLine (const char* line, int32_t count, const Rect& rect, int16_t lineJustification,
                                   const FontInfo& metrics)
{
    const int32_t width = rect.right - rect.left;
    int32_t fitting = count;
    auto widthOf = [line] (int32_t characters) {
        return int32_t (toolbox::TextWidth (line, 0, int16_t (std::min<int32_t> (characters, INT16_MAX))));
    };
    // Characters are dropped from the end until the rest fits the width.
    while (fitting > 0 && widthOf (fitting) > width)
        --fitting;
    // When no character fits, one is skipped so the next line still moves forward.
    if (fitting == 0)
        return 1;

    const int32_t spare = width - widthOf (fitting);
    // Right justification puts all the spare space on the left, and centring puts half there, with
    // the odd pixel going to the right.
    const int32_t leftSpare = lineJustification == kJustifyRight ? spare
                            : lineJustification == kJustifyCenter ? spare / 2 : 0;
    const int32_t rightSpare = spare - leftSpare;

    if (leftSpare > 0)
    {
        const Rect left { rect.top, rect.left, rect.bottom, int16_t (rect.left + leftSpare) };
        toolbox::EraseRect (&left);
    }
    if (rightSpare > 0)
    {
        const Rect right { rect.top, int16_t (rect.right - rightSpare), rect.bottom, rect.right };
        toolbox::EraseRect (&right);
    }
    toolbox::EraseRect (&rect);
    // The baseline sits the font's descent above the bottom of the line rect.
    toolbox::MoveTo (int16_t (rect.left + leftSpare), int16_t (rect.bottom - metrics.descent));
    toolbox::DrawCharacters (line, 0, int16_t (fitting));
    // The whole count is reported as used, so characters that did not fit are dropped, not carried
    // to the next line.
    return count;
}

void CStaticTextView::GetForeColor (RGBColor* out)
{
    if (out == nullptr)
        return;

    const bool parentEnabled = parent == nullptr || parent->IsEnabled();
    // The highlight colour is used only when there is no parent or the parent is enabled, the
    // control is highlighted, and this view is hilited.
    if (parentEnabled && IsControlHighlighted() && hilited != 0)
    {
        int16_t highlight = 0, detail = 0;
        uint8_t name[256] = {};
        GetControlHighlight (&highlight, &detail, name);
        // Entry 4 of the scheme for that highlight is the text colour; highlights with no scheme
        // fall back to the base colour.
        if (const auto scheme = SchemeForHighlight (highlight); scheme >= 0)
            *out = SchemeColours (scheme)[4];
        else
            CCustomView::GetForeColor (out);
        return;
    }

    // Schemes 1 and 4 have fixed text colours, and any other scheme uses the base colour.
    switch (GetColorScheme())
    {
        case 1: *out = kSelectedText; break;
        case 4: *out = kHighlightedText; break;
        default: CCustomView::GetForeColor (out); break;
    }
}

void CStaticTextView::ApplyDescription (ViewDescription& description)
{
    CCustomView::ApplyDescription (description);

    // The text is rebuilt from the description: strings are appended together up to
    // kMaxTextLength, the last style node sets the justification, and any other node or style
    // throws.
    ClearText (text);
    for (const auto* entry = description.TakeList(); entry != nullptr; entry = entry->next)
    {
        if (entry->kind == kNodeString)
        {
            AppendText (kMaxTextLength, entry->value.string, text);
            continue;
        }
        if (entry->kind != kNodeStyle)
            throw CDAEError (kErrCheckFailed);
        switch (entry->value.integer)
        {
            case kStyleLeft: justification = kJustifyLeft; break;
            case kStyleRight: justification = kJustifyRight; break;
            case kStyleCenter: justification = kJustifyCenter; break;
            case kStyleDefault: justification = kJustifyDefault; break;
            default: throw CDAEError (kErrCheckFailed);
        }
    }
}

//==============================================================================
// Editing: the text goes into a host text-edit record and comes back when
// editing ends.
CStaticTextView::~CStaticTextView() { textedit::Dispose (textEdit); }

void CStaticTextView::BeginEditing()
{
    // Editing needs a port, and a second call while a record exists does nothing.
    if (textEdit != nullptr || port == nullptr)
        return;
    FocusScope focus (*this, nullptr);
    Rect frame {};
    GetVisibleBounds (&frame);
    GetTextFrame (&frame);
    // The port colours are saved so EndEditing can restore them after editing in black on white.
    toolbox::GetForeColor (&savedFore);
    toolbox::GetBackColor (&savedBack);
    toolbox::SetForeColorCode (textedit::kBlack);
    toolbox::SetBackColorCode (textedit::kWhite);
    textEdit = textedit::Make (frame, justification);
    // The view stays hilited while editing, which GetForeColor checks.
    SetHilited (true);
    textedit::Load (textEdit, text);
    toolbox::TextEditUpdate (&frame, textEdit);
    toolbox::TextEditActivate (textEdit);
    // typed is cleared at the start and after a paste, and set after each typed key.
    typed = 0;
}

void CStaticTextView::HandleKey (int16_t code, uint8_t* handled)
{
    if (textEdit == nullptr)
        return CCustomView::HandleKey (code, handled);
    // The shortcut modifier with V replaces the whole edit text with the clipboard text.
    if ((code == 'V' || code == 'v') && IsShortcutModifierDown())
    {
        Str255 pasted {};
        GetTextFromClipboard (pasted);
        textedit::Load (textEdit, pasted);
        typed = 0;
    }
    else
    {
        toolbox::TextEditKey (code, textEdit);
        typed = 1;
    }
    Rect visible {};
    GetVisibleBounds (&visible);
    toolbox::TextEditUpdate (&visible, textEdit);
    if (handled != nullptr)
        *handled = 1;
}

void CStaticTextView::EndEditing (bool)
{
    if (textEdit == nullptr)
        return;
    // The edited text is read up to kMaxEditedLength and limited to the same length when it is
    // turned back into view text.
    char edited[kMaxEditedLength + 1] {};
    const auto length = textedit::CopyOut (textEdit, edited, kMaxEditedLength);
    textedit::Dispose (textEdit);
    toolbox::SetForeColor (&savedFore);
    toolbox::SetBackColor (&savedBack);
    Str255 taken {};
    AppendCharacters (kMaxEditedLength, edited, length, taken);
    // SetText redraws only when the edited text differs.
    SetText (taken);
    SetHilited (false);
}

bool CStaticTextView::TrackMouse (const EventRecord* event, bool noTracking)
{
    return CCustomView::TrackMouse (event, noTracking);
}

void CStaticTextView::Idle (int32_t value)
{
    CCustomView::Idle (value);
    // While editing, the record is idled after the base idle.
    if (textEdit != nullptr)
        toolbox::TextEditIdle (textEdit);
}

void CStaticTextView::Activate()
{
    CCustomView::Activate();
    // While editing, the whole view is redrawn on activation.
    if (textEdit != nullptr)
        Update (nullptr);
}

void CStaticTextView::Deactivate()
{
    CCustomView::Deactivate();
    // While editing, the whole view is redrawn on deactivation too.
    if (textEdit != nullptr)
        Update (nullptr);
}
} // namespace rtas
