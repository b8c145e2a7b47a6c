#pragma once

// A round knob whose indicator follows the angle of the mouse around its
// centre: value 0 points straight up, growing values turn clockwise, and
// unless cyclical the full range covers 144 degrees to each side.

#include "formats/rtas/views/CControlEditor.h"

namespace rtas
{
class CDialControlEditor : public CControlEditor
{
public:
    static constexpr double kPi = 3.1415926538; // as the dial has always turned
    static constexpr RGBColor kFaceColour { 0xAAAA, 0xAAAA, 0xAAAA };

    CDialControlEditor() = default;

    // Slots after CControlEditor's.
    virtual void EraseIndicator (Point inner, Point outer);
    virtual void DrawIndicator (Point inner, Point outer);

    void ValueChanged() override;
    void InvalidateValue() override;
    void GetForeColor (RGBColor* out) override;
    void DrawContent (const Rect* rect) override;
    bool TrackMouse (const EventRecord* event, bool noTracking) override;
    void ApplyDescription (ViewDescription& description) override;

    // The indicator's two ends for the current value.
    void ComputeIndicator (Point& inner, Point& outer);

    // The value for the mouse at `point`; `current` when it stays within
    // the current 16-bit angle step.
    int32_t AngleToValue (Point point, int32_t current);

    Point GetInner() const { return innerPoint; }
    Point GetOuter() const { return outerPoint; }

private:
    uint8_t cyclical = 0;
    uint8_t reverse = 0;
    uint8_t angleMode = 1;
    Point innerPoint {};
    Point outerPoint {};
    int32_t dragFactor = 4;
    int32_t fineDragFactor = 1;
};
} // namespace rtas
