#pragma once

// A slider: a plated knob child that travels along a groove, vertical when
// the editor is taller than wide.  Dragging the knob moves the value;
// clicking the groove does not.

#include "formats/rtas/views/CControlEditor.h"

namespace rtas
{
class CSliderControlEditor : public CControlEditor
{
public:
    static constexpr uint16_t kFineModifier = 0x0100;

    CSliderControlEditor() = default;

    // Slots after CControlEditor's.
    virtual void GetKnobBounds (Rect* out);
    virtual int32_t GetFineFactor();
    virtual void KnobMoved();

    void CreateContents() override;
    void ValueChanged() override;
    void InvalidateValue() override;
    void GetHotSpot (Point* out) override;
    void DrawContent (const Rect* rect) override;
    void DrawBackground (const Rect* rect) override;
    bool TrackMouse (const EventRecord* event, bool noTracking) override;
    void ApplyDescription (ViewDescription& description) override;

    bool IsVertical() const { return bounds.bottom - bounds.top > bounds.right - bounds.left; }
    CCustomView* GetKnob() const { return knob; }

private:
    // The knob's length along the groove and how far it travels.
    int32_t KnobLength();
    int32_t Travel() { return (IsVertical() ? bounds.bottom - bounds.top : bounds.right - bounds.left) - KnobLength(); }

    CCustomView* knob = nullptr;
    uint8_t reverse = 0;
    Rect unused {};
    int16_t verticalKnobLength = 0;
    int16_t horizontalKnobLength = 0;
};
} // namespace rtas
