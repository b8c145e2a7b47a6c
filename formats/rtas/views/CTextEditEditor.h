#pragma once

// A control editor that takes the keyboard focus and edits text in a host
// text-edit record; the arrow keys step its control up and down.
// CTextControlEditor edits a control's value as text shown by a child
// static text keyed 'text', converted back when editing ends.

#include "formats/rtas/views/CControlEditor.h"

namespace rtas
{
class CStaticTextView;

class CTextEditEditor : public CControlEditor
{
public:
    static constexpr int16_t kUpArrow = 30, kDownArrow = 31;
    static constexpr uint16_t kExtendModifier = 0x0200;

    CTextEditEditor() = default;
    ~CTextEditEditor() override;

    void ApplyDescription (ViewDescription& description) override;
    bool WantsFocus() override;
    void Idle (int32_t value) override;
    void HandleKey (int16_t key, uint8_t* handled) override;
    bool TrackMouse (const EventRecord* event, bool noTracking) override;
    void EndEditing (bool accept) override;
    void Activate() override;
    void Deactivate() override;
    bool IsControlHighlighted() override;

    bool IsEditing() const { return textEdit != nullptr; }
    HostTextEdit GetTextEdit() const { return textEdit; }

protected:
    HostTextEdit textEdit = nullptr;
    uint8_t reverse = 0;
    uint8_t modified = 0;
};

class CTextControlEditor : public CTextEditEditor
{
public:
    // The most characters of an edited text the control converts.
    static constexpr size_t kMaxConvertedLength = 30;

    CTextControlEditor() = default;

    void Link() override;
    void Unlink() override;
    void ValueChanged() override;
    void DrawContent (const Rect* rect) override;
    void BeginEditing() override;
    void EndEditing (bool accept) override;
    void Draw (const Rect* rect) override;

    CStaticTextView* GetTextView() const { return textView; }

private:
    void UseTextViewSettings();
    void RestoreColours();

    CStaticTextView* textView = nullptr;
    RGBColor savedFore {}, savedBack {};
};
} // namespace rtas
