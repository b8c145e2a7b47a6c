#pragma once

// A line or box of text in the view's colours.

#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/views/CCustomView.h"

namespace rtas
{
class CStaticTextView : public CCustomView
{
public:
    // Justifications as the toolbox's text services take them.
    static constexpr int16_t kJustifyLeft = -2, kJustifyRight = -1, kJustifyDefault = 0, kJustifyCenter = 1;
    static constexpr int16_t kTextInset = 3;

    static constexpr size_t kMaxEditedLength = 254;

    CStaticTextView() = default;
    ~CStaticTextView() override;

    // Slots after CCustomView's.
    virtual int16_t GetTextFont();
    virtual int16_t GetTextSize();
    virtual int16_t GetTextFace();
    virtual void GetTextFrame (Rect* rect);
    virtual void GetTextFromClipboard (uint8_t* text); // a 256-byte buffer
    virtual void DrawText();
    virtual void DrawTextLines (const char* text, int32_t length, const Rect* rect, int16_t justification);

    void SetText (const uint8_t* newText);
    void SetTextString (const char* newText);
    void GetText (TextBuffer out) const;
    void SetJustification (int16_t newJustification) { justification = newJustification; }

    void DrawContent (const Rect* rect) override;
    void GetForeColor (RGBColor* out) override;
    bool WantsFocus() override;
    void ApplyDescription (ViewDescription& description) override;
    void HandleKey (int16_t code, uint8_t* handled) override;
    void BeginEditing() override;
    void EndEditing (bool accept) override;
    bool TrackMouse (const EventRecord* event, bool noTracking) override;
    void Idle (int32_t value) override;
    void Activate() override;
    void Deactivate() override;
    bool IsEditing() const { return textEdit != nullptr; }

protected:
    // Draws one line of `count` characters in the rectangle; answers how
    // many characters it used up (1 when not even one fits).
    int32_t DrawLine (const char* line, int32_t count, const Rect& rect, int16_t lineJustification,
                      const FontInfo& metrics);

    uint8_t typed = 0;
    HostTextEdit textEdit = nullptr;
    Str255 text {};
    int16_t justification = kJustifyDefault;
    RGBColor savedFore {}, savedBack {};
};
} // namespace rtas
